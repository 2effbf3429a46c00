#include "game/rules/castle_commands.h"

#include <algorithm>
#include <iterator>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/world_access.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_collections.h"
#include "game/rules/record_accessors.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/trait_effects.h"
#include "game/rules/value_formulas.h"
#include "game/system/message_tables.h"
#include "game/system/text_format.h"

namespace {

constexpr int32_t kMsgNotOrganised = 28319;
constexpr int32_t kMsgOwnCastle = 28564;
constexpr int32_t kMsgNotClanCastle = 28212;
constexpr int32_t kMsgNotLedCorps = 28860;
constexpr int32_t kMsgWorkUnderWay = 27811;
constexpr int32_t kMsgSeatOccupied = 28174;
constexpr int32_t kMsgNoOpenProvinceA = 28542;
constexpr int32_t kMsgNoCandidateA = 28510;
constexpr int32_t kMsgNoOpenProvinceB = 28509;
constexpr int32_t kMsgNoCandidateB = 28567;

constexpr int32_t kMessageBytes = kCommandMessageSize * static_cast<int32_t>(sizeof(char16_t));

bool Refuse(char16_t* message, int32_t id) {
  if (message != nullptr) {
    const FormatArg none[1] = {FormatArg::Int(0)};
    FormatTextChecked(message, kMessageBytes, GetMsgText(static_cast<uint32_t>(id)), none, 0);
  }
  return false;
}

// The clan's organisation has not begun: the message names policy 0.
bool RefuseUnorganised(char16_t* message) {
  if (message != nullptr) {
    const CWorldDatabase* world = GetWorldDatabase();
    const seisaku* first = world != nullptr ? world->GetSeisaku(0) : nullptr;
    const FormatArg name[1] = {FormatArg::Text(first != nullptr ? first->GetName() : u"")};
    FormatTextChecked(message, kMessageBytes, GetMsgText(kMsgNotOrganised), name, 1);
  }
  return false;
}

// Work is under way there (a record holds the district).
bool IsBusy(const province* p) { return p->assigned_unit != nullptr; }

bool IsMarchingCastleLord(const bushou* officer) {
  return IsCastleLord(officer) && IsValidPtr(officer->location.GetUnit());
}

template <typename Test>
bool AnyOf(const vlib::ptr_list<province*>& list, Test test) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    if (p != nullptr && test(p)) return true;
  }
  return false;
}

// A district of the castle's area with no castle of its own, free of work
// and occupation, whose holder may be moved (holderRule: 0 anyone but a
// marching castle lord, 1 nobody or a castle lord at home).
bool IsOpenProvince(const castle* target, const province* p, int32_t holderRule) {
  if (p->home_castle != target || p->HasCastle() || IsBusy(p) || HasClanClaim(p)) return false;
  const bushou* holder = p->holder;
  if (holderRule == 0) return holder == nullptr || !IsMarchingCastleLord(holder);
  return holder == nullptr || (IsCastleLord(holder) && !IsMarchingCastleLord(holder));
}

// The first steps both castle menu entries share.
bool PassesCommonChecks(const castle* target, char16_t* message) {
  if (GetFiefRuleLevel(GetPlayerLordClan()) == 0) return RefuseUnorganised(message);
  if (IsPlayerCastleLord(target)) return Refuse(message, kMsgOwnCastle);
  if (!IsPlayerCastle(target)) return Refuse(message, kMsgNotClanCastle);
  if (!IsPlayerCorpsCastle(target)) return Refuse(message, kMsgNotLedCorps);
  if (AnyOf(target->area_provinces, IsBusy)) return Refuse(message, kMsgWorkUnderWay);
  const CWorldDatabase* world = GetWorldDatabase();
  const province* seat = world != nullptr ? world->GetProvince(target->province_index) : nullptr;
  if (seat != nullptr && HasClanClaim(seat)) return Refuse(message, kMsgSeatOccupied);
  return true;
}

bool HasFreeOwnProvince(const castle* target) {
  return AnyOf(target->controlled_provinces, [](const province* p) { return !IsBusy(p); });
}

bool IsEngaged(const unit* army) { return IsValidPtr(army->group.Get()); }

// Calls test on every live enemy of the army's engagement until it holds.
template <typename Test>
bool AnyEnemyInEngagement(const unit* army, Test test) {
  const kind35* engagement = army->group.Get();
  if (!IsValidPtr(engagement)) return false;
  const daimyou* own = GetCommandClanOf(army);
  for (const auto& side : engagement->sides) {
    for (const WeakRef<unit>& ref : side) {
      const unit* other = ref.Get();
      if (other == nullptr || other == army || !IsValidUnit(other)) continue;
      if (AreAtWar(GetCommandClanOf(other), own) && test(other)) return true;
    }
  }
  return false;
}

bool IsLedByLordOrLeader(const unit* army) {
  for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
    const bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (IsCorpsLeader(officer) || IsClanLord(officer)) return true;
  }
  return false;
}

// The display groups of the old provinces, each in the order its castles
// are listed.
constexpr int32_t kGroupA[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int32_t kGroupB[] = {8, 9, 10, 11, 12, 13, 14, 15, 25};
constexpr int32_t kGroupC[] = {16, 17};
constexpr int32_t kGroupD[] = {19, 20, 21, 22, 23, 18, 31};
constexpr int32_t kGroupE[] = {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 24};
constexpr int32_t kGroupF[] = {26, 27, 28, 29, 30, 32, 33};
constexpr int32_t kGroupG[] = {58, 59, 60, 61, 45};
constexpr int32_t kGroupH[] = {62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
constexpr int32_t kGroupI[] = {44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};

// The fixed set of old provinces, in the order their castles are listed.
constexpr int32_t kFixedAreaKuni[] = {35, 38, 39, 40, 42};

struct DisplayGroup {
  const int32_t* first;
  const int32_t* last;
};
constexpr DisplayGroup kGroups[] = {
    {std::begin(kGroupA), std::end(kGroupA)}, {std::begin(kGroupB), std::end(kGroupB)},
    {std::begin(kGroupC), std::end(kGroupC)}, {std::begin(kGroupD), std::end(kGroupD)},
    {std::begin(kGroupE), std::end(kGroupE)}, {std::begin(kGroupF), std::end(kGroupF)},
    {std::begin(kGroupG), std::end(kGroupG)}, {std::begin(kGroupH), std::end(kGroupH)},
    {std::begin(kGroupI), std::end(kGroupI)},
};

// The eleven regions of the old provinces, finer than the display groups
// (the first three share group A): each one's name text and its display
// group's name text.
struct FixedRegion {
  int32_t text;
  int32_t group_text;
};
constexpr FixedRegion kFixedRegions[11] = {
    {27209, 27209}, {27276, 27209}, {27277, 27209}, {27210, 27210}, {27211, 27211}, {27212, 27212},
    {27213, 27213}, {27214, 27214}, {27215, 27215}, {27216, 27216}, {27217, 27217},
};
// The region of each old province 0-71.
constexpr int8_t kRegionOfKuni[72] = {
    0, 1, 1, 1, 1, 1, 2, 2,                                  // 0-7
    3, 3, 3, 3, 3, 3, 3, 3,                                  // 8-15
    5, 5, 4, 4, 4, 4, 4, 4,                                  // 16-23
    7, 3, 6, 6, 6, 6, 6, 4,                                  // 24-31
    6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,                      // 32-43
    8, 9, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,                // 44-57
    9, 9, 9, 9,                                              // 58-61
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10,                  // 62-71
};

// The display group of an old province; null above 71.
const DisplayGroup* GroupOf(int32_t kuniIndex) {
  for (const DisplayGroup& group : kGroups) {
    for (const int32_t* k = group.first; k != group.last; ++k) {
      if (*k == kuniIndex) return &group;
    }
  }
  return nullptr;
}

const kuni* ValidKuniOf(const castle* target) {
  const kuni* k = IsValidCastle(target) ? GetKuni(target) : nullptr;
  return IsValidPtr(k) ? k : nullptr;
}

const castle* BaseCastle() {
  const play_data* data = CurrentPlayData();
  return data != nullptr && IsValidCastle(data->player_castle) ? data->player_castle : nullptr;
}

}  // namespace

bool CanUseCommandA(const castle* target, char16_t* message) {
  if (!PassesCommonChecks(target, message)) return false;
  if (target->lord != nullptr &&
      !AnyOf(target->area_provinces, [target](const province* p) { return IsOpenProvince(target, p, 0); })) {
    return Refuse(message, kMsgNoOpenProvinceA);
  }
  if (const gundan* led = GetPlayerLedCorps()) {
    if (led->castle_list.empty()) return Refuse(message, kMsgNoCandidateA);
    const bushou* player = GetPlayerBushou();
    int32_t candidates = 0;
    int32_t openProvinces = 0;
    for (auto* n = led->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* other = vlib::ptr_list<castle*>::value(n);
      if (other == nullptr || other == target || other->lord == player) continue;
      if (HasFiefCandidate(other)) ++candidates;
      for (auto* a = target->area_provinces.begin(); a != nullptr; a = a->next) {
        const province* p = vlib::ptr_list<province*>::value(a);
        if (p == nullptr || p->home_castle != p->controlling_castle || IsBusy(p) || p->HasCastle()) continue;
        const bushou* holder = p->holder;
        if (holder == nullptr || (IsCastleLord(holder) && !IsMarchingCastleLord(holder))) ++openProvinces;
      }
    }
    if (candidates == 0 && openProvinces == 0) return Refuse(message, kMsgNoCandidateA);
  }
  return HasFreeOwnProvince(target) ? true : Refuse(message, kMsgNoOpenProvinceA);
}

bool CanUseCommandB(const castle* target, char16_t* message) {
  if (!PassesCommonChecks(target, message)) return false;
  if (target->lord != nullptr &&
      !AnyOf(target->area_provinces, [target](const province* p) { return IsOpenProvince(target, p, 1); })) {
    return Refuse(message, kMsgNoOpenProvinceB);
  }
  if (const gundan* led = GetPlayerLedCorps()) {
    bool candidate = false;
    for (auto* n = led->castle_list.begin(); n != nullptr && !candidate; n = n->next) {
      const castle* other = vlib::ptr_list<castle*>::value(n);
      candidate = other != nullptr && other != target && HasFiefCandidate(other);
    }
    if (!candidate) return Refuse(message, kMsgNoCandidateB);
  }
  return HasFreeOwnProvince(target) ? true : Refuse(message, kMsgWorkUnderWay);
}

bool CanUseCorpsCommand(char16_t* message) {
  if (GetPlayerLedCorps() == nullptr) return false;
  if (GetFiefRuleLevel(GetPlayerLordClan()) > 0) return true;
  return RefuseUnorganised(message);
}

bool TestSituation(const unit* army, int32_t condition) {
  if (!IsValidUnit(army)) return false;
  switch (condition) {
    case 1:
      return IsEngaged(army) && AnyEnemyInEngagement(army, [](const unit* enemy) { return IsPincered(enemy); });
    case 15: {
      const province* district = army->current_province != nullptr ? army->current_province : army->previous_province;
      const castle* ruling = district != nullptr ? district->controlling_castle : nullptr;
      return (ruling != nullptr ? ruling->GetOwnerClan() : nullptr) == GetOwnerClan(army);
    }
    case 31: {
      float point[4] = {};
      return WorldMap().GridToWorld(army->cell[0], army->cell[1], point) &&
             WorldMap().SampleBelowReference(point[0], point[2]);
    }
    case 41:
      return true;
    case 53:
      return IsEngaged(army) && AnyEnemyInEngagement(army, IsLedByLordOrLeader);
    default:
      return false;
  }
}

void CollectBaseRegionCastles(vlib::ptr_list<castle*>& list) {
  list.clear();
  const kuni* home = ValidKuniOf(BaseCastle());
  const DisplayGroup* group = home != nullptr ? GroupOf(home->id) : nullptr;
  const CWorldDatabase* world = GetWorldDatabase();
  if (group == nullptr || world == nullptr) return;
  for (const int32_t* k = group->first; k != group->last; ++k) {
    const kuni* member = world->GetKuni(*k);
    if (!IsValidPtr(member)) continue;
    for (auto* n = member->castles.begin(); n != nullptr; n = n->next) list.push_back(vlib::ptr_list<castle*>::value(n));
  }
}

void CollectFixedAreaCastles(vlib::ptr_list<castle*>& list) {
  list.clear();
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (const int32_t k : kFixedAreaKuni) {
    const kuni* member = world->GetKuni(k);
    if (!IsValidPtr(member)) continue;
    for (auto* n = member->castles.begin(); n != nullptr; n = n->next) list.push_back(vlib::ptr_list<castle*>::value(n));
  }
}

int32_t GetRegion(const castle* target) {
  const kuni* own = ValidKuniOf(target);
  return own != nullptr && own->id >= 0 && own->id < 72 ? kRegionOfKuni[own->id] : -2;
}

const char16_t* GetRegionText(const castle* target) {
  const int32_t r = GetRegion(target);
  return r >= 0 ? GetMsgText(static_cast<uint32_t>(kFixedRegions[r].text)) : u"";
}

const char16_t* GetRegionGroupText(const castle* target) {
  const int32_t r = GetRegion(target);
  return r >= 0 ? GetMsgText(static_cast<uint32_t>(kFixedRegions[r].group_text)) : u"";
}

bool IsInBaseRegion(const castle* target) {
  const kuni* base = ValidKuniOf(BaseCastle());
  const kuni* own = ValidKuniOf(target);
  if (base == nullptr || own == nullptr) return false;
  const DisplayGroup* group = GroupOf(base->id);
  return group != nullptr && group == GroupOf(own->id);
}

bool IsInSpecialKuniSet(const castle* target) {
  const kuni* own = ValidKuniOf(target);
  if (own == nullptr) return false;
  return std::find(std::begin(kFixedAreaKuni), std::end(kFixedAreaKuni), own->id) != std::end(kFixedAreaKuni);
}

bool IsBaseRegionUnified() {
  const daimyou* clan = GetPlayerLordClan();
  if (clan == nullptr) return false;
  vlib::ptr_list<castle*> region;
  CollectBaseRegionCastles(region);
  for (auto* n = region.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (!IsValidCastle(c) || c->GetOwnerClan() != clan) return false;
  }
  return true;
}

bool HasTraitEffect70(const castle* target) {
  if (!IsValidCastle(target)) return false;
  ObjectRef ref;
  ref.SetCastle(const_cast<castle*>(target));
  return GetRefTraitEffect(ref, 70, 0) > 0;
}

bool HasAiListEntry(const castle* target) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || target == nullptr) return false;
  for (int32_t k = 0; k < unit::kCapacity; ++k) {
    const unit* army = world->GetUnit(k);
    if (IsValidPtr(army) && GetPurpose(army) == 1 && GetTargetCastle(army) == target) return true;
  }
  return false;
}
