#include "game/data/records/loyalty_factors.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/loyalty_forecast.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/policy_effects.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_values.h"
#include "game/base/object_ref.h"
#include "game/data/records/record_stubs.h"

namespace {

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

// What every rule asks first.
struct Situation {
  bushou* officer;
  bushou* lord = nullptr;     // his clan's lord, when valid
  daimyou* clan = nullptr;
  bool retainer = false;      // status 7, a clan with a valid lord, not that lord
  int32_t clear = 0;
  int32_t delta = 0;
  int16_t* cache = nullptr;

  explicit Situation(bushou* o) : officer(o) {
    clan = o->GetClan();
    lord = clan != nullptr && Valid(clan->lord) ? clan->lord : nullptr;
    retainer = o->status == kStatusRetainer && lord != nullptr && lord != o;
  }
  bool TimerRunning(int32_t factor) const { return officer->loyalty_timers[factor] != 0; }
  int32_t Value(int32_t factor) const { return officer->loyalty_block[factor]; }
};

void Write(const Situation& s, int32_t factor, int32_t value, int32_t timer = kKeepLoyaltyValue) {
  SetLoyaltyFactor(s.officer, factor, value, timer);
}

// The first tier whose threshold (script parameter) the years reach gives
// its value (script parameter); found false when none.
int32_t Tier(int32_t years, const int32_t (*tiers)[2], int32_t count, bool* found) {
  for (int32_t t = 0; t < count; ++t) {
    if (years >= GetScriptParam(tiers[t][0])) {
      *found = true;
      return GetScriptParam(tiers[t][1]);
    }
  }
  *found = false;
  return 0;
}

// Factors 3 and 4 outside their case: a household member's factor 0 is
// 20, anyone else's factor is 0 (direct writes, kept in range).
void ClearOrHousehold(const Situation& s, int32_t factor) {
  if (s.lord != nullptr && IsSpouseOrConcubine(s.lord, s.officer)) {
    s.officer->SetLoyaltyEntry(0, 20);
  } else {
    s.officer->SetLoyaltyEntry(factor, 0);
  }
}

// ---- The rules, one per factor ----

void Factor0(const Situation& s) {
  if (s.retainer && IsSpouseOrConcubine(s.lord, s.officer)) {
    ResetLoyaltyBlock(s.officer);
    Write(s, 0, 20);
    return;
  }
  Write(s, 0, 0);
}

void Factor1(const Situation& s) {
  int32_t value = 0;
  const CWorldDatabase* world = GetWorldDatabase();
  const play_data* play = world != nullptr ? world->play_data : nullptr;
  if (s.retainer && world != nullptr) {
    const int32_t today = play != nullptr ? DateToDays(play->current_date) : 0;
    for (int32_t i = 0; i < kind17::kCapacity; ++i) {
      const kind17* record = world->GetKind17(i);
      if (!IsValidPtr(record) || record->officer != s.officer || record->lord != s.lord) continue;
      const GameDate& expiry = record->dates[1];
      if (IsValidDate(expiry) && DateToDays(expiry) < today) continue;
      switch (record->type) {
        case 5: value = -5; break;
        case 6: value = -4; break;
        case 7: value = -3; break;
        case 8: value = -2; break;
        case 10: value = -6; break;
        default: continue;
      }
      break;
    }
  }
  Write(s, 1, value);
}

void Factor2(const Situation& s) {
  if (s.clear == 0 && s.TimerRunning(2) && s.retainer) return Write(s, 2, -2, 12);
  Write(s, 2, 0);
}

void Factor3(const Situation& s) {
  if (s.retainer && IsKin(s.officer, s.lord, 0, 0)) return Write(s, 3, 5);
  ClearOrHousehold(s, 3);
}

void Factor4(const Situation& s) {
  if (s.retainer && !IsKin(s.officer, s.lord, 0, 0)) {
    return Write(s, 4, LoyaltyForServiceYears(GetServiceYears(s.officer)));
  }
  ClearOrHousehold(s, 4);
}

void Factor5(const Situation& s) {
  int32_t value = 0;
  if (s.retainer) {
    value = GetPolicyEffectByGroup(s.clan, 2, 0, s.cache);
    const int32_t outlook = s.officer->outlook;
    if (outlook >= 1 && outlook <= 3) value += GetPolicyEffectByGroup(s.clan, 58 + outlook, 0, s.cache);
  }
  Write(s, 5, value);
}

void Factor6(const Situation& s) {
  if (s.clear == 0 && s.TimerRunning(6) && s.retainer && GetCloseness(s.officer, s.lord) == 0) {
    static constexpr int32_t kTiers[3][2] = {{2120, 2661}, {2119, 2660}, {2118, 2659}};
    bool found = false;
    const int32_t value = Tier(GetServiceYears(s.officer), kTiers, 3, &found);
    return Write(s, 6, found ? value : -1, 3);
  }
  Write(s, 6, 0);
}

void Factor7(const Situation& s) {
  int32_t value = 0;
  if (s.retainer) {
    switch (GetMibunRank(s.officer, 0, -1)) {
      case 3: value = GetScriptParam(2808); break;
      case 4: value = GetScriptParam(2809); break;
      case 5: value = GetScriptParam(2810); break;
      default: break;
    }
  }
  Write(s, 7, value);
}

void Factor8(const Situation& s) {
  int32_t value = 0;
  if (s.retainer) {
    const int32_t outlook = s.officer->outlook;
    value = GetPolicyEffectByGroup(s.clan, outlook == 3 ? 61 : 95, 1, s.cache);
    if (outlook == 1) value += GetPolicyEffectByGroup(s.clan, 59, 1, s.cache);
    bool allBelow60 = true;
    for (int32_t k = 0; k < 4; ++k) allBelow60 = allBelow60 && GetAbility(s.officer, k, 0) < 60;
    if (allBelow60) value += GetPolicyEffectByGroup(s.clan, 24, 1, s.cache);
    value += GetPolicyEffectByGroup(s.clan, 2, 1, s.cache);
  }
  Write(s, 8, value);
}

void Factor9(const Situation& s) {
  const castle* at = s.officer->GetCastle();
  if (s.TimerRunning(9) && s.retainer && at != nullptr && IsCastleBesieged(*at)) return Write(s, 9, -3, 3);
  Write(s, 9, 0);
}

void Factor10(const Situation& s) {
  if (s.clear == 0 && s.retainer && s.delta != 0) return Write(s, 10, s.Value(10) + s.delta);
  Write(s, 10, 0);
}

void Factor11(const Situation& s) {
  if (s.clear == 0 && s.TimerRunning(11) && s.retainer) return Write(s, 11, -2, 6);
  Write(s, 11, 0);
}

void Factor12(const Situation& s) {
  if (s.clear == 0 && s.retainer && !IsKin(s.officer, s.lord, 1, 0)) return Write(s, 12, -3);
  Write(s, 12, 0);
}

void Factor13(const Situation& s) {
  if (s.clear == 0 && s.TimerRunning(13) && s.retainer) return Write(s, 13, -5, 6);
  Write(s, 13, 0);
}

void Factor14(const Situation& s) {
  int32_t value = 0;
  if (s.retainer) value = GetCloseness(s.officer, s.lord) - 1;
  Write(s, 14, value);
}

void Factor15(const Situation& s) {
  if (s.clear == 0 && s.TimerRunning(15) && s.retainer) return Write(s, 15, 3, 3);
  Write(s, 15, 0);
}

void Factor16(const Situation& s) {
  int32_t value = 0;
  const CWorldDatabase* world = GetWorldDatabase();
  if (s.retainer && world != nullptr) {
    for (int32_t i = 0; i < title::kCapacity; ++i) {
      const title* record = world->GetKind19(i);
      if (!IsValidPtr(record) || record->holder != s.officer || record->previous != s.lord) continue;
      if (record->grade < 18) {
        value = GetScriptParam2(105, GetScriptParam(2351 + record->grade), static_cast<int32_t>(s.officer->flags2 & 1u));
      }
      break;
    }
  }
  Write(s, 16, value);
}

void Factor17(const Situation& s) {
  int32_t value = 0;
  if (s.retainer) CalcRankLoyaltyBonus(s.officer, s.officer->GetMainFief(), &value);
  Write(s, 17, value);
}

void Factor19(const Situation& s) {
  Write(s, 19, s.retainer ? 10 - static_cast<int32_t>((s.officer->flags >> 15) & 31u) : 0);
}

// Factors 20, 21 and 23: the trait-43 holder among the lord (20), the
// corps leader (21) and the castle lord (23; also for trait 3 while the
// officer holds fiefs) gets his trait effect, the other two 0.
void Factor20(const Situation& s) {
  int32_t values[3] = {0, 0, 0};  // factors 20, 21, 23
  if (s.retainer) {
    bushou* leader = GetCorpsLeader(s.officer);
    castle* at = s.officer->GetCastle();
    bushou* castleLord = at != nullptr ? at->GetCastleLord() : nullptr;
    if (HasTrait(s.lord, 43)) {
      values[0] = CountTraitEffect(s.lord, 43);
    } else if (Valid(leader) && leader != s.officer && HasTrait(leader, 43)) {
      values[1] = CountTraitEffect(leader, 43);
    } else if (Valid(castleLord) && castleLord != s.officer) {
      if (HasTrait(castleLord, 43)) {
        values[2] = CountTraitEffect(castleLord, 43);
      } else if (HasTrait(castleLord, 3) && HasFiefs(s.officer)) {
        values[2] = CountTraitEffect(castleLord, 3);
      }
    }
  }
  Write(s, 20, values[0]);
  Write(s, 21, values[1]);
  Write(s, 23, values[2]);
}

void Factor22(const Situation& s) {
  if (s.clear == 0 && s.TimerRunning(22) && s.retainer) {
    ObjectRef self;
    self.SetOfficer(s.officer);
    const int32_t value = GetScriptParamRef5(3237, self, GetScriptParam(155), s.Value(22), 0, 0, 0);
    return Write(s, 22, value, GetScriptParam(3238));
  }
  Write(s, 22, 0);
}

using Rule = void (*)(const Situation&);
// Factors 18, 21, 23 and 24 have no rule of their own.
constexpr Rule kRules[bushou::kLoyaltyEntries] = {
    Factor0,  Factor1,  Factor2,  Factor3,  Factor4,  Factor5,  Factor6,  Factor7,  Factor8,
    Factor9,  Factor10, Factor11, Factor12, Factor13, Factor14, Factor15, Factor16, Factor17,
    nullptr,  Factor19, Factor20, nullptr,  Factor22, nullptr,  nullptr,
};

}  // namespace

void SetLoyaltyFactor(bushou* officer, int32_t factor, int32_t value, int32_t timer) {
  if (!Valid(officer) || factor < 0 || factor >= bushou::kLoyaltyEntries) return;
  const bushou* lord = GetClanLord(officer);
  if (lord != nullptr && IsSpouseOrConcubine(lord, officer)) {
    officer->SetLoyaltyEntry(0, 20);
    return;
  }
  if (value != kKeepLoyaltyValue) officer->SetLoyaltyEntry(factor, value);
  if (timer != kKeepLoyaltyValue) officer->SetSecondBlockEntry(factor, timer);
}

void RefreshLoyaltyFactor(bushou* officer, int32_t factor, int32_t clear, int32_t delta, int16_t* effectCache) {
  if (!Valid(officer) || factor < -1 || factor >= bushou::kLoyaltyEntries) return;
  Situation s(officer);
  s.clear = clear;
  s.cache = effectCache;
  if (factor >= 0) {
    if (factor == 21 || factor == 23) factor = 20;
    s.delta = delta;
    if (kRules[factor] != nullptr) kRules[factor](s);
    return;
  }
  // Every factor in order; the accumulated factor 10 is dropped.
  for (Rule rule : kRules) {
    if (rule != nullptr) rule(s);
  }
}

bool IsCastleLordOfRank(const bushou* officer) {
  if (!Valid(officer) || IsClanLord(officer)) return false;
  const CWorldDatabase* world = GetWorldDatabase();
  const mibun* rank = world != nullptr ? world->GetMibun(GetMibunRank(officer, 0, officer->merit)) : nullptr;
  return IsValidPtr(rank) && (rank->flags & 2u) != 0 && IsCastleLord(officer);
}
