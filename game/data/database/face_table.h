#pragma once
// The face table: the variants of a face image id.

#include <cstdint>

class FaceTable {
 public:
  // The flagged and the plain variant of a face.
  static int32_t GetFlaggedVariant(int32_t face);
  static int32_t GetPlainVariant(int32_t face);
};
