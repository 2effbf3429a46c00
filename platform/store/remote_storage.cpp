#include "platform/store/remote_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/win/atomic_write.h"
#include "platform/win/folders.h"

namespace store {

namespace {

constexpr size_t kMaxNameBytes = 255;

std::atomic<uint32_t> g_failures{0};

bool Failing(uint32_t what) { return (g_failures.load() & what) != 0; }

// The file's path, or "" for a refused name or an unknown home.
std::string PathOf(const char* name) {
  if (!RemoteStorage::IsValidName(name)) return std::string();
  const std::string folder = RemoteStorage::Folder();
  if (folder.empty()) return std::string();
  return folder + "/" + name;
}

}  // namespace

std::string RemoteStorage::Folder() {
  const std::string home = win::GetDataHomeFolder();
  return home.empty() ? home : home + "/storage";
}

bool RemoteStorage::IsValidName(const char* name) {
  if (name == nullptr || *name == '\0') return false;
  const size_t n = std::strlen(name);
  if (n > kMaxNameBytes) return false;
  if (std::strchr(name, '/') != nullptr || std::strchr(name, '\\') != nullptr) return false;
  if (std::strstr(name, "..") != nullptr) return false;
  return std::strcmp(name, ".") != 0;
}

bool RemoteStorage::FileExists(const char* name) {
  const std::string path = PathOf(name);
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int32_t RemoteStorage::GetFileSize(const char* name) {
  if (Failing(testing_remote_storage::kFailSize)) return 0;
  const std::string path = PathOf(name);
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  if (st.st_size <= 0 || st.st_size > INT32_MAX) return 0;
  return static_cast<int32_t>(st.st_size);
}

int32_t RemoteStorage::FileRead(const char* name, void* data, int32_t size) {
  if (Failing(testing_remote_storage::kFailRead)) return 0;
  if (data == nullptr || size <= 0) return 0;
  const std::string path = PathOf(name);
  if (path.empty()) return 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  auto* p = static_cast<uint8_t*>(data);
  int32_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, p + done, static_cast<size_t>(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      done = 0;
      break;
    }
    if (n == 0) break;
    done += static_cast<int32_t>(n);
  }
  ::close(fd);
  return done;
}

bool RemoteStorage::FileWrite(const char* name, const void* data, int32_t size) {
  if (Failing(testing_remote_storage::kFailWrite)) return false;
  if (size < 0 || (data == nullptr && size != 0)) return false;
  const std::string path = PathOf(name);
  if (path.empty() || !win::CreateFolders(Folder())) return false;
  return win::WriteFileAtomically(path, data, static_cast<uint64_t>(size));
}

namespace testing_remote_storage {
void InjectFailures(uint32_t failures) { g_failures.store(failures); }
}  // namespace testing_remote_storage

}  // namespace store
