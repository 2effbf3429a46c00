#pragma once
// The engine system the timing and thread tests need: made once for the
// whole test program (without a file system) and kept to the end.

#include <cstdint>

#include "engine/system/qvgl_system.h"

inline engine::QvglSystem* EnsureEngineSystem() {
  static engine::QvglSystem* system = [] {
    alignas(64) static unsigned char block[1 << 20];
    engine::QvglSystemParams params{{0, 0, 0, 0, 0, 0}, nullptr};
    return engine::QvglSystem::Create(block, sizeof block, &params);
  }();
  return system;
}
