#include "game/data/records/unit.h"

#include <algorithm>

#include "game/base/temp_string_ring.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/records/rules_fields.h"
#include "game/system/message_tables.h"
#include "game/system/text_format.h"
#include "platform/core/not_built_yet.h"

void RoutePlan::Reset(void* newOwner) {
  owner = newOwner;
  for (Step& step : steps) {
    step = Step();
    step.owner = newOwner;
  }
  steps[0].flag = 1;
  count = 0;
}

unit::unit() { Reset(); }

unit::~unit() {
  battle_group.units.clear();
  visited.clear();
  location.Clear();
  target.Clear();
}

int32_t unit::GetIndex() const { return IndexOf(this); }

const char16_t* unit::GetName() const {
  auto* first = officers.begin();
  if (first == nullptr) return EmptyName();
  const bushou* commander = vlib::ptr_list<bushou*>::value(first);
  char16_t* out = TempStringRing::GetInstance().NextWide();
  // The message text comes from a data file: the checked formatter stops at
  // a conversion that does not take the one name.
  const FormatArg arg = FormatArg::Text(commander != nullptr ? commander->GetName() : u"");
  FormatTextChecked(out, TempStringRing::kWideChars * static_cast<int32_t>(sizeof(char16_t)), GetMsgText(kNameMessage),
                    &arg, 1);
  return out;
}

void unit::Reset() {
  owner.Clear();
  actor_value = 0;
  byte_a = byte_b = 0;
  date.Clear();
  location.Clear();
  officers.clear();
  cell[0] = cell[1] = -1;
  target_cell[0] = target_cell[1] = -1;
  route_plan.Reset(this);
  value_c = 0;
  flags = 0;
  stored_list.Release();
  current_province = previous_province = nullptr;
  target.Clear();
  queued_targets.clear();
  list_d.clear();
  battle_group.owner = this;
  battle_group.district = nullptr;
  battle_group.units.clear();
  battle_group.corps = nullptr;
  value_e = -1;
  reference.Clear();
  date2.Clear();
  province2 = nullptr;
  unit2 = nullptr;
  visited.clear();
  link = nullptr;
  progress = 0;
  link_figures[0] = link_figures[1] = 0;
  std::fill(std::begin(zero_block), std::end(zero_block), 0u);
  value_f = -1;
  list_g.clear();
  counters[0] = counters[1] = 0;
  two_bytes[0] = two_bytes[1] = 0;
  state_flags = 0;
  map_marker = nullptr;
  base_cell[0] = base_cell[1] = -1;
  value_h = -1;
  value_i = 0;
  group.Clear();
  for (DatedSlot& slot : dated_slots) slot = DatedSlot();
  value_j = 0;
  serial = 0;
  save_serial = 0;
  value_k = 0;
  two_values[0] = two_values[1] = -1;
  group_cache_on = 0;
  std::fill(std::begin(group_cache), std::end(group_cache), uint8_t{255});
  trait_effect_cache = -1;
  road_from = road_toward = nullptr;
  road_distance = road_marker = 0;
  place_before = nullptr;
  byte_flags = 0;
  supply_flags = 0;
  road_size = 1;
  direction[0] = direction[1] = 0;
}

void unit::SetCurrentProvince(province* next) {
  previous_province = IsValidPtr(current_province) ? current_province : next;
  current_province = next;
}

gundan* unit::GetOwnerCorps() const { return owner.Get(); }

kind35* unit::GetEngagement() const { return group.Get(); }

castle* unit::GetLocationCastle() const {
  return location.kind == static_cast<int32_t>(ObjectRefKindId::Castle) ? location.GetCastle() : nullptr;
}

void unit::MoveToCastle(castle* target) {
  // Off the unit list of the castle it stood at first, so that a unit
  // stationed again at the same castle is listed there once.
  if (castle* before = GetLocationCastle()) before->RemoveWeakEntry(this);
  location.SetCastle(target);
  if (target != nullptr) target->AddPlacedObject(this);
}

void unit::SetTarget(const ObjectRef& value) {
  target = value;
  flags &= ~((1u << 5) | (1u << 10) | (1u << 11));
}

void SetPlaced(unit* u, int32_t placed) {
  if (u == nullptr) return;
  if (placed != 0) {
    u->flags |= unit::kPlacedFlag;
  } else {
    u->flags &= ~unit::kPlacedFlag;
  }
}

bool unit::IsDeployed() const { return (flags & kPlacedFlag) != 0 && UnitTroops(*this) != 0; }

void unit::FixUpVersion(int32_t) { NOT_BUILT_YET("data/unit::FixUpVersion"); }
