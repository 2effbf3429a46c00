#include "platform/win/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace win {

namespace {

constexpr uint64_t kDefaultChunk = 1u << 20;

std::atomic<testing_atomic_write::ChunkHook> g_hook{nullptr};
std::atomic<uint64_t> g_chunk{kDefaultChunk};
std::atomic<uint32_t> g_serial{0};

bool WriteAll(int fd, const uint8_t* p, uint64_t size) {
  const testing_atomic_write::ChunkHook hook = g_hook.load();
  const uint64_t chunk = g_chunk.load();
  uint64_t done = 0;
  while (done < size) {
    const uint64_t want = size - done < chunk ? size - done : chunk;
    uint64_t chunkDone = 0;
    while (chunkDone < want) {
      const ssize_t n = ::write(fd, p + done + chunkDone, want - chunkDone);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      chunkDone += static_cast<uint64_t>(n);
    }
    done += chunkDone;
    if (hook != nullptr && !hook(done, size)) return false;
  }
  return true;
}

// Forces the folder entry of a rename to the disk; failure only weakens
// the guarantee against power loss, so it is not reported.
void SyncFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, uint64_t size) {
  if (path.empty() || (data == nullptr && size != 0)) return false;
  const std::string& target = path;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%d-%u.tmp", static_cast<int>(::getpid()), g_serial.fetch_add(1));
  const std::string temp = target + suffix;

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(target);
  return true;
}

namespace testing_atomic_write {
void SetChunkHook(ChunkHook hook, uint64_t chunkBytes) {
  g_chunk.store(chunkBytes == 0 ? kDefaultChunk : chunkBytes);
  g_hook.store(hook);
}
}  // namespace testing_atomic_write

}  // namespace win
