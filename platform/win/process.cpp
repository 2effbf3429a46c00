#include "platform/win/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <thread>

extern char** environ;

namespace win {

namespace {
std::mutex& Lock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::string& CommandLine() {
  static std::string* s = new std::string;
  return *s;
}
}  // namespace

void SetCommandLineArgs(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    std::string a = argv[i];
    if (!line.empty()) line += ' ';
    if (a.find(' ') != std::string::npos || a.find('\t') != std::string::npos) {
      line += '"' + a + '"';
    } else {
      line += a;
    }
  }
  std::lock_guard<std::mutex> g(Lock());
  CommandLine() = line;
}

const char* GetCommandLineA() {
  std::lock_guard<std::mutex> g(Lock());
  return CommandLine().c_str();
}

bool ShellOpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.size() > 2048) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  }
  char opener[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) return false;
  // The opener returns at once; its exit status is collected off the caller's thread.
  std::thread([pid] {
    int status;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace win
