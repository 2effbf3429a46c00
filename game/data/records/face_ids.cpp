#include "game/data/records/face_ids.h"

#include "game/data/database/face_table.h"
#include "game/data/database/world_helpers.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_crests.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/system/game_options.h"

const FaceBand kFaceBandTable[kFaceBands] = {
    {0, 3597, {1, 7001, 14001, 21001, 28001}},
    {3598, 3599, {3599, 10599, 17599, 24599, 31599}},
    {3597, 3598, {3598, 10598, 17598, 24598, 31598}},
    {4000, 4500, {4001, 11001, 18001, 25001, 32001}},
    {4500, 5000, {4501, 11501, 18501, 25501, 32501}},
    {5000, 6000, {5001, 12001, 19001, 26001, 33001}},
};

namespace {

constexpr int32_t kFaceOption = 42;
constexpr uint32_t kLastImageId = 74356;
// The generic faces of the district head officers (no type-3 image).
constexpr int32_t kHeadFaces[5] = {3600, 10600, 17600, -1, 31600};
constexpr int32_t kTribeCrest = 71729;

int32_t FaceOption() {
  if (IsFaceOptionSuppressed() != 0) return 0;
  return SystemData::GetInstance().GetCurrentOptions().Get(kFaceOption);
}

bool IsHeadOfficer(const bushou* officer) {
  const int32_t index = officer->GetIndex();
  return index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd;
}

int32_t ChosenFace(const bushou* officer, int32_t choice) {
  if (choice == 1) return officer->face_a;
  if (choice == 2) return officer->face_b;
  return ShowsFaceA(officer) ? officer->face_a : officer->face_b;
}

bool HasType3Image(int32_t face) { return (face >= 5000 && face <= 5999) || FaceHasType3Image(face); }

// The end (exclusive) of band row's image ids of type t: the next row's
// base, or past 7000 (t + 1) for the last row.
int32_t BandEnd(int32_t row, int32_t t) {
  return row + 1 < kFaceBands ? kFaceBandTable[row + 1].base[t] : 7000 * (t + 1) + 1;
}

}  // namespace

int32_t GetFaceImageIdFromFaceId(int32_t face, int32_t type) {
  if (FaceOption() == 1) {
    const int32_t substitute = GetFaceSubstitute(face);
    if (substitute != -1) face = substitute;
  }
  if (static_cast<uint32_t>(type) > 4) return -1;
  for (const FaceBand& band : kFaceBandTable) {
    if (band.lo <= face && face < band.hi) return face - band.lo + band.base[type];
  }
  return -1;
}

int32_t FaceIdFromImageId(int32_t image) {
  if (static_cast<uint32_t>(image) > kLastImageId) return -1;
  int32_t face = -1;
  for (int32_t row = 0; row < kFaceBands; ++row) {
    for (int32_t t = 0; t < 5; ++t) {
      const int32_t base = kFaceBandTable[row].base[t];
      if (image >= base && image < BandEnd(row, t)) face = kFaceBandTable[row].lo + image - base;
    }
  }
  return face;
}

int32_t FaceIdFromImageIdOrZero(int32_t image) {
  if (static_cast<uint32_t>(image) > kLastImageId) return 0;
  for (int32_t row = 0; row < kFaceBands; ++row) {
    for (int32_t t = 0; t < 5; ++t) {
      const int32_t base = kFaceBandTable[row].base[t];
      if (image >= base && image < BandEnd(row, t)) return kFaceBandTable[row].lo + image - base;
    }
  }
  if (image >= 35001 && image <= 42000) return image - 35001;
  if (image >= 42001 && image <= 49000) return image - 42001;
  return 0;
}

int32_t GetFaceImageId(const bushou* officer, int32_t type, int32_t choice) {
  if (officer == nullptr) return -1;
  if (IsHeadOfficer(officer)) return static_cast<uint32_t>(type) <= 4 ? kHeadFaces[type] : -1;
  int32_t face = ChosenFace(officer, choice);
  const int32_t option = FaceOption();
  if (option == 1 || option == 2 || (type == 3 && !HasType3Image(face))) face = officer->face_base;
  return GetFaceImageIdFromFaceId(face, type);
}

int32_t GetFaceBImageId(const bushou* officer, int32_t type) {
  return officer != nullptr ? GetFaceImageIdFromFaceId(officer->face_b, type) : -1;
}

int32_t GetFaceId(const bushou* officer, int32_t choice) {
  if (officer == nullptr) return -1;
  if (FaceOption() == 1) {
    const int32_t substitute = GetFaceSubstitute(officer->face_base);
    if (substitute != -1) return substitute;
  }
  return ChosenFace(officer, choice);
}

int32_t GetCrestImageId(const daimyou* clan, int32_t type) {
  if (clan == nullptr || clan->crest_id < 0) return -1;
  const int32_t c = GetCrestImageIndex(clan->crest_id);
  switch (type) {
    case 1: return c + 66858;
    case 2: return c + 67115;
    case 3: return c + 73119;
    case 4: return c + 67386;
    default: return c + 67965;
  }
}

int32_t GetCrestImageId(const bushou* officer, int32_t type) {
  if (officer == nullptr) return -1;
  if (const daimyou* clan = officer->GetClan()) return GetCrestImageId(clan, type);
  if (IsValidPtr(officer->GetTribe())) return kTribeCrest;
  if (IsHeadOfficer(officer)) {
    const castle* c = officer->GetCastle();
    const daimyou* owner = c != nullptr ? c->GetOwnerClan() : nullptr;
    if (owner != nullptr) return GetCrestImageId(owner, type);
  }
  return -1;
}

int32_t GetCountIconId(int32_t n) {
  if (n <= 0) return 69353;
  if (n <= 4) return 69354;
  if (n <= 8) return 69356;
  return 69355;
}
