#include "platform/win/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/win/folders.h"
#include "platform/win/window_internal.h"

namespace win {

struct NamedMutex {
  int fd = -1;
  bool owner = false;
};

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return (v != nullptr && v[0] == '/') ? std::string(v) : std::string();
}

// A folder only this user can reach: created 0700; an existing one must be
// a real directory of ours (its mode is narrowed to 0700).
bool EnsurePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

std::string LockFileName(const char* name) {
  std::string out = "mutex-";
  for (const char* p = name; *p != 0; ++p) {
    char c = *p;
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    out += keep ? c : '_';
  }
  return out + ".lock";
}

int OpenLockFile(const char* name) {
  std::string folder = GetPrivateRuntimeFolder();
  if (folder.empty() || name == nullptr || name[0] == 0) return -1;
  std::string path = folder + "/" + LockFileName(name);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string GetPrivateRuntimeFolder() {
  std::string home = Env("ZORA26_HOME");
  if (!home.empty()) {
    if (!CreateFolders(home)) return std::string();
    std::string p = home + "/.run";
    return EnsurePrivateFolder(p) ? p : std::string();
  }
  std::string runtime = Env("XDG_RUNTIME_DIR");
  if (!runtime.empty()) {
    std::string p = runtime + "/zora26";
    if (EnsurePrivateFolder(p)) return p;
  }
  std::string p = "/tmp/zora26-" + std::to_string(geteuid());
  return EnsurePrivateFolder(p) ? p : std::string();
}

namespace detail {
std::string PrivateRuntimeFolder() { return GetPrivateRuntimeFolder(); }
}  // namespace detail

NamedMutex* CreateNamedMutex(const char* name) {
  int fd = OpenLockFile(name);
  if (fd < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto* m = new NamedMutex;
  m->fd = fd;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    m->owner = true;
    SetLastError(ERROR_SUCCESS);
  } else {
    SetLastError(ERROR_ALREADY_EXISTS);
  }
  return m;
}

void CloseNamedMutex(NamedMutex* mutex) {
  if (mutex == nullptr) return;
  if (mutex->fd >= 0) close(mutex->fd);  // releases the lock
  delete mutex;
}

bool NamedMutexExists(const char* name) {
  int fd = OpenLockFile(name);
  if (fd < 0) return false;
  bool exists = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return exists;
}

}  // namespace win
