#pragma once
// Temporary folders for tests, and the game's home ($ZORA26_HOME) pointed at
// one: a folder that lives as long as its object, a home setting that puts
// the old one back at its end, and a fresh folder made the home that way.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with the
// object. Its name starts with the prefix.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "zora") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The game's folder below the home: the log, the system file and the
// game's own files go there.
inline std::string GameFolderOf(const std::string& home) { return home + "/Quorvane/ZORA26"; }

// The game's home pointed at a folder for the life of the object; the old
// home (or none) comes back at its end.
class HomeSetting {
 public:
  explicit HomeSetting(const std::string& home) {
    const char* old = getenv("ZORA26_HOME");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("ZORA26_HOME", home.c_str(), 1);
  }
  ~HomeSetting() {
    if (hadOld_) {
      setenv("ZORA26_HOME", old_.c_str(), 1);
    } else {
      unsetenv("ZORA26_HOME");
    }
  }
  HomeSetting(const HomeSetting&) = delete;
  HomeSetting& operator=(const HomeSetting&) = delete;

 private:
  std::string old_;
  bool hadOld_ = false;
};

// A fresh folder made the game's home for the life of the object; the old
// home (or none) comes back at its end. With logFolder the game's folder
// below it is made too, as the game's start-up makes it.
class ScopedHome {
 public:
  explicit ScopedHome(const std::string& prefix = "zora_home", bool logFolder = true)
      : folder_(prefix), setting_(folder_.path()) {
    if (logFolder) std::filesystem::create_directories(GameFolderOf(folder_.path()));
  }
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;

  const std::string& path() const { return folder_.path(); }
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  std::string GameFolder() const { return GameFolderOf(folder_.path()); }

 private:
  TempFolder folder_;
  HomeSetting setting_;
};

// Points the game's home at the folder again (a test that had its own
// home for a while may have left another one set).
inline void UseHome(const std::string& home) { setenv("ZORA26_HOME", home.c_str(), 1); }

}  // namespace test_support
