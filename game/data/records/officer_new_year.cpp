#include "game/data/records/officer_new_year.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/base/object_ref.h"
#include "game/base/random.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_appearance.h"
#include "game/data/records/officer_children.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_status.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_stubs.h"
#include "game/system/game_options.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kOptionBirths = 8;
constexpr int32_t kOptionAges = 5;
constexpr int32_t kOptionKinOnTheirOwn = 71;
constexpr int32_t kParamBirthChance = 1007;
constexpr int32_t kParamMostDaughters = 1008;
constexpr int32_t kYoungestFather = 29;
constexpr int32_t kOldestFather = 59;
// This lord begets no daughter without a wife.
constexpr int32_t kLordNeedingAWife = 1448;
constexpr int32_t kComingOfAge = 14;
constexpr int32_t kTalentedAbility = 85;
constexpr int32_t kFallbackCastle = 39;
constexpr int32_t kTribeSlots = 4;
constexpr int32_t kUserMadeFirst = 5133;
constexpr int32_t kUserMadeLast = 6132;
constexpr int32_t kCategoryDaughter = 7;
constexpr int32_t kCategoryKinSon = 8;

constexpr int32_t kLogChildOfLord = 27;
constexpr int32_t kLogChildOfPlayer = 28;
constexpr int32_t kLogTalent = 29;
constexpr int32_t kLogNewOfficer = 30;
constexpr int32_t kSoundNewOfficers = 226;
constexpr int32_t kMessageNewOfficers = 20004;
constexpr int32_t kTalkNewOfficers = 66453;

template <class T>
std::vector<T> ToVector(const vlib::ptr_list<T>& list) {
  std::vector<T> out;
  for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<T>::value(n));
  return out;
}

bool Contains(const std::vector<bushou*>& list, const bushou* officer) {
  return std::find(list.begin(), list.end(), officer) != list.end();
}

int32_t ClanIndex(const daimyou* clan) { return clan != nullptr ? clan->GetIndex() : -1; }

bool SameClan(const daimyou* a, const daimyou* b) { return a != nullptr && b != nullptr && ClanIndex(a) == ClanIndex(b); }

int32_t CountDaughtersOf(CWorldDatabase& world, const bushou* lord) {
  int32_t k = 0;
  const CWorldDatabase::IndexRange range = CWorldDatabase::kOfficerCategories[kDaughterGroup];
  for (int32_t i = range.first; i < range.end; ++i) {
    const bushou* o = world.GetBushou(i);
    if (IsValidPtr(o) && o->father == lord) ++k;
  }
  return k;
}

bool HasAnyWife(const bushou* lord) {
  if (lord->spouse != nullptr) return true;
  for (const bushou* c : lord->concubines) {
    if (c != nullptr) return true;
  }
  return false;
}

bool OfFatheringAge(const bushou* lord) {
  const int32_t age = GetAge(lord);
  if (SystemData::GetInstance().GetCurrentOptions().Get(kOptionAges) == 2) return age >= kYoungestFather;
  return age >= kYoungestFather && age <= kOldestFather;
}

// Step 1: lords beget daughters while group 7 has room.
void BegetDaughters(CWorldDatabase& world, int32_t year, daimyou* player, std::vector<bushou*>& births) {
  for (daimyou* clan : ToVector(world.clanList)) {
    if (FindFreeOfficerSlot(kDaughterGroup) == nullptr) break;
    if (!IsValidPtr(clan) || !IsValidPtr(clan->lord)) continue;
    bushou* lord = clan->lord;
    const int32_t k = CountDaughtersOf(world, lord);
    const int32_t chance = GetScriptParam3(kParamBirthChance, k, IsValidPtr(lord->spouse) ? 1 : 0,
                                           static_cast<int32_t>(lord->concubines.size()));
    if (RandomFromKeys(100, 1, year, ClanIndex(clan), 0, 0) >= chance) continue;
    if (k >= GetScriptParam(kParamMostDaughters)) continue;
    if (!SameClan(clan, player) && year % 3 != lord->GetIndex() % 3) continue;
    if (lord->GetIndexGroup() == kCategoryKinSon || lord->IsFemale()) continue;
    if (lord->GetIndex() == kLordNeedingAWife && !HasAnyWife(lord)) continue;
    if (!OfFatheringAge(lord)) continue;
    bushou* daughter = CreateChildOfficer(lord, kDaughterGroup, 0);
    if (daughter == nullptr) continue;
    JoinClanAsChild(daughter, clan);
    daughter->PostLoad();
    births.push_back(daughter);
  }
}

bool ServesAClan(const bushou* parent) {
  return IsValidPtr(parent) && parent->status == kStatusRetainer && IsValidPtr(parent->GetClan());
}

void SetStatusAt(bushou* officer, int32_t status, castle* at) {
  ObjectRef ref;
  ref.SetCastle(at);
  SetStatus(officer, status, &ref);
}

// A castle of the old province's list, after a keyed shuffle of the list.
castle* PickProvinceCastle(const kuni* home) {
  std::vector<castle*> list = ToVector(home->castles);
  const int32_t m = static_cast<int32_t>(list.size());
  if (m > 1) {
    const int32_t swaps = m * (m / 2);
    for (int32_t j = 0; j < swaps; ++j) {
      const int32_t s = home->GetIndex() + 2 * j;
      const int32_t a = RandomFromKeys(m, 1, s, 0, 0, 0);
      const int32_t b = RandomFromKeys(m, 1, s + 1, 0, 0, 0);
      std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(m - b - 1)]);
    }
  }
  return list.empty() ? nullptr : list.front();
}

// An appearing officer without a seat for him stays at a castle unattached.
void StayUnattached(CWorldDatabase& world, bushou* officer) {
  castle* own = officer->GetCastle();
  if (IsValidPtr(own)) {
    SetStatusAt(officer, kStatusRonin, own);
    return;
  }
  castle* candidate = officer->home_kuni != nullptr ? PickProvinceCastle(officer->home_kuni) : nullptr;
  if (!IsValidPtr(candidate)) candidate = world.GetCastle(kFallbackCastle);
  if (!IsValidPtr(candidate)) candidate = world.castleList.empty() ? nullptr : vlib::ptr_list<castle*>::value(world.castleList.begin());
  if (candidate != nullptr) SetStatusAt(officer, kStatusRonin, candidate);
}

int32_t NewOfficerLogKind(const bushou* officer, const daimyou* player, const play_data& play, bushou** second) {
  const bushou* lord = player->lord;
  bushou* parent = IsValidPtr(officer->adoptive_father) ? officer->adoptive_father : officer->father;
  if (lord != nullptr && (officer->adoptive_father == lord || (!IsValidPtr(officer->adoptive_father) && officer->father == lord))) {
    *second = player->lord;
    return kLogChildOfLord;
  }
  bushou* own = GetPlayerEntry(play);
  if (IsValidPtr(own) && (officer->adoptive_father == own || officer->father == own)) {
    *second = own;
    return kLogChildOfPlayer;
  }
  (void)parent;
  for (int32_t a = 0; a < 4; ++a) {
    if (GetAbility(officer, a, 0) >= kTalentedAbility) return kLogTalent;
  }
  return kLogNewOfficer;
}

struct Appearance {
  CWorldDatabase& world;
  play_data& play;
  daimyou* player;
  std::vector<bushou*> members;
  std::vector<bushou*> newOfficers;
};

// Step 3, sub-steps 6 to 8.
void Place(Appearance& run, bushou* officer) {
  daimyou* clan = officer->GetClan();
  if (!IsValidPtr(clan) || !clan->child_list.contains(officer)) return;
  castle* seat = IsValidPtr(clan->lord) ? clan->lord->GetCastle() : nullptr;
  if (!IsValidPtr(seat)) {
    StayUnattached(run.world, officer);
    return;
  }
  SetStatusAt(officer, kStatusRetainer, seat);
  officer->RefreshAfterJoin(1);
  if (!IsValidPtr(run.player) || !SameClan(officer->GetClan(), run.player)) return;
  bushou* second = nullptr;
  const int32_t kind = NewOfficerLogKind(officer, run.player, run.play, &second);
  MsgArgs args;
  args.objects[0] = officer;
  args.objects[1] = second;
  AddOfficerLogData(kind, args, officer, nullptr, nullptr);
  run.newOfficers.push_back(officer);
}

bool TakeParentsClan(Appearance& run, bushou* officer, bushou* parent) {
  if (!ServesAClan(parent)) return false;
  officer->corps = parent->corps;
  officer->PostLoad();
  daimyou* clan = parent->GetClan();
  if (!clan->child_list.contains(officer)) clan->child_list.push_back(officer);
  run.members.push_back(officer);
  return true;
}

tribe* ParentsTribe(const bushou* parent) {
  tribe* t = IsValidPtr(parent) ? parent->GetTribe() : nullptr;
  return IsValidPtr(t) ? t : nullptr;
}

void Appear(Appearance& run, bushou* officer) {
  if (IsValidPtr(officer->corps.Get())) {
    Place(run, officer);
    return;
  }
  tribe* byAdoption = ParentsTribe(officer->adoptive_father);
  tribe* byBirth = ParentsTribe(officer->father);
  tribe* group = byAdoption != nullptr ? byAdoption : byBirth;
  int32_t filled = 0;
  if (group != nullptr) {
    for (int32_t slot = 0; slot < kTribeSlots; ++slot) filled += IsValidPtr(group->GetMember(slot)) ? 1 : 0;
  }
  if (TakeParentsClan(run, officer, officer->adoptive_father) || TakeParentsClan(run, officer, officer->father)) {
    Place(run, officer);
    return;
  }
  const int32_t index = officer->GetIndex();
  const bool userMade = index >= kUserMadeFirst && index <= kUserMadeLast;
  if (group != nullptr && filled < kTribeSlots && !userMade) {
    SetStatus(officer, kStatusRetainer, nullptr);
    officer->location.SetTribe(group);
    officer->RefreshAfterJoin(1);
    for (bushou*& slot : group->members) {
      if (slot == nullptr) {
        slot = officer;
        break;
      }
    }
    return;
  }
  if (Contains(run.members, officer)) {
    Place(run, officer);
    return;
  }
  SetStatusAt(officer, kStatusRonin, officer->GetCastle());
}

void Report(Appearance& run, const std::vector<bushou*>& births, bool onTheirOwn, int32_t* notice) {
  int32_t extra = 0;
  bushou* own = GetPlayerEntry(run.play);
  if (onTheirOwn) {
    for (bushou* d : births) {
      daimyou* clan = IsValidPtr(own) ? own->GetClan() : nullptr;
      if (IsValidPtr(own) && clan != nullptr && clan->lord == own && d->GetClan() == clan) ++extra;
    }
    extra += CountComingOfAge();
  }
  const int32_t total = static_cast<int32_t>(run.newOfficers.size()) + extra;
  if (total != 0) {
    WorldApp().PlaySound(kSoundNewOfficers);
    bushou* speaker = ChooseReportingOfficer(own, run.newOfficers, nullptr);
    MsgArgs args;
    args.objects[0] = speaker;
    args.objects[1] = IsValidPtr(run.player) ? run.player->lord : nullptr;
    args.numbers[0] = total;
    WorldScreens().ShowTalk(speaker, MsgTagExpander::GetInstance().ExpandWithArgs(kMessageNewOfficers, args, 0),
                            kTalkNewOfficers);
    if (!run.newOfficers.empty()) WorldScreens().ShowNewOfficerReport(run.newOfficers);
    for (bushou* o : run.newOfficers) WorldScreens().QueueNewOfficerReport(o);
  }
  *notice = onTheirOwn && total == 0 ? 1 : 0;
}

bool DueThisYear(const bushou* officer, int32_t year) {
  return IsValidPtr(officer) && IsBornHime(officer) && officer->status == kStatusHime && officer->debut_year <= year;
}

void ComeOfAgeAndNote(bushou* officer, const daimyou* player, int32_t* notice) {
  ComeOfAge(officer, 1, *notice);
  if (SameClan(officer->GetClan(), player)) *notice = 0;
}

}  // namespace

void MakeUnattached(bushou* officer, daimyou* clan) {
  if (!IsValidPtr(officer)) return;
  if (clan != nullptr) {
    ObjectRef ref;
    ref.SetClan(clan);
    SetStatus(officer, kStatusHime, &ref);
    return;
  }
  if (IsBornHime(officer) || officer->GetIndexGroup() == kCategoryDaughter) {
    SetStatus(officer, kStatusHime, nullptr);
  } else {
    SetStatusAt(officer, kStatusRonin, officer->GetCastle());
  }
}

int32_t CountComingOfAge() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return 0;
  const int32_t year = world->play_data->current_date.year;
  int32_t n = 0;
  for (bushou* o : ToVector(world->unlinkedFemaleList)) {
    if (!DueThisYear(o, year)) continue;
    const int32_t tie = o->GetPlayerTie();
    n += tie >= 1 && tie <= 3 ? 1 : 0;
  }
  return n;
}

void UpdateOfficersAtNewYear() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return;
  play_data& play = *world->play_data;
  const int32_t year = play.current_date.year;
  daimyou* player = GetPlayerRelated(play);
  const GameOptions& options = SystemData::GetInstance().GetCurrentOptions();
  const bool onTheirOwn = options.Get(kOptionKinOnTheirOwn) != 0;

  std::vector<bushou*> births;
  if (options.Get(kOptionBirths) == 1) BegetDaughters(*world, year, player, births);

  Appearance run{*world, play, player, {}, {}};
  for (daimyou* clan : ToVector(world->clanList)) {
    if (clan == nullptr) continue;
    for (bushou* o : ToVector(clan->child_list)) run.members.push_back(o);
  }

  for (int32_t i = 0; i < bushou::kCapacity; ++i) {
    bushou* q = world->GetBushou(i);
    if (!IsValidPtr(q) || q->status != kStatusChild || q->debut_year > year) continue;
    if (IsBornHime(q) || q->GetIndexGroup() == kCategoryDaughter) continue;
    Appear(run, q);
  }

  int32_t notice = 0;
  Report(run, births, onTheirOwn, &notice);

  for (bushou* d : births) {
    if (!HasFixedAge(d) && (year < d->birth_year || year - d->birth_year < kComingOfAge)) continue;
    const bool family = IsBornHime(d) || d->GetIndexGroup() == kCategoryDaughter;
    daimyou* clan = d->GetClan();
    if (!family || !IsValidPtr(d->corps.Get()) || !IsValidPtr(clan)) continue;
    MakeUnattached(d, clan);
    ComeOfAgeAndNote(d, player, &notice);
  }

  const std::vector<bushou*> family = ToVector(world->unlinkedFemaleList);
  if (onTheirOwn) {
    for (bushou* g : family) {
      if (DueThisYear(g, year)) ComeOfAgeAndNote(g, player, &notice);
    }
  } else if (IsValidPtr(player)) {
    std::vector<bushou*> candidates;
    for (const WeakRef<gundan>& ref : player->corps_list) {
      gundan* corps = ref.Get();
      if (corps == nullptr) continue;
      vlib::ptr_list<bushou*> found;
      CollectMarriageCandidates(corps, found, 0);
      for (bushou* c : ToVector(found)) candidates.push_back(c);
    }
    for (bushou* g : family) {
      if (!IsValidPtr(g) || !IsBornHime(g) || g->status != kStatusHime || GetAppearanceMark(g) == 0) continue;
      if (g->GetClan() != player || !Contains(candidates, g)) continue;
      ComeOfAge(g, 1, notice);
      notice = 0;
    }
  }

  for (int32_t i = 0; i < bushou::kCapacity; ++i) {
    bushou* o = world->GetBushou(i);
    if (IsValidPtr(o)) SetAppearanceMark(o, 0);
  }
}
