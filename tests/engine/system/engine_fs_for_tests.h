#pragma once
// An engine system started with the game's file-system configuration for
// the life of the object, for tests that go through the engine's files.
// Another engine system still alive in the test program is shared instead
// (QvglSystem::Create hands out the current one); when that one has no file
// system, HasFileSystem says so.

#include <vector>

#include "engine/system/qvgl_system.h"

namespace testing_engine {

class EngineWithFileSystem {
 public:
  EngineWithFileSystem() : block_(2u << 20) {
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    system_ = engine::QvglSystem::Create(block_.data(), block_.size(), &params);
  }
  ~EngineWithFileSystem() {
    if (system_ != nullptr) system_->ReleaseLocked();
  }
  EngineWithFileSystem(const EngineWithFileSystem&) = delete;
  EngineWithFileSystem& operator=(const EngineWithFileSystem&) = delete;

  bool HasFileSystem() const { return system_ != nullptr && system_->FileSystem() != nullptr; }

 private:
  std::vector<char> block_;
  engine::QvglSystem* system_ = nullptr;
};

}  // namespace testing_engine
