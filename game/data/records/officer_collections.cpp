#include "game/data/records/officer_collections.h"

#include <algorithm>
#include <vector>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_helpers.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/eligibility_tests.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/world_access.h"
#include "game/system/game_options.h"

namespace {

// The officers whose castle follows another's when none of their own
// links gives one: 172 that of 1,272, 745 that of 558, 1,157 that of
// 1,251.
struct CastlePair {
  int32_t officer;
  int32_t source;
};
constexpr CastlePair kCastlePairs[] = {{172, 1272}, {745, 558}, {1157, 1251}};
constexpr int32_t kModeTwoFirst = 2350;
constexpr int32_t kModeTwoEnd = 2400;
constexpr int32_t kComingOfAge = 15;

bushou* Link(const bushou* officer, int32_t n) {
  if (n >= 1 && n <= 3) return officer->linked_officers[n - 1];
  return n == 4 ? officer->father : nullptr;
}

bushou* Partner(const bushou* officer) { return officer->spouse; }

castle* CastleOf(const bushou* officer) { return officer != nullptr ? officer->GetCastle() : nullptr; }

castle* ValidOrNull(castle* c) { return IsValidCastle(c) ? c : nullptr; }

bool HasLiveCorps(const bushou* officer) { return officer != nullptr && officer->corps.Get() != nullptr; }

bool IsAway(const bushou* officer) {
  const ObjectRef& target = officer->location;
  if (target.Kind() == ObjectRefKindId::Unit) return IsValidUnit(target.GetUnit());
  return target.Kind() == ObjectRefKindId::Duty && target.GetDuty() != nullptr;
}

// Appends, or tells whether to stop at once when there is no list.
bool Take(vlib::ptr_list<bushou*>* out, bushou* officer) {
  if (out == nullptr) return true;
  out->push_back(officer);
  return false;
}

int32_t CountOf(const vlib::ptr_list<bushou*>* out) { return out != nullptr ? static_cast<int32_t>(out->size()) : 0; }

}  // namespace

void CollectOfficerCandidates(vlib::ptr_list<bushou*>& out, const province* district) {
  if (district == nullptr) return;
  const castle* ruling = district->controlling_castle;
  const daimyou* owner = ruling != nullptr ? ruling->GetOwnerClan() : nullptr;
  const int32_t sameHome = owner != nullptr && owner->home_castle == district->home_castle ? 1 : 0;
  out.clear();
  const play_data* play = CurrentPlayData();
  const gundan* corps = play != nullptr ? GetPlayerRefTarget(*play) : nullptr;
  if (corps == nullptr) return;
  std::vector<bushou*> members;
  ForEachClanOfficer(corps->clan, [&](bushou* officer) {
    if (officer->corps.Get() == corps) members.push_back(officer);
  });
  if (!district->HasCastle()) {
    for (bushou* member : members) {
      if (CanReceiveFief(member, district, sameHome, 0, 1)) out.push_back(member);
    }
    if (HolderHasSeveralFiefs(district) && district->home_castle != nullptr) {
      bushou* lord = district->home_castle->GetCastleLord();
      if (lord != nullptr && !out.contains(lord)) out.push_back(lord);
    }
  } else if (sameHome == 0) {
    for (bushou* member : members) {
      if (CanBeCastleLord(member, district, 0, 0, 1)) out.push_back(member);
    }
  }
}

bool HolderHasSeveralFiefs(const province* district) {
  if (district == nullptr || district->controlling_castle == nullptr) return false;
  if (!IsValidPtr(district->controlling_castle->GetOwnerClan())) return false;
  const bushou* holder = IsValidPtr(district->holder) ? district->holder : district->GetHeadBushou();
  return holder != nullptr && holder->fief_list.size() > 1;
}

void SetInitialStatus(bushou* officer) {
  if (officer == nullptr) return;
  if (PlayDataModeValue() == 2) {
    const int32_t index = officer->GetIndex();
    if (index >= kModeTwoFirst && index < kModeTwoEnd) officer->status = kStatusRetainer;
    return;
  }
  const GameDate* today = Today();
  const int32_t year = today != nullptr ? today->year : 0;
  if (year > officer->death_year) {
    officer->status = kStatusDead;
  } else if (year < officer->birth_year) {
    officer->status = kStatusUnborn;
  } else if (year - officer->birth_year < kComingOfAge) {
    officer->status = kStatusChild;
  } else {
    officer->status = officer->status == kStatusRonin ? kStatusRonin : kStatusRetainer;
  }
}

int32_t GetPartnerState(const bushou* officer) {
  if (!IsValidPtr(officer)) return 4;
  if (officer->GetIndexGroup() == 7 && IsPlayerBushou(Link(officer, 1))) return 3;
  const bushou* partner = Partner(officer);
  if (IsBornHime(officer) && (IsPlayerClan(officer->GetClan()) || IsPlayerBushou(partner))) return 2;
  if (SystemData::GetInstance().GetOption71() != 0 && IsBornHime(officer) && officer->corps.Get() == nullptr &&
      IsValidPtr(partner)) {
    if (IsLedByPlayer(partner->corps.Get())) return 1;
    const castle* c = partner->GetCastle();
    if (IsValidCastle(c) && IsPlayerBushou(c->GetCastleLord())) return 1;
  }
  return 0;
}

castle* GetAssociatedCastle(const bushou* officer, int32_t* out_flag) {
  if (officer == nullptr) return nullptr;
  castle* result = nullptr;
  if (HasLiveCorps(officer)) {
    const bushou* partner = Partner(officer);
    result = partner != nullptr && IsRetainer(partner) ? CastleOf(partner) : CastleOf(GetOwnerObject(officer->GetClan()));
  } else if (const bushou* first = Link(officer, 1)) {
    if (IsRetainer(first)) {
      result = CastleOf(first);
    } else if (IsChild(first) && HasLiveCorps(first)) {
      result = CastleOf(GetClanLord(first));
    } else {
      if (out_flag != nullptr) *out_flag = 1;
      result = CastleOf(first);
    }
  } else {
    const bushou* partner = Partner(officer);
    const bushou* second = Link(officer, 2);
    const bushou* third = Link(officer, 3);
    if (second != nullptr && second == partner) {
      result = CastleOf(second);
    } else if (third != nullptr && third == partner && (IsRetainer(third) || IsRonin(third))) {
      result = CastleOf(third);
    }
  }
  result = ValidOrNull(result);
  if (result == nullptr) {
    const bushou* fourth = Link(officer, 4);
    if (HasLiveCorps(fourth)) result = ValidOrNull(CastleOf(fourth));
  }
  if (result != nullptr) return result;
  const CWorldDatabase* world = GetWorldDatabase();
  const int32_t index = officer->GetIndex();
  for (const CastlePair& pair : kCastlePairs) {
    if (pair.officer != index || world == nullptr) continue;
    const bushou* source = world->GetBushou(pair.source);
    if (source == nullptr) return nullptr;
    const daimyou* clan = source->GetClan();
    if (IsRetainer(source) && clan != nullptr) return CastleOf(GetOwnerObject(clan));
    return CastleOf(source);
  }
  return result;
}

int32_t CollectKin(vlib::ptr_list<kahou*>& out, const bushou* officer, int32_t keep_family, int32_t whole_clan,
                   const daimyou* object) {
  out.clear();
  vlib::ptr_list<kahou*> collected;
  const bool objectValid = IsValidPtr(object);
  if (objectValid) {
    CollectHeaderList5Members(GetOwnerObject(object), collected);
  } else if (whole_clan != 0) {
    ForEachClanOfficer(officer != nullptr ? officer->GetClan() : nullptr, [&](bushou* member) {
      if (IsRetainer(member)) CollectHeaderList5Members(member, collected);
    });
  } else if (officer != nullptr) {
    CollectHeaderList5Members(GetClanLord(officer), collected);
  }
  for (auto* n = collected.begin(); n != nullptr; n = n->next) {
    kahou* record = vlib::ptr_list<kahou*>::value(n);
    if (record->IsStateBit5() != 0) continue;
    if (keep_family == 0 && officer != nullptr && officer->treasures.contains(record)) continue;
    out.push_back(record);
  }
  return static_cast<int32_t>(out.size());
}

void CollectIdleMembers(vlib::ptr_list<bushou*>& out, const gundan* record, int32_t all) {
  out.clear();
  if (record == nullptr) return;
  const daimyou* clan = record->clan;
  ForEachClanOfficer(clan, [&](bushou* member) {
    if (member == clan->lord) return;
    if (all != 0 || !IsAway(member)) out.push_back(member);
  });
}

int32_t CollectMembersRelatedTo(const gundan* record, vlib::ptr_list<bushou*>* out, int32_t kin_only) {
  if (record == nullptr) return 0;
  const daimyou* clan = record->clan;
  const bushou* leader = GetLinkedLeader(record);
  bool found = false;
  ForEachClanOfficer(clan, [&](bushou* member) {
    if (found || member->IsFemale() || !IsRetainer(member) || Link(member, 1) != nullptr) return;
    if (kin_only != 0 && member != clan->lord && !IsKin(member, leader, 0, 0)) return;
    found = Take(out, member);
  });
  return found ? 1 : CountOf(out);
}

int32_t CollectMembersOfAge(const gundan* record, const bushou* other, vlib::ptr_list<bushou*>* out,
                            int32_t restricted, int32_t mode) {
  if (!IsValidPtr(record)) return 0;
  const bool otherValid = IsValidPtr(other);
  if (otherValid && other->IsFemale()) return 0;
  const daimyou* clan = record->clan;
  if (clan == nullptr) return 0;
  std::vector<bushou*> candidates;
  auto listed = [&](const bushou* o) { return std::find(candidates.begin(), candidates.end(), o) != candidates.end(); };
  for (auto* n = clan->child_list.begin(); n != nullptr; n = n->next) {
    bushou* child = vlib::ptr_list<bushou*>::value(n);
    if (IsValidPtr(child)) candidates.push_back(child);
  }
  ForEachClanOfficer(clan, [&](bushou* member) {
    if (IsRetainer(member) && member->IsFemale() && Link(member, 1) == nullptr && !listed(member)) {
      candidates.push_back(member);
    }
  });
  if (const CWorldDatabase* world = GetWorldDatabase()) {
    for (auto* n = world->unlinkedFemaleList.begin(); n != nullptr; n = n->next) {
      bushou* woman = vlib::ptr_list<bushou*>::value(n);
      if (woman == nullptr || !IsHime(woman) || !woman->IsFemale() || Link(woman, 1) != nullptr) continue;
      const bushou* second = Link(woman, 2);
      const bushou* third = Link(woman, 3);
      const bool tied = (second != nullptr && IsRetainer(second) && second->GetClan() == clan) ||
                        (third != nullptr && third->GetClan() == clan);
      if (tied && !listed(woman)) candidates.push_back(woman);
    }
  }
  const bushou* leader = GetLinkedLeader(record);
  const int32_t minimumAge = GetScriptParam(kMemberAgeParam);
  for (bushou* candidate : candidates) {
    if (otherValid && !MatchesOfficer(other, candidate)) continue;
    bool eligible = false;
    if (mode == 0) {
      eligible = restricted == 0 || (otherValid && IsClanLord(other)) || IsKin(candidate, leader, 0, 0);
    } else {
      const bool kind = IsKin(candidate, leader, 0, 0) || IsHime(candidate) ||
                        (IsRetainer(candidate) && candidate->location.Kind() == ObjectRefKindId::Castle);
      eligible = kind && !IsClanLord(candidate) && !IsCorpsLeader(candidate);
    }
    if (eligible && GetAge(candidate) >= minimumAge && Take(out, candidate)) return 1;
  }
  return CountOf(out);
}
