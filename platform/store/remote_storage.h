#pragma once
// The store client's remote storage, kept locally: one folder ("storage"
// under the game's data home) that holds one file per name. Writes replace
// a file atomically, so a failed or interrupted write leaves the previous
// contents whole.
//
// Names are bare file names: empty names, names with '/', '\' or ".." and
// names longer than 255 bytes are refused (they could reach outside the
// folder).

#include <cstdint>
#include <string>

namespace store {

class RemoteStorage {
 public:
  // The storage folder; "" when no home folder is known.
  static std::string Folder();
  static bool IsValidName(const char* name);

  static bool FileExists(const char* name);
  // Size in bytes; 0 for a missing file, a refused name or a file that
  // does not fit an int32.
  static int32_t GetFileSize(const char* name);
  // Reads at most size bytes from the start of the file; the bytes read,
  // 0 on failure.
  static int32_t FileRead(const char* name, void* data, int32_t size);
  // Replaces the whole file with size bytes (creating the folder when
  // needed); true on success.
  static bool FileWrite(const char* name, const void* data, int32_t size);
};

namespace testing_remote_storage {
// Operations made to fail until cleared (0 clears).
enum Failure : uint32_t {
  kFailSize = 1,   // GetFileSize answers 0
  kFailRead = 2,   // FileRead answers 0
  kFailWrite = 4,  // FileWrite answers false and leaves the file alone
};
void InjectFailures(uint32_t failures);
}  // namespace testing_remote_storage

}  // namespace store
