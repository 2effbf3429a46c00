#pragma once
// The engine system the timing and thread tests need: made once for the
// whole test program and kept to the end. It carries the game's file-system
// configuration, so that the tests which need files can share it when they
// run after these in the same program.

#include <cstdint>

#include "engine/system/qvgl_system.h"

inline engine::QvglSystem* EnsureEngineSystem() {
  static engine::QvglSystem* system = [] {
    alignas(64) static unsigned char block[2 << 20];
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    return engine::QvglSystem::Create(block, sizeof block, &params);
  }();
  return system;
}
