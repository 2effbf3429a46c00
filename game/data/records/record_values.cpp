#include "game/data/records/record_values.h"

#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/tribe_fields.h"
#include "platform/core/not_built_yet.h"

int32_t GetOfficerPostAbility(const bushou&, int32_t) {
  NOT_BUILT_YET("data/bushou::GetPostAbility");
  return 0;
}

bool IsOfficerInPlayerCommand(const bushou&) {
  NOT_BUILT_YET("data/bushou::IsInPlayerCommand");
  return false;
}

bool IsOfficerInPlayerLordCorps(const bushou&) {
  NOT_BUILT_YET("data/bushou::IsInPlayerLordCorps");
  return false;
}

int32_t GetOfficerLordRelation(const bushou&) {
  NOT_BUILT_YET("data/bushou::GetLordRelation");
  return 0;
}

int32_t GetOfficerHumanValue(const bushou&) {
  NOT_BUILT_YET("data/bushou::GetHumanValue");
  return 0;
}

bool IsCastleBesieged(const castle& target) { return IsCastleBesieged(&target, 0) != 0; }

int32_t GetCastleMainFlag(const castle&) {
  NOT_BUILT_YET("data/castle::GetMainFlag");
  return 0;
}

int32_t GetCastleOfficerTroops(const castle&) {
  NOT_BUILT_YET("data/castle::GetOfficerTroops");
  return 0;
}

int32_t GetUnitTroops(const unit&) {
  NOT_BUILT_YET("data/unit::GetTroops");
  return 0;
}

int32_t GetTribeSoldiers(const tribe& group) { return TribeStrength(group); }

int32_t GetTribeBaseSoldiers(const tribe* group) { return group != nullptr ? TribeBaseStrength(*group) : 0; }

int32_t GetTribeValue(const tribe&, int32_t) {
  NOT_BUILT_YET("data/tribe::GetValue");
  return 0;
}

int32_t GetKind25Value(int32_t, int32_t) {
  NOT_BUILT_YET("data/kind25::GetValue");
  return 0;
}
