#include "game/rules/record_validity.h"

#include <algorithm>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/rule_bits.h"
#include "game/system/game_options.h"

namespace {

bool UnitFlag(const unit* u, int32_t bit) { return u != nullptr && TestWordBit(u->flags, bit); }

// The order slots from the bottom up to the current one (inclusive), in
// order; a cursor read from a damaged save is held inside the eight slots.
template <class Test>
bool AnyOrderUpToCursor(const unit* u, Test test) {
  if (u == nullptr) return false;
  const RoutePlan& orders = u->route_plan;
  const int32_t cursor = std::clamp(orders.count, 0, 7);
  for (int32_t i = 0; i <= cursor; ++i) {
    if (test(orders.steps[i])) return true;
  }
  return false;
}

template <class List>
bool ListHolds(const List& list, const void* value) {
  for (auto* node = list.begin(); node != nullptr; node = node->next) {
    if (node->value == value) return true;
  }
  return false;
}

}  // namespace

bool IsTutorialShown(const play_data& p, int32_t id) { return TestSetBit(TutorialBits(p), id, 81); }

bool TestCategoryBit(const play_data& p, int32_t n) {
  return static_cast<uint32_t>(n) < 32 && TestWordBit(p.announced_categories, n);
}

bool TestSet88(const play_data& p, int32_t n) { return TestSetBit(BitSet88(p), n, 88); }
bool TestSet100(const play_data& p, int32_t n) { return TestSetBit(BitSet100(p), n, 100); }
bool IsFoundedFlagSet(const play_data& p) { return FoundedFlag(p) != 0; }

bool HasUserName(const play_data& p, int32_t i) { return static_cast<uint32_t>(i) < 200 && p.name_table3[i][0] != 0; }

int32_t GetValueA(const play_data& p) { return static_cast<int32_t>(p.randomBase); }

bool FlagBit0(const unit* u) { return UnitFlag(u, 0); }
bool FlagBit2(const unit* u) { return UnitFlag(u, 2); }
bool FlagBit3(const unit* u) { return UnitFlag(u, 3); }
bool FlagBit4(const unit* u) { return UnitFlag(u, 4); }
bool FlagBit6(const unit* u) { return UnitFlag(u, 6); }
bool FlagBit12(const unit* u) { return UnitFlag(u, 12); }

bool IsActive(const unit* u) { return IsValidPtr(u); }

bool ArmyFlagBit6(const unit* u) { return u != nullptr && TestWordBit(u->state_flags, 6); }

bool IsSupportArmy(const unit* u) {
  return u != nullptr && u->owner.IsAlive() && UnitLeaderOverride(*u) != nullptr;
}

bool HasOrderUpToCursor(const unit* u, int32_t type) {
  return AnyOrderUpToCursor(u, [type](const RoutePlan::Step& order) { return order.flag == type; });
}

bool HasOrder(const unit* u, int32_t type, const ObjectRef& target) {
  return AnyOrderUpToCursor(
      u, [type, &target](const RoutePlan::Step& order) { return order.flag == type && order.target == target; });
}

int32_t GetCurrentOrderType(const unit* u) {
  if (u == nullptr) return 255;
  const RoutePlan& orders = u->route_plan;
  return orders.steps[std::clamp(orders.count, 0, 7)].flag;
}

int32_t SetGoalRef(unit* u, const ObjectRef& ref) {
  if (u != nullptr) u->SetTarget(ref);
  return ref.kind;
}

void SetWayList(unit* u, const UnitWayList& list) {
  if (u == nullptr || &u->stored_list == &list) return;
  // Read the districts before the unit's own list is emptied.
  std::vector<const void*> districts;
  for (auto* node = list.begin(); node != nullptr; node = node->next) districts.push_back(node->value);
  u->stored_list.Release();
  for (const void* district : districts) u->stored_list.push_back(district);
}

bool WayListContains(const UnitWayList& list, const void* x) { return ListHolds(list, x); }

bool AnyUnitHasPurposeTarget(int32_t purpose, const ObjectRef& target) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (auto* node = world->unitList.begin(); node != nullptr; node = node->next) {
    const unit* u = vlib::ptr_list<unit*>::value(node);
    if (IsValidPtr(u) && UnitPurpose(*u) == purpose && u->target == target) return true;
  }
  return false;
}

bool HasOfficer(const unit* u, const bushou* officer) { return u != nullptr && ListHolds(u->officers, officer); }
bool HasOfficer(const castle* c, const bushou* officer) { return c != nullptr && ListHolds(c->staff[0], officer); }

bool TestTraitKindFlag(uint32_t flagWord, int32_t t) {
  return static_cast<uint32_t>(t) < 8 && TestWordBit(flagWord, t + 2);
}

bool TestTraitScopeFlag(uint32_t flagWord, int32_t t) {
  return static_cast<uint32_t>(t) < 20 && TestWordBit(flagWord, t);
}

bool FavoursFacility(const tendency* record, int32_t facilityType) {
  static constexpr int32_t kTypes[10] = {0, 1, 5, 8, 14, 17, 18, 19, 37, 38};
  if (record == nullptr) return false;
  // The tendency's 16-bit facility bit set.
  const auto bits = static_cast<uint16_t>(record->value);
  for (int32_t bit = 0; bit < 10; ++bit) {
    if (kTypes[bit] == facilityType) return TestWordBit(bits, bit);
  }
  return false;
}

bool TestFlags4(uint16_t flagWord, int32_t t) { return static_cast<uint32_t>(t) < 4 && TestWordBit(flagWord, t); }

bool HasKindByte(int32_t a, uint8_t kindByte0, uint8_t kindByte1) { return a == kindByte0 || a == kindByte1; }

bool IsKind1Or6(int32_t k) { return k == 1 || k == 6; }

bool HasObjectInTriple(const void* const (&objects)[3], const void* p) {
  return objects[0] == p || objects[1] == p || objects[2] == p;
}

bool TestOption1() { return SystemData::GetInstance().GetRuleSwitch(1) != 0; }
bool TestOption2() { return SystemData::GetInstance().GetRuleSwitch(2) != 0; }
bool TestOption3() { return SystemData::GetInstance().GetRuleSwitch(3) != 0; }

bool HasNoSecondObject(const kind21* proposal) { return proposal != nullptr && proposal->corps.object == nullptr; }

bool IsRendezvousSet(const unit* u) {
  return u != nullptr && IsValidPtr(u->battle_group.district) && !u->battle_group.units.empty();
}

bool IsBattleInStates6To15() {
  if (!WorldBattle().StateExists()) return false;
  const int32_t state = WorldBattle().FieldStateNumber();
  return state == 6 || (state >= 12 && state <= 15);
}

bool IsKind12(const ObjectRef& ref) { return ref.Kind() == ObjectRefKindId::Proposal; }

bool IsProposal200s(const ObjectRef& ref) {
  if (!IsKind12(ref)) return false;
  const auto* proposal = static_cast<const kind21*>(ref.GetPointer());
  if (proposal == nullptr) return false;
  const int32_t type = ProposalTypeNumber(*proposal);
  return type >= 200 && type <= 299;
}
