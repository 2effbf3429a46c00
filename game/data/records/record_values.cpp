#include "game/data/records/record_values.h"

#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_links.h"
#include "platform/core/not_built_yet.h"

int32_t GetOfficerAbility(const bushou& officer, int32_t ability, int32_t whole) {
  if (ability < 0 || ability > 3) return 0;
  const daimyou* clan = officer.GetClan();
  const int32_t policyBonus =
      IsValidPtr(clan) && HoldsHomeAreaFief(&officer) ? GetPolicyEffect(clan, 7, nullptr) : 0;
  const int32_t condition = static_cast<int32_t>((officer.flags >> 3) & 7u);
  const int32_t percent = whole == 0 && condition != 0 ? 50 : 100;
  // Only base and growth are halved; the bonuses count in full.
  int32_t core = (officer.ability_base[ability] + officer.ability_growth[ability]) * percent / 100;
  if (core <= 0) core = 1;
  return policyBonus + GetOfficerAssignmentBonus(officer, ability) + core + officer.ability_bonus[ability];
}

int32_t GetOfficerAssignmentBonus(const bushou&, int32_t) {
  NOT_BUILT_YET("bushou::GetAssignmentBonus");
  return 0;
}

int32_t GetOfficerPostAbility(const bushou&, int32_t) {
  NOT_BUILT_YET("bushou::GetPostAbility");
  return 0;
}

int32_t GetOfficerLoyalty(const bushou&) {
  NOT_BUILT_YET("bushou::GetLoyalty");
  return 0;
}

namespace {
constexpr uint32_t kFixedAge = 1u << 19;
constexpr int32_t kNoAge = -2;

int32_t Age(const bushou& officer, bool checked) {
  if ((officer.flags2 & kFixedAge) != 0) return 20;
  CWorldDatabase* world = GetWorldDatabase();
  const play_data* play = world != nullptr ? world->play_data : nullptr;
  if (play == nullptr) return kNoAge;
  const int32_t year = play->current_date.year;
  if (checked && year < officer.birth_year) return kNoAge;
  return year - officer.birth_year + 1;
}
}  // namespace

int32_t GetOfficerAge(const bushou& officer) { return Age(officer, true); }
int32_t GetOfficerAgeUnchecked(const bushou& officer) { return Age(officer, false); }

bool IsOfficerCastleLord(const bushou&) {
  NOT_BUILT_YET("bushou::IsCastleLord");
  return false;
}

bool IsOfficerInPlayerCommand(const bushou&) {
  NOT_BUILT_YET("bushou::IsInPlayerCommand");
  return false;
}

bool IsOfficerInPlayerLordCorps(const bushou&) {
  NOT_BUILT_YET("bushou::IsInPlayerLordCorps");
  return false;
}

int32_t GetOfficerLordRelation(const bushou&) {
  NOT_BUILT_YET("bushou::GetLordRelation");
  return 0;
}

int32_t GetOfficerHumanValue(const bushou&) {
  NOT_BUILT_YET("bushou::GetHumanValue");
  return 0;
}

bool IsCastleBesieged(const castle&) {
  NOT_BUILT_YET("castle::IsBesieged");
  return false;
}

int32_t GetCastleMainFlag(const castle&) {
  NOT_BUILT_YET("castle::GetMainFlag");
  return 0;
}

int32_t GetCastleOfficerTroops(const castle&) {
  NOT_BUILT_YET("castle::GetOfficerTroops");
  return 0;
}

int32_t GetUnitTroops(const unit&) {
  NOT_BUILT_YET("unit::GetTroops");
  return 0;
}

int32_t GetTribeSoldiers(const tribe&) {
  NOT_BUILT_YET("tribe::GetSoldiers");
  return 0;
}

int32_t GetTribeValue(const tribe&, int32_t) {
  NOT_BUILT_YET("tribe::GetValue");
  return 0;
}

int32_t GetKind25Value(int32_t, int32_t) {
  NOT_BUILT_YET("kind25::GetValue");
  return 0;
}

void RefreshLoyaltyFactor(bushou*, int32_t, int32_t, int32_t, int16_t*) {
  NOT_BUILT_YET("RefreshLoyaltyFactor");
}
