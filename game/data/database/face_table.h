#pragma once
// The face table: the variants of a face image id.

#include <cstdint>

class FaceTable {
 public:
  // The flagged and the plain variant of a face.
  static int32_t GetFlaggedVariant(int32_t face);
  static int32_t GetPlainVariant(int32_t face);
};

// The face shown in place of a face under face option 1; -1 for none (and
// for a face outside the table, a negative one among them).
int32_t GetFaceSubstitute(int32_t face);
// The face has an image of type 3 (bit 0 of its table flag); false for a
// face outside the table.
bool FaceHasType3Image(int32_t face);
