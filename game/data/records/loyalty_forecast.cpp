#include "game/data/records/loyalty_forecast.h"

#include <algorithm>
#include <cstring>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/base/object_ref.h"
#include "game/data/records/record_stubs.h"

namespace {

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

const mibun* Rank(int32_t r) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetMibun(r) : nullptr;
}

}  // namespace

int32_t CountTraitEffect(bushou* holder, int32_t trait) {
  const CWorldDatabase* world = GetWorldDatabase();
  const tokusei* record = world != nullptr ? world->GetTokusei(trait) : nullptr;
  if (holder == nullptr || !IsValidPtr(record)) return 0;
  ObjectRef ref;
  ref.SetOfficer(holder);
  return CountInRefRange(ref, record->EffectKind(), 0);
}

bushou* GetSuperior(const bushou* officer) {
  bushou* leader = GetCorpsLeader(officer);
  return Valid(leader) ? leader : nullptr;
}

int32_t LoyaltyForServiceYears(int32_t years) {
  for (int32_t k = 0; k < 5; ++k) {
    if (years >= GetScriptParam(2120 - k)) return GetScriptParam(2153 - k);
  }
  return 0;
}

int32_t CalcRankLoyaltyBonus(const bushou* officer, const province* fief, int32_t* out) {
  int32_t dummy = 0;
  int32_t& bonus = out != nullptr ? *out : dummy;
  bonus = 0;
  if (officer == nullptr || IsCorpsLeader(officer)) return 0;
  if (GetServiceYears(officer) < 3) return 0;
  const int32_t r = GetMibunRank(officer, 0, -1);
  if (r <= 1) return 0;
  const mibun* upper = Rank(r);
  const mibun* lower = Rank(r - 1);
  if (upper == nullptr || lower == nullptr) return 0;
  const bool noCastle = fief == nullptr || !fief->HasCastle();
  const bool first = fief == nullptr && static_cast<uint16_t>(upper->command_range) > 0 && static_cast<uint16_t>(lower->command_range) > 0;
  const bool second = noCastle && (upper->flags & 1u) != 0 && (lower->flags & 1u) != 0;
  const bool third = (upper->flags & 2u) != 0 && (lower->flags & 2u) != 0;
  if (!first && !second) return 0;
  bonus = GetScriptParam2(138, fief != nullptr && !fief->HasCastle() ? 1 : 0, third ? 2 : second ? 1 : 0);
  return 1;
}

int32_t CalcTraitLoyaltyBonus(const bushou* officer, const province* fief, const castle* target) {
  if (officer == nullptr) return 0;
  bushou* lord = GetClanLord(officer);
  if (HasTrait(lord, 43)) return CountTraitEffect(lord, 43);
  bushou* superior = GetSuperior(officer);
  if (superior != nullptr && superior != officer && HasTrait(superior, 43)) return CountTraitEffect(superior, 43);
  const castle* at = IsValidPtr(fief) ? fief->controlling_castle : (IsValidPtr(target) ? target : nullptr);
  bushou* castleLord = at != nullptr ? at->GetCastleLord() : nullptr;
  if (castleLord == nullptr || castleLord == officer) return 0;
  if (HasTrait(castleLord, 43)) return CountTraitEffect(castleLord, 43);
  if (HasTrait(castleLord, 3) && fief != nullptr) return CountTraitEffect(castleLord, 3);
  return 0;
}

int32_t ForecastLoyalty(const bushou* officer, const province* fief, const castle* target) {
  int32_t rank = 0;
  CalcRankLoyaltyBonus(officer, fief, &rank);
  const int32_t trait = CalcTraitLoyaltyBonus(officer, fief, target);
  return std::clamp(rank + trait + GetBaseLoyalty(officer), 0, 20);
}

int16_t GetLoyaltyChangeForFief(bushou* officer, const province* fief) {
  if (officer == nullptr) return 0;
  if (officer->cached_loyalty_change != -1) return officer->cached_loyalty_change;
  const int32_t now = GetLoyalty(officer);
  int32_t rank = 0;
  CalcRankLoyaltyBonus(officer, fief, &rank);
  int32_t next = std::clamp(rank + CalcTraitLoyaltyBonus(officer, fief, nullptr) + GetBaseLoyalty(officer), 0, 20);
  // A district of the castle of his main fief brings nothing new.
  const province* main = officer->GetMainFief();
  if (main != nullptr && main->HasCastle() && fief != nullptr && fief->controlling_castle == main->controlling_castle) {
    next = now;
  }
  officer->cached_loyalty_change = static_cast<int16_t>(std::min(next, 20) - now);
  return officer->cached_loyalty_change;
}

int32_t Marry(bushou* a, bushou* b, int32_t concubine, int32_t side) {
  bushou* x = side != 0 ? a : b;
  bushou* y = side != 0 ? b : a;
  if (!Valid(x)) return -1;
  int8_t block[bushou::kLoyaltyEntries];
  std::memcpy(block, x->loyalty_block, sizeof block);
  auto closeKinOfLord = [x] {
    const bushou* lord = GetClanLord(x);
    return lord != nullptr && IsKin(x, lord, 0, 0);
  };
  bool kin = closeKinOfLord();
  if (Valid(a) && Valid(b)) {
    if (concubine != 0) {
      a->AddConcubine(b);
    } else {
      a->spouse = b;
      if (province* fief = a->GetMainFief()) {
        if (fief->controlling_castle != nullptr) fief->controlling_castle->MarkChanged();
      }
    }
    kin = closeKinOfLord();
  }
  const bool servingRetainer = x->status == kStatusRetainer && !IsClanLord(x);
  if (servingRetainer && Valid(y) && IsClanLord(y)) {
    std::fill(std::begin(block), std::end(block), int8_t{0});
    block[0] = 20;
  } else {
    block[0] = 0;
  }
  block[4] = 0;
  if (servingRetainer && !kin) block[4] = static_cast<int8_t>(LoyaltyForServiceYears(GetServiceYears(x)));
  block[3] = servingRetainer && kin ? 5 : 0;
  return CalcLoyalty(x, block);
}
