#pragma once
// Basic Windows-shaped types and constants used by the stand-in layer.
// The game code names these values the way the platform does, so they keep
// their platform numbers.

#include <cstdint>

namespace win {

using DWORD = uint32_t;
using BOOL = int32_t;
using LSTATUS = int32_t;

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD STILL_ACTIVE = 259;

// Platform error codes the game compares with.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_BAD_ARGUMENTS = 160;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr int32_t E_INVALIDARG = static_cast<int32_t>(0x80070057u);

// The calling thread's last error, as the platform keeps it per thread.
DWORD GetLastError();
void SetLastError(DWORD code);

// The platform's message text of an error code (English), without a
// trailing line break; "Unknown error N" for codes it does not know.
const char* ErrorMessageText(DWORD code);

}  // namespace win
