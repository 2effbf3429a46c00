#include "game/data/records/officer_posts.h"

#include "game/base/random.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_pair_score.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/record_values.h"
#include "game/data/records/unit.h"

namespace {

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

// The district a district head officer stands for; null for any other.
province* OwnDistrict(const bushou* officer) {
  const int32_t index = officer->GetIndex();
  if (index < bushou::kHeadOfficerFirst || index >= bushou::kHeadOfficerEnd) return nullptr;
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetProvince(index - bushou::kHeadOfficerFirst) : nullptr;
}

template <class F>
void ForEachFief(const bushou* officer, F f) {
  for (auto* n = officer->fief_list.begin(); n != nullptr; n = n->next) {
    if (!f(vlib::ptr_list<province*>::value(n))) return;
  }
}

bool IsHomeArea(const province* district) { return district != nullptr && district->IsHomeAreaProvince(); }

}  // namespace

int32_t GetShokubun(const bushou* officer, int32_t alt) {
  if (!Valid(officer)) return 5;
  if (const province* own = OwnDistrict(officer); IsValidPtr(own)) {
    if (own->HasCastle()) return 2;
    return IsValidPtr(own->home_castle) && IsLordCorpsSeat(own->home_castle) ? 4 : 3;
  }
  if (!officer->fief_list.empty()) {
    if (IsClanLord(officer)) return 0;
    if (IsCorpsLeader(officer)) return 1;
    const daimyou* clan = officer->GetClan();
    if (clan != nullptr && clan->lord == officer) return 0;
    int32_t postClass = 3;
    ForEachFief(officer, [&](const province* fief) {
      if (IsHomeArea(fief)) {
        postClass = 4;
        return false;
      }
      if (fief != nullptr && fief->HasCastle()) {
        postClass = 2;
        return false;
      }
      return true;
    });
    return postClass;
  }
  const castle* c = officer->GetCastle();
  if (c == nullptr) return 5;
  for (auto* n = c->area_provinces.begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (district == nullptr || district->left_behind != officer) continue;
    if (IsHomeCastle(c)) return alt != 0 ? 7 : 4;
    return alt != 0 ? 6 : 3;
  }
  return 5;
}

province* GetPostProvince(const bushou* officer, int32_t* kind) {
  int32_t unused = 0;
  int32_t& k = kind != nullptr ? *kind : unused;
  if (officer == nullptr || officer->fief_list.empty()) {
    k = 4;
    return nullptr;
  }
  province* first = vlib::ptr_list<province*>::value(officer->fief_list.begin());
  if (IsClanLord(officer)) {
    k = 0;
    return first;
  }
  province* found = nullptr;
  ForEachFief(officer, [&](province* fief) {
    if (IsHomeArea(fief)) {
      k = 3;
      found = fief;
      return false;
    }
    if (fief != nullptr && fief->HasCastle()) {
      k = 1;
      found = fief;
      return false;
    }
    return true;
  });
  if (found != nullptr) return found;
  k = 2;
  return first;
}

int32_t CountFiefs(const bushou* officer, int32_t all) {
  if (officer == nullptr) return 0;
  if (all != 0) return static_cast<int32_t>(officer->fief_list.size());
  int32_t count = 0;
  ForEachFief(officer, [&](const province* fief) {
    count += IsHomeArea(fief) ? 0 : 1;
    return true;
  });
  return count;
}

void CollectFiefs(const bushou* officer, vlib::ptr_list<province*>& out, int32_t all, int32_t main_only) {
  out.clear();
  if (!Valid(officer)) return;
  if (province* own = OwnDistrict(officer)) {
    if (all != 0 || !IsHomeArea(own)) out.push_back(own);
    return;
  }
  if (all == 0 && main_only != 0) {
    if (province* main = officer->GetMainFief()) out.push_back(main);
    return;
  }
  ForEachFief(officer, [&](province* fief) {
    if (all != 0 || !IsHomeArea(fief) || (fief != nullptr && fief->HasCastle())) out.push_back(fief);
    return true;
  });
}

int32_t CountCollectedFiefs(const bushou* officer, int32_t all) {
  vlib::ptr_list<province*> fiefs;
  CollectFiefs(officer, fiefs, all, 0);
  return static_cast<int32_t>(fiefs.size());
}

int32_t GetMaxTroops(const tribe* group) {
  if (!IsValidPtr(group)) return 0;
  const castle* home = group->home != nullptr ? group->home->controlling_castle : nullptr;
  const daimyou* owner = home != nullptr ? home->GetOwnerClan() : nullptr;
  return GetTribeBaseSoldiers(group) + GetPolicyEffect(owner, 107, nullptr);
}

int32_t SumFiefSoldiers(const bushou* officer, int32_t available_only, const vlib::ptr_list<province*>* provinces,
                        castle* area) {
  if (!Valid(officer)) return 0;
  if (const tribe* group = officer->GetTribe(); IsValidPtr(group)) {
    return available_only != 0 ? GetTribeSoldiers(*group) : GetMaxTroops(group);
  }
  vlib::ptr_list<province*> own;
  if (provinces == nullptr) {
    officer->CollectProvinces(own, 1, area);
    provinces = &own;
  }
  int32_t soldiers = 0;
  for (auto* n = provinces->begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (!IsValidPtr(district)) continue;
    if (available_only == 0) {
      soldiers += CalcSoldiers(district, -1, 0);
    } else if (!IsValidPtr(district->assigned_unit)) {
      // Soldiers that marched out in a live unit are not at home.
      soldiers += GetSoldiers(district);
    }
  }
  return soldiers;
}

int32_t GetCloseness(const bushou* a, const bushou* b) {
  if (!Valid(a) || !Valid(b) || IsOfficerCategory1or3(a) || IsOfficerCategory1or3(b)) return 0;
  const int32_t score = CalcOfficerPairScore(a, b);
  if (score < GetScriptParam(170)) return 0;
  if (score < GetScriptParam(169)) return 1;
  return 2;
}

int32_t GetAssignmentBonus(const bushou* officer, int32_t ability) {
  if (officer == nullptr || ability != officer->specialty || officer->status != 7) return 0;
  const daimyou* clan = officer->GetClan();
  if (!IsValidPtr(clan) || clan->lord == officer) return 0;
  if (clan->assignment_bonus != 0) return clan->assignment_bonus;
  const gundan* corps = officer->corps.Get();
  if (corps == nullptr || corps->leader == officer) return 0;
  if (corps->assignment_bonus != 0) return corps->assignment_bonus;
  const castle* c = officer->GetCastle();
  if (c == nullptr || IsCastleLord(officer)) return 0;
  return c->assignment_bonus;
}

int32_t GetSplitSideByCastle(const bushou* officer, int32_t k) {
  if (!Valid(officer)) return -1;
  const int32_t group = officer->GetIndexGroup();
  if (group == 1 || group == 9) {
    const castle* c = officer->GetCastle();
    if (!IsValidPtr(c)) return -1;
    return static_cast<uint32_t>(k) < 13 ? static_cast<int32_t>((c->mark_bits >> (2 * k)) & 3u) : 0;
  }
  return GetHistoricalAttribute(officer, k);
}

int32_t GetEffectiveSplitSide(const bushou* officer, int32_t k) {
  const int32_t own = GetHistoricalAttribute(officer, k);
  if (own >= 1 && own <= 3) return own;
  if (officer != nullptr && IsFemale(officer)) {
    const daimyou* clan = officer->GetClan();
    auto sameClan = [clan](const bushou* relative) { return Valid(relative) && relative->GetClan() == clan; };
    if (sameClan(officer->spouse)) return GetSplitSideByCastle(officer->spouse, k);
    if (sameClan(officer->father)) return GetSplitSideByCastle(officer->father, k);
    if (sameClan(officer->adoptive_father)) return GetSplitSideByCastle(officer->adoptive_father, k);
  }
  return GetSplitSideByCastle(officer, k);
}

void PlaceAtCastle(bushou* officer, int32_t status, castle* target) {
  if (officer == nullptr || target == nullptr) return;
  officer->status = static_cast<uint8_t>(status);
  if (status == 7) {
    target->AddOfficer(0, officer);
    officer->corps.Set(target->corps.Get());
    officer->PostLoad();
  } else if (status == 3) {
    target->AddOfficer(1, officer);
    officer->corps.Clear();
    officer->PostLoad();
  }
  officer->location.SetCastle(target);
}

int32_t CollectOfficers(const castle* target, vlib::ptr_list<bushou*>* out, int32_t exclude_player,
                        int32_t all_placed) {
  if (!IsValidPtr(target)) return 0;
  const bushou* player = exclude_player != 0 ? GetPlayerBushou() : nullptr;
  int32_t count = 0;
  auto visit = [&](bushou* officer) {
    if (exclude_player != 0 && officer == player) return;
    if (out != nullptr) out->push_back(officer);
    ++count;
  };
  if (all_placed != 0) {
    ForEachPlacedOfficer(target, 0, visit);
  } else {
    for (auto* n = target->staff[0].begin(); n != nullptr; n = n->next) visit(vlib::ptr_list<bushou*>::value(n));
  }
  return count;
}

district_action* PickKumigashiraAction(const bushou* officer) {
  if (!Valid(officer) || officer->status != 7 || !IsValidPtr(officer->GetClan())) return nullptr;
  if (!IsValidPtr(GetMibunRecord(officer)) || GetMibunRank(officer, 0, -1) != 0) return nullptr;
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return nullptr;
  int32_t abilities[4];
  for (int32_t i = 0; i < 4; ++i) abilities[i] = GetAbility(officer, i, 0);
  // A bound byte of 255 leaves that side open.
  auto admits = [&abilities](const district_action* action) {
    for (int32_t i = 0; i < 4; ++i) {
      const uint8_t low = action->bytes_a[i];
      const uint8_t high = action->bytes_b[i];
      if (low != 255 && abilities[i] < low) return false;
      if (high != 255 && abilities[i] > high) return false;
    }
    return true;
  };
  district_action* candidates[district_action::kCapacity];
  int32_t count = 0;
  for (district_action* action : world->district_action_table) {
    if (action != nullptr && action->scope == 3 && admits(action)) candidates[count++] = action;
  }
  if (count == 0) return nullptr;
  const play_data* play = world->play_data;
  const uint32_t seed = play != nullptr ? play->randomBase + static_cast<uint32_t>(officer->GetIndex()) +
                                              static_cast<uint32_t>(play->dayCount)
                                        : static_cast<uint32_t>(officer->GetIndex());
  return candidates[RandomFromSeed(count, seed)];
}

int32_t CountFiefHolders(const daimyou* clan) {
  if (!IsValidPtr(clan)) return 0;
  int32_t count = 0;
  ForEachClanOfficer(clan, [&](const bushou* officer) {
    if (officer != clan->lord && officer->GetMainFief() != nullptr) ++count;
  });
  return count;
}
