#pragma once
// A temporary folder made the game's home ($ZORA26_HOME) for the life of
// the object: the documents folder and the remote storage go below it.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_home {

class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zora_home_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    const char* old = getenv("ZORA26_HOME");
    hadHome_ = old != nullptr;
    if (hadHome_) oldHome_ = old;
    setenv("ZORA26_HOME", path_.c_str(), 1);
  }
  ~TempHome() {
    if (hadHome_) {
      setenv("ZORA26_HOME", oldHome_.c_str(), 1);
    } else {
      unsetenv("ZORA26_HOME");
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string oldHome_;
  bool hadHome_ = false;
};

}  // namespace testing_home
