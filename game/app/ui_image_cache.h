#pragma once
// The UI image cache as the shell uses it: made at start-up as the
// application's image manager, stepped each frame, flushed when the title
// scene goes.

#include <cstdint>

class UiImageCache {
 public:
  // Makes the cache; false when its data cannot be loaded.
  static bool Create();
  static void FrameStep();
  static void FlushAll();
  static void FlushGroup(int32_t group);
  // The base mode flag the title sets while it is current.
  static void SetBaseMode(int32_t mode);
};
