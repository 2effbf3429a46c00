// The link between instances of the program: each top-level window with a
// class name listens on a socket in the user's private runtime folder, so
// that another instance can find it by class and title and ask it to come
// forward (the platform's FindWindow, IsIconic, ShowWindow and
// SetForegroundWindow across processes). Only peers of the same user are
// answered; requests are single short lines.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/win/codepage.h"
#include "platform/win/dialog.h"
#include "platform/win/window_internal.h"

namespace win {

namespace {

constexpr size_t kMaxLine = 512;

struct Listener {
  int listenFd = -1;
  int wakePipe[2] = {-1, -1};
  std::string path;
  std::thread thread;
};

std::mutex& LinkLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}

std::map<HWND, std::unique_ptr<Listener>>& Listeners() {
  static auto* m = new std::map<HWND, std::unique_ptr<Listener>>;
  return *m;
}

std::string SocketPath(const std::u16string& className) {
  std::string folder = detail::PrivateRuntimeFolder();
  if (folder.empty()) return std::string();
  std::string utf8;
  for (char16_t c : className) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);  // class names ignore case
    utf8 += Utf16ToUtf8(std::u16string_view(&c, 1));
  }
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : utf8) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "/win-%016llx.sock", static_cast<unsigned long long>(h));
  std::string path = folder + name;
  if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return std::string();
  return path;
}

bool SameUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == geteuid();
}

bool ReadLine(int fd, std::string& line) {
  line.clear();
  char c;
  while (line.size() < kMaxLine) {
    ssize_t n = read(fd, &c, 1);
    if (n <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
  return false;
}

void WriteAll(int fd, const std::string& s) {
  size_t off = 0;
  while (off < s.size()) {
    ssize_t n = write(fd, s.data() + off, s.size() - off);
    if (n <= 0) return;
    off += static_cast<size_t>(n);
  }
}

void SetTimeouts(int fd) {
  timeval tv{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

void Serve(HWND hwnd, int fd) {
  SetTimeouts(fd);
  std::string line;
  if (!SameUser(fd) || !ReadLine(fd, line)) return;
  DWORD thread;
  std::u16string title;
  bool minimized;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    if (hwnd->destroyed) return;
    thread = hwnd->threadId;
    title = hwnd->title;
    minimized = hwnd->minimized;
  }
  if (line == "TITLE") {
    WriteAll(fd, Utf16ToUtf8(title) + "\n");
  } else if (line == "ICONIC") {
    WriteAll(fd, minimized ? "1\n" : "0\n");
  } else if (line.rfind("SHOW ", 0) == 0) {
    int cmd = std::atoi(line.c_str() + 5);
    if (cmd < 0 || cmd > 11) return;
    detail::QueueCall(thread, [hwnd, cmd] {
      OutputDebugStringA("another instance asked the window to show\n");
      ShowWindow(hwnd, cmd);
    });
    WriteAll(fd, "1\n");
  } else if (line == "FOREGROUND") {
    detail::QueueCall(thread, [hwnd] {
      OutputDebugStringA("another instance brought the window forward\n");
      SetForegroundWindow(hwnd);
    });
    WriteAll(fd, "1\n");
  }
}

void ListenLoop(HWND hwnd, Listener* l) {
  for (;;) {
    pollfd fds[2] = {{l->listenFd, POLLIN, 0}, {l->wakePipe[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    int fd = accept4(l->listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Serve(hwnd, fd);
    close(fd);
  }
}

int Connect(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !SameUser(fd)) {
    close(fd);
    return -1;
  }
  SetTimeouts(fd);
  return fd;
}

bool Ask(const std::string& path, const std::string& request, std::string& answer) {
  int fd = Connect(path);
  if (fd < 0) return false;
  WriteAll(fd, request + "\n");
  bool ok = ReadLine(fd, answer);
  close(fd);
  return ok;
}

std::string RemotePath(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return hwnd->remotePath;
}

}  // namespace

namespace detail {

void PublishWindow(HWND hwnd) {
  std::u16string cls;
  {
    std::lock_guard<std::recursive_mutex> g(WindowLock());
    cls = hwnd->className;
  }
  std::string path = SocketPath(cls);
  if (path.empty()) return;
  std::lock_guard<std::mutex> g(LinkLock());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // A socket left by an instance that is gone can be replaced; a live one
    // belongs to the other instance.
    int probe = Connect(path);
    if (probe >= 0) {
      close(probe);
      close(fd);
      return;
    }
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(fd);
      return;
    }
  }
  if (listen(fd, 4) != 0) {
    close(fd);
    unlink(path.c_str());
    return;
  }
  auto l = std::make_unique<Listener>();
  l->listenFd = fd;
  l->path = path;
  if (pipe2(l->wakePipe, O_CLOEXEC) != 0) {
    close(fd);
    unlink(path.c_str());
    return;
  }
  Listener* raw = l.get();
  l->thread = std::thread(ListenLoop, hwnd, raw);
  Listeners()[hwnd] = std::move(l);
  std::lock_guard<std::recursive_mutex> wg(WindowLock());
  hwnd->published = true;
}

void UnpublishWindow(HWND hwnd) {
  std::unique_ptr<Listener> l;
  {
    std::lock_guard<std::mutex> g(LinkLock());
    auto it = Listeners().find(hwnd);
    if (it == Listeners().end()) return;
    l = std::move(it->second);
    Listeners().erase(it);
  }
  char b = 1;
  if (write(l->wakePipe[1], &b, 1) < 0) {
    // the thread also ends when the pipe closes
  }
  if (l->thread.joinable()) l->thread.join();
  close(l->wakePipe[0]);
  close(l->wakePipe[1]);
  close(l->listenFd);
  unlink(l->path.c_str());
  std::lock_guard<std::recursive_mutex> wg(WindowLock());
  hwnd->published = false;
}

HWND FindRemoteWindow(const std::u16string& className, const std::u16string* title) {
  std::string path = SocketPath(className);
  if (path.empty()) return nullptr;
  std::string answer;
  if (!Ask(path, "TITLE", answer)) return nullptr;
  std::u16string remoteTitle = Utf8ToUtf16(answer);
  if (title != nullptr && *title != remoteTitle) return nullptr;
  return AdoptRemoteWindow(className, remoteTitle, path);
}

bool RemoteIsIconic(HWND hwnd) {
  std::string answer;
  return Ask(RemotePath(hwnd), "ICONIC", answer) && answer == "1";
}

bool RemoteShowWindow(HWND hwnd, int cmd) {
  std::string answer;
  return Ask(RemotePath(hwnd), "SHOW " + std::to_string(cmd), answer) && answer == "1";
}

bool RemoteSetForeground(HWND hwnd) {
  std::string answer;
  return Ask(RemotePath(hwnd), "FOREGROUND", answer) && answer == "1";
}

}  // namespace detail

}  // namespace win
