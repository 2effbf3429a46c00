#pragma once
// Shared pieces of the file-system tests: a temporary folder, a file system
// in its own memory block, and a recorder of the device threads' platform
// reads and writes that can hold the first one until released.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/system/qvgl_file_system.h"
#include "platform/win/clock.h"
#include "platform/win/file.h"
#include "platform/win/sync.h"
#include "tests/support/temp_home.h"

namespace fs_test {

// A fresh folder removed at the end of the test.
class TempFolder : public test_support::TempFolder {
 public:
  TempFolder() : test_support::TempFolder("zora_fs") {}
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A sparse file of the given size: cheap to make and to read.
inline void MakeSparse(const std::string& path, uint64_t size) {
  WriteFile(path, "");
  std::filesystem::resize_file(path, size);
}

// Records every platform read and write of the device threads; when armed,
// the first one waits until Release.
class IoRecorder {
 public:
  struct Call {
    bool write;
    std::string path;
    uint64_t offset;
    uint32_t count;
  };

  IoRecorder() { win::testing_file::SetIoObserver(&IoRecorder::Observe, this); }
  ~IoRecorder() {
    Release();
    win::testing_file::SetIoObserver(nullptr, nullptr);
  }

  // The next call waits in the device thread until Release.
  void HoldNext() {
    std::lock_guard<std::mutex> guard(lock_);
    hold_ = true;
    entered_.Reset();
    gate_.Reset();
  }
  // Waits until a held call has arrived.
  void WaitHeld() { entered_.Wait(win::INFINITE); }
  void Release() { gate_.Set(); }

  std::vector<Call> Calls() {
    std::lock_guard<std::mutex> guard(lock_);
    return calls_;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.clear();
  }
  // Runs of consecutive calls on one file: (name, count).
  std::vector<std::pair<std::string, int>> Runs() {
    std::vector<std::pair<std::string, int>> runs;
    for (const Call& c : Calls()) {
      std::string name = std::filesystem::path(c.path).filename().string();
      if (!runs.empty() && runs.back().first == name) {
        runs.back().second += 1;
      } else {
        runs.emplace_back(name, 1);
      }
    }
    return runs;
  }

 private:
  static void Observe(void* context, const win::testing_file::IoCall& call) {
    auto* self = static_cast<IoRecorder*>(context);
    bool wait = false;
    {
      std::lock_guard<std::mutex> guard(self->lock_);
      self->calls_.push_back(Call{call.write, call.path, call.offset, call.count});
      wait = self->hold_;
      self->hold_ = false;
    }
    if (wait) {
      self->entered_.Set();
      self->gate_.Wait(win::INFINITE);
    }
  }

  std::mutex lock_;
  std::vector<Call> calls_;
  bool hold_ = false;
  win::Event entered_{true, false};
  win::Event gate_{true, true};
};

// A file system in its own memory block.
class FileSystemBlock {
 public:
  explicit FileSystemBlock(const engine::QvglFsConfig& config) {
    memory_.resize(engine::QvglFileSystem::RequiredSize(config));
    rc_ = engine::QvglFileSystem::Create(&fs_, config, memory_.data(), memory_.size());
  }
  ~FileSystemBlock() {
    if (fs_ != nullptr) engine::QvglFileSystem::Destroy(fs_);
  }
  engine::QvglFileSystem* get() const { return fs_; }
  int32_t rc() const { return rc_; }

 private:
  std::vector<char> memory_;
  engine::QvglFileSystem* fs_ = nullptr;
  int32_t rc_ = 0;
};

// Polls until the handle's request is no longer pending; the final state.
inline int32_t WaitIdle(engine::QvglFileSystem* fs, engine::QvglFsHandle h, int32_t* error = nullptr) {
  for (;;) {
    int32_t state = engine::QvglFileSystem::GetStatus(fs, h, error);
    if (state < engine::kFsOpenPending || state > 7) return state;
    win::Sleep(1);
  }
}

// Changes the working directory for the life of the object.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& path) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~WorkingDirectory() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

}  // namespace fs_test
