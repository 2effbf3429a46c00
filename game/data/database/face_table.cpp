#include "game/data/database/face_table.h"

#include "platform/core/not_built_yet.h"

// Until the table is read no face has another variant: the id unchanged.
int32_t FaceTable::GetFlaggedVariant(int32_t face) {
  NOT_BUILT_YET("data/FaceTable::GetFlaggedVariant");
  return face;
}

int32_t GetFaceSubstitute(int32_t face) {
  // A negative face is "none": it has no entry before the table.
  if (face < 0) return -1;
  NOT_BUILT_YET("data/FaceTable::GetFaceSubstitute");
  return -1;
}

bool FaceHasType3Image(int32_t face) {
  if (face < 0) return false;
  NOT_BUILT_YET("data/FaceTable::HasType3Image");
  return false;
}

int32_t FaceTable::GetPlainVariant(int32_t face) {
  NOT_BUILT_YET("data/FaceTable::GetPlainVariant");
  return face;
}
