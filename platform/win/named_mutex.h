#pragma once
// Named mutexes across processes: a lock file in the user's private runtime
// folder ($ZORA26_HOME/.run when set, else $XDG_RUNTIME_DIR/zora26, else
// /tmp/zora26-<uid>; created 0700 and refused when it is a link, belongs to
// another user or is open to others). The mutex exists while a process holds
// the lock of its file; the lock goes with the process.

#include <string>

#include "platform/win/types.h"

namespace win {

struct NamedMutex;

// Creates or opens the mutex. Null on failure (last error set). When the
// mutex already existed, a handle is returned with the last error
// ERROR_ALREADY_EXISTS (that handle does not keep the mutex alive).
NamedMutex* CreateNamedMutex(const char* name);
void CloseNamedMutex(NamedMutex* mutex);
// True while some handle (of any process) keeps the named mutex alive.
bool NamedMutexExists(const char* name);

// The private folder above, "" when none can be had safely.
std::string GetPrivateRuntimeFolder();

}  // namespace win
