#include "game/data/records/officer_faces.h"

#include <iterator>

#include "game/data/database/face_table.h"
#include "game/data/database/id_map_table.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/face_ids.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_stubs.h"

namespace {

constexpr int32_t kContentFirst = 4500;
constexpr int32_t kContentLast = 4999;
constexpr int32_t kEditFirst = 5000;
constexpr int32_t kEditLast = 5999;
constexpr int32_t kContentFlag = 1 << 5;
constexpr int32_t kContentImageType = 2;
constexpr int32_t kHistoricalEnd = 2400;
constexpr int32_t kUserMadeFirst = 5133;
constexpr int32_t kGenericFemaleFace = 3597;
constexpr int32_t kGenericMaleFace = 3598;

bool Due(const FaceChangeEntry& row, int32_t mode, int32_t year, int32_t month, int32_t currentYear) {
  if (mode == 0) return row.event_only == 0 && row.year == currentYear;
  return year > row.year || (year == row.year && month >= row.month);
}

int16_t Face(int32_t face) { return static_cast<int16_t>(face); }

}  // namespace

// The sample world's portrait changes: officer 2 shows his older face from
// the new year of 1561 and officer 3 his from 1562 on; officer 4's change
// only an event makes.
const FaceChangeEntry FaceChangeSchedule[] = {
    {2, -1, 40, 1561, 1, 0, -1, 0},
    {2, -1, 40, 1561, 1, 1, -1, 0},
    {3, -1, 41, 1562, 1, 2, -1, 0},
    {4, -1, 42, 1563, 8, 2, -1, 1},
};
const int32_t kFaceChangeRows = static_cast<int32_t>(std::size(FaceChangeSchedule));

std::vector<FacePreset>& FacePresets() {
  static std::vector<FacePreset> presets;
  return presets;
}

bool ApplyFacePresets() {
  const int32_t phase = WorldApp().CurrentPhaseKind();
  if (phase != -1 && phase != 2) return false;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (const FacePreset& preset : FacePresets()) {
    bushou* o = world->GetBushou(preset.officer);
    if (!IsValidPtr(o)) continue;
    if (preset.mode == 0 || preset.mode == 2) o->face_b = o->face_b2 = Face(FaceTable::GetPlainVariant(preset.face));
    if (preset.mode == 1 || preset.mode == 2) {
      o->face_a = o->face_base = Face(FaceTable::GetFlaggedVariant(preset.face));
    }
  }
  return true;
}

int32_t ApplyFaceSchedule(int32_t mode, int32_t year, int32_t month) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return 0;
  const int32_t currentYear = world->play_data->current_date.year;
  int32_t changed = 0;
  for (const FaceChangeEntry& row : FaceChangeSchedule) {
    if (!Due(row, mode, year, month, currentYear)) continue;
    bushou* o = world->GetBushou(row.officer);
    if (!IsValidPtr(o)) continue;
    switch (row.selector) {
      case 0:
        if (o->face_b != row.old_face || o->face_b2 != row.old_face) continue;
        o->face_b = o->face_b2 = Face(FaceTable::GetPlainVariant(row.new_face));
        break;
      case 1:
        if (o->face_a != row.old_face || o->face_base != row.old_face) continue;
        o->face_a = o->face_base = Face(FaceTable::GetFlaggedVariant(row.new_face));
        break;
      case 2:
        if (o->face_b != row.old_face || o->face_a != row.old_face || o->face_base != row.old_face) continue;
        o->face_a = o->face_base = Face(FaceTable::GetFlaggedVariant(row.new_face));
        o->face_b = o->face_b2 = Face(FaceTable::GetPlainVariant(row.new_face));
        break;
      default:
        continue;
    }
    changed = 1;
  }
  return changed;
}

bool IsFaceAvailable(int32_t face) {
  const bool content = (IdMapTable::GetInstance().FlagWord(face) & kContentFlag) != 0 ||
                       (face >= kContentFirst && face <= kContentLast);
  if (content) {
    const int32_t image = GetFaceImageIdFromFaceId(face, kContentImageType);
    return !(IsContentFaceImage(image) && GetFaceContentId(face) == -1);
  }
  if (face >= kEditFirst && face <= kEditLast) return IsFaceSlotRegistered(face);
  return true;
}

void ValidateHistoricalFaces() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t i = 0; i < kHistoricalEnd; ++i) {
    bushou* o = world->GetBushou(i);
    if (o == nullptr || o->face_a == o->face_base) continue;
    if (!IsFaceAvailable(o->face_a)) o->face_a = Face(FaceTable::GetFlaggedVariant(o->face_base));
  }
}

void ValidateHistoricalFacesEntry() { ValidateHistoricalFaces(); }

void ValidateAllOfficerFaces() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t i = 0; i < bushou::kCapacity; ++i) {
    bushou* o = world->GetBushou(i);
    if (o == nullptr) continue;
    int32_t fallbackA = o->face_base;
    int32_t fallbackB = o->face_b2;
    if (i >= kUserMadeFirst) fallbackA = fallbackB = o->IsFemale() ? kGenericFemaleFace : kGenericMaleFace;
    if (!IsFaceAvailable(o->face_a)) o->face_a = Face(FaceTable::GetFlaggedVariant(fallbackA));
    if (!IsFaceAvailable(o->face_b)) o->face_b = Face(FaceTable::GetPlainVariant(fallbackB));
  }
}
