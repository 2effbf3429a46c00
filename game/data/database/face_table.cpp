#include "game/data/database/face_table.h"

#include "platform/core/not_built_yet.h"

int32_t FaceTable::GetFlaggedVariant(int32_t) {
  NOT_BUILT_YET("FaceTable::GetFlaggedVariant");
  return -1;
}

int32_t FaceTable::GetPlainVariant(int32_t) {
  NOT_BUILT_YET("FaceTable::GetPlainVariant");
  return -1;
}
