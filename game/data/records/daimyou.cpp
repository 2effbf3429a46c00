#include "game/data/records/daimyou.h"

#include <algorithm>

#include "game/base/save_versions.h"
#include "game/base/temp_string_ring.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_names.h"
#include "game/data/records/record_streams.h"
#include "game/system/game_options.h"
#include "game/system/message_tables.h"
#include "game/system/text_format.h"
#include "platform/core/not_built_yet.h"

namespace {

constexpr uint32_t kClanNameBase = 14435;
constexpr uint32_t kLordClanMessage = 26099;

// The clan's name from the lord's name or family name. The message text
// comes from a data file: the checked formatter stops at a conversion that
// does not take the one name.
const char16_t* FormatClanName(char16_t* out, const char16_t* name) {
  const FormatArg arg = FormatArg::Text(name);
  FormatTextChecked(out, TempStringRing::kWideChars * static_cast<int32_t>(sizeof(char16_t)),
                    GetMsgText(kLordClanMessage), &arg, 1);
  return out;
}

}  // namespace

daimyou::daimyou() { ResetConstructed(); }

daimyou::~daimyou() = default;

int32_t daimyou::GetIndex() const { return IndexOf(this); }

bool daimyou::IsValid() const { return lord != nullptr && !IsValidDate(end_date); }

const char16_t* daimyou::GetName() const {
  if (name_id >= 0 && name_id <= 253) return GetListText(kClanNameBase, name_id);
  if (lord == nullptr) return EmptyName();
  char16_t* out = TempStringRing::GetInstance().NextWide();
  if ((lord->flags & (uint64_t{1} << 33)) != 0) {
    if (lord->GetIndex() == 567) return GetListText(kClanNameBase, 23);
    return FormatClanName(out, lord->GetName());
  }
  return FormatClanName(out, GetFamilyName(lord));
}

void daimyou::Reset() {
  corps_list.clear();
  corps_count = 0;
  child_list.clear();
  second_objects.clear();
  MarkListsStale();
  hime_list.clear();
  army_entries.clear();
  cached_castles.clear();
  cached_castle_count = 0;
  ruled_kuni_list.clear();
  ruled_kuni_cached = 0;
  lord_list.clear();
  lord_count = 0;
  date0.Clear();
  date1.Clear();
  date2.Clear();
  end_date.Clear();
  date4.Clear();
  date5.Clear();
  date6.Clear();
  date7.Clear();
  date8.Clear();
  highest_castle_date.Clear();
  planning_date.Clear();
  last_update.Clear();
  home_castle = nullptr;
  founder = nullptr;
  std::fill(std::begin(policy_effect), std::end(policy_effect), int16_t{0});
  labour_bonus = 0;
  horse_values[0] = horse_values[1] = horse_stock = 0;
  musket_values[0] = musket_values[1] = musket_stock = 0;
  std::fill(std::begin(settlement_bonus), std::end(settlement_bonus), int16_t{0});
  record_limit = record_limit_input = 0;
  durability_bonus = facility17_bonus = facility37_38_bonus = work_bonus = 0;
  std::fill(std::begin(facility_effect_bonus), std::end(facility_effect_bonus), int16_t{0});
  work_counter = 0;
  std::fill(std::begin(ones), std::end(ones), 1);
  member_list.clear();
  members_dirty = 1;
  assignment_bonus = 0;
  home_area_bonus = 0;
  kumigashira_modifier = 0;
  // The remaining value blocks.
  b1 = b3 = 0;
  d1 = d2 = 0;
  clan_flags = 0;
  policy_points = 0;
  strength_floor_exempt = w5 = w9 = highest_castle_count = 0;
  prestige = 0;
  std::fill(std::begin(policy_state), std::end(policy_state), uint8_t{0});
  std::fill(std::begin(policy_levels), std::end(policy_levels), uint8_t{0});
  std::fill(std::begin(settlement_counts), std::end(settlement_counts), uint8_t{0});
  days_since_start = 0;
  value16 = 0;
  value_byte = 0;
}

void daimyou::ResetFully() {
  Reset();
  number = -1;
  lord = nullptr;
  name_id = -1;
  family_id = -1;
  crest_id = 0;
  ClearReferences();
}

void daimyou::ResetConstructed() {
  Reset();
  number = -1;
  family_id = -1;
  ClearReferences();
  name_id = -1;
  lord = nullptr;
  crest_id = crest_colour = w2 = -1;
  level_cap_enabled = 0;
  policy = nullptr;
  command_range_lord = command_range_retainer = food_arg = 0;
}

void daimyou::ClearReferences() {
  link1 = nullptr;
  castle_link1 = castle_link2 = nullptr;
  officer_link1 = reserved_officer = nullptr;
  std::fill(std::begin(priority_force), std::end(priority_force), nullptr);
  std::fill(std::begin(priority_region), std::end(priority_region), nullptr);
  std::fill(std::begin(priority_state), std::end(priority_state), nullptr);
  std::fill(std::begin(priority_castle), std::end(priority_castle), nullptr);
  std::fill(std::begin(priority_exclusion), std::end(priority_exclusion), nullptr);
  std::fill(std::begin(friendly_force), std::end(friendly_force), nullptr);
  std::fill(std::begin(unfriendly_force), std::end(unfriendly_force), nullptr);
  std::fill(std::begin(treasures), std::end(treasures), nullptr);
  watched_object = nullptr;
  focus_castle = nullptr;
}

gundan* daimyou::GetFirstCorps() const {
  // Only the first entry counts: a stale main corps is no corps, even when
  // a later one is alive.
  return corps_list.empty() ? nullptr : corps_list.front().Get();
}

// ---- Stream ----

bool daimyou::Serialize(SaveArchive& archive) {
  const int32_t version = archive.GetVersion();
  stream::Value(archive, name_id);
  stream::GundanWeakRefList(archive, corps_list);
  stream::BushouPtrList(archive, child_list);
  stream::BushouPtrList(archive, hime_list);
  if (version < save_version::kLegacyFieldsDropped) {
    std::list<WeakRef<ninmu>> dropped;
    stream::NinmuWeakRefList(archive, dropped);
    stream::NinmuWeakRefList(archive, dropped);
  }
  stream::BushouPtr(archive, lord);
  stream::Value(archive, b1);
  stream::Value(archive, d1);
  stream::DaimyouPtr(archive, link1);
  stream::Value(archive, crest_id);
  stream::Value(archive, crest_colour);
  stream::CastlePtr(archive, castle_link1);
  stream::Value(archive, clan_flags);
  if (archive.IsReading() && version < save_version::kClanFlag13) clan_flags &= static_cast<uint16_t>(~(1u << 13));
  stream::Value(archive, w2);
  stream::Value(archive, level_cap_enabled);
  if (version < save_version::kLegacyFieldsDropped) {
    stream::Skip<int16_t>(archive);
    stream::Skip<int16_t>(archive);
  }
  stream::SeisakuPtr(archive, policy);
  stream::CastlePtr(archive, home_castle);
  stream::Value(archive, command_range_lord);
  stream::Value(archive, command_range_retainer);
  stream::Value(archive, food_arg);
  if (archive.IsFixedData()) return archive.ErrorCount() == 0;

  stream::Value(archive, d2);
  if (version < save_version::kLegacyFieldsDropped) stream::Skip<uint8_t>(archive);
  stream::Date(archive, date2);
  stream::Date(archive, end_date);
  stream::Date(archive, date1);
  stream::BushouPtr(archive, officer_link1);
  if (version < save_version::kLegacyFieldsDropped) stream::Skip<uint8_t>(archive);
  if (version < save_version::kClanOldByteDropped) stream::Skip<uint8_t>(archive);
  stream::Values(archive, policy_state);
  stream::Values(archive, policy_levels);
  stream::Value(archive, prestige);
  stream::Value(archive, policy_points);
  stream::Value(archive, strength_floor_exempt);
  for (daimyou*& clan : priority_force) stream::DaimyouPtr(archive, clan);
  for (region*& object : priority_region) stream::RegionPtr(archive, object);
  for (kuni*& target : priority_state) stream::KuniPtr(archive, target);
  stream::CastlePtr3(archive, priority_castle);
  stream::CastlePtr3(archive, priority_exclusion);
  stream::DaimyouPtr5(archive, friendly_force);
  stream::DaimyouPtr5(archive, unfriendly_force);
  stream::Date(archive, date0);
  stream::Value(archive, w5);
  stream::Date(archive, date4);
  stream::Date(archive, date5);
  stream::Date(archive, date6);
  stream::Date(archive, date7);
  stream::CastlePtr(archive, castle_link2);
  if (version < save_version::kLegacyFieldsDropped) stream::Skip<int16_t>(archive);
  stream::Value(archive, b3);
  stream::BushouPtr(archive, reserved_officer);
  stream::Date(archive, date8);
  stream::Value(archive, w9);
  if (version >= save_version::kClanShortFrom && version <= save_version::kClanShortUntil) {
    stream::Skip<int16_t>(archive);
    stream::Skip<uint8_t>(archive);
  }
  if (version >= save_version::kClanTreasures) {
    for (kahou*& treasure : treasures) stream::Kind10Ptr(archive, treasure);
  } else if (archive.IsReading()) {
    std::fill(std::begin(treasures), std::end(treasures), nullptr);
  }
  if (version >= save_version::kClanDate9) {
    stream::Date(archive, highest_castle_date);
    stream::Value(archive, highest_castle_count);
  } else if (archive.IsReading()) {
    highest_castle_date.Clear();
    highest_castle_count = 0;
  }
  return archive.ErrorCount() == 0;
}

// ---- Lists ----

void daimyou::MarkListsStale() {
  other_clans.clear();
  other_clans_stale = 1;
}

void daimyou::RemoveFromOtherClanLists() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* other = vlib::ptr_list<daimyou*>::value(n);
    if (other != nullptr && other != this && !other->other_clans.empty()) other->other_clans.remove(this);
  }
}

void daimyou::RefreshCorpsReach() {
  for (const WeakRef<gundan>& entry : corps_list) {
    if (gundan* corps = entry.Get()) corps->RefreshReach();
  }
}

const vlib::ptr_list<daimyou*>& daimyou::GetRelatedClans() {
  for (auto* n = other_clans.begin(); n != nullptr && other_clans_stale == 0; n = n->next) {
    if (!IsValidPtr(vlib::ptr_list<daimyou*>::value(n))) other_clans_stale = 1;
  }
  if (other_clans_stale != 0) RebuildNeighbourClans(this);
  return other_clans;
}

void daimyou::AddCorps(gundan* corps) {
  for (const WeakRef<gundan>& ref : corps_list) {
    if (ref.Get() == corps && corps != nullptr) return;
  }
  WeakRef<gundan> ref;
  ref.Set(corps);
  corps_list.push_back(ref);
  ruled_kuni_list.clear();
  ruled_kuni_cached = 0;
}

void daimyou::RemoveCorps(gundan* corps) {
  bool live = false;
  for (const WeakRef<gundan>& ref : corps_list) {
    if (corps != nullptr && ref.Get() == corps) live = true;
  }
  if (!live) return;
  // Stale entries of other corps stay: only the entries of this one go.
  corps_list.remove_if([corps](const WeakRef<gundan>& ref) { return ref.object == corps; });
  cached_castles.clear();
  cached_castle_count = 0;
}

int32_t daimyou::CountSettlement(int32_t kind) {
  for (int32_t i = 0; i < 6; ++i) {
    if (kCountedSettlements[i] != kind) continue;
    if (settlement_counts[i] < 255) ++settlement_counts[i];
    return i;
  }
  return -1;
}

// ---- Setters ----

void daimyou::SetNameId(int32_t id) {
  if (IsValid()) name_id = static_cast<int16_t>(id);
}

void daimyou::SetCrest(int32_t id) {
  if (IsValid()) crest_id = static_cast<int16_t>(id);
}

void daimyou::SetValue(int32_t value) {
  if (static_cast<uint32_t>(value) <= 65535) value16 = static_cast<uint16_t>(value);
}

void daimyou::SetFlag7(int32_t value) {
  clan_flags = static_cast<uint16_t>(value != 0 ? (clan_flags | 0x80u) : (clan_flags & ~0x80u));
}

void daimyou::SetPolicyState(seisaku* target, int32_t state) {
  if (!IsValidPtr(target)) return;
  const int32_t policyIndex = target->GetIndex();
  if (static_cast<uint32_t>(policyIndex) >= kPolicies) return;
  if (state < 0 || state > 5 || state == 3) return;
  policy_state[policyIndex] = static_cast<uint8_t>(state);
}

void daimyou::SetPolicyStateRaw(int32_t policyIndex, int32_t state) {
  if (static_cast<uint32_t>(policyIndex) < kPolicies && static_cast<uint32_t>(state) <= 5) {
    policy_state[policyIndex] = static_cast<uint8_t>(state);
  }
}

void daimyou::SetPolicyLevel(int32_t policyIndex, int32_t level) {
  if (static_cast<uint32_t>(policyIndex) < kPolicies && static_cast<uint32_t>(level) <= 4) {
    policy_levels[policyIndex] = static_cast<uint8_t>(level);
  }
}

void daimyou::SetWatchedObject(CWorldObject* object) {
  CWorldDatabase* world = GetWorldDatabase();
  const bool playerClan = world != nullptr && world->play_data != nullptr && world->play_data->player_clan == this;
  if (playerClan && !IsValidPtr(object)) RemoveClanMarker();
  watched_object = object;
}

void daimyou::SetAiClanSlot(int32_t slot, daimyou* clan) {
  if (static_cast<uint32_t>(slot) < 3 && clan != this) priority_force[slot] = clan;
}
void daimyou::SetAiObjectSlot(int32_t slot, region* object) {
  if (static_cast<uint32_t>(slot) < 3) priority_region[slot] = object;
}
void daimyou::SetAiTargetSlot(int32_t slot, kuni* target) {
  if (static_cast<uint32_t>(slot) < 15) priority_state[slot] = target;
}
void daimyou::SetAiCastleSlot(int32_t slot, castle* target) {
  if (static_cast<uint32_t>(slot) < 3) priority_castle[slot] = target;
}
void daimyou::SetAiSupportSlot(int32_t slot, castle* target) {
  if (static_cast<uint32_t>(slot) < 3) priority_exclusion[slot] = target;
}
void daimyou::SetAiAllySlot(int32_t slot, daimyou* clan) {
  if (static_cast<uint32_t>(slot) < 5 && clan != this) friendly_force[slot] = clan;
}
void daimyou::SetAiEnemySlot(int32_t slot, daimyou* clan) {
  if (static_cast<uint32_t>(slot) < 5 && clan != this) unfriendly_force[slot] = clan;
}

void daimyou::SetLord(bushou* officer) {
  lord = officer;
  lord_list.clear();
  if (IsValidPtr(officer)) lord_list.push_back(officer);
  RefreshLordCount();
}

void daimyou::SetDaysSinceStart(const GameDate& date) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return;
  const GameDate& start = world->play_data->start_date;
  days_since_start = ((date.year - start.year) * 12 + (date.month - start.month)) * 30 + (date.day - start.day);
}

// ---- Services of the rules ----

void daimyou::FixUpOldSave(int32_t version) {
  if (!IsValid() || version >= save_version::kClanFlag13) return;
  NOT_BUILT_YET("data/daimyou::CheckPetitionUnlock");
}

void daimyou::RemoveClanMarker() { NOT_BUILT_YET("data/daimyou::RemoveClanMarker"); }

// ---- Refreshes ----

void daimyou::RecalcPolicyEffects() {
  if (!IsValid()) return;
  for (int32_t e = 0; e < kPolicyEffects; ++e) {
    policy_effect[e] = static_cast<int16_t>(std::clamp(SumPolicyEffect(e), -32768, 32767));
  }
}

int32_t daimyou::CountSettlements(int32_t kind, int32_t limit) const {
  if (!IsValid() || static_cast<uint32_t>(kind) > 99) return 0;
  int32_t count = 0;
  for (const WeakRef<gundan>& ref : corps_list) {
    const gundan* corps = ref.Get();
    if (corps == nullptr) continue;
    for (auto* c = corps->castle_list.begin(); c != nullptr; c = c->next) {
      const castle* held = vlib::ptr_list<castle*>::value(c);
      if (held == nullptr) continue;
      for (auto* p = held->controlled_provinces.begin(); p != nullptr; p = p->next) {
        const province* district = vlib::ptr_list<province*>::value(p);
        if (district == nullptr) continue;
        for (int32_t slot = 0; slot < province::kSlots; ++slot) {
          if (district->GetSlotSettlementIndex(slot) != kind || district->GetSlotLevel(slot) != 10) continue;
          ++count;
          if (limit > 0 && count >= limit) return count;
        }
      }
    }
  }
  return count;
}

void daimyou::RecountSettlements() {
  if (!IsValid()) return;
  for (int32_t i = 0; i < 6; ++i) {
    settlement_counts[i] = static_cast<uint8_t>(std::clamp(CountSettlements(kCountedSettlements[i], -1), 0, 255));
  }
}

void daimyou::Refresh() {
  if (IsValid()) ValidateAttackTargets(0);
}

void daimyou::RecomputePolicyEffects(seisaku* target) {
  if (!IsValid() || !IsValidPtr(target)) return;
  const int32_t index = target->GetIndex();
  const int32_t level = static_cast<uint32_t>(index) < kPolicies ? policy_levels[index] : 0;
  if (level < 0 || level > 4) return;
  for (int32_t slot = 0; slot < 4; ++slot) {
    const int32_t effect = target->levels[level].effect[slot];
    if (effect < 0 || effect > 499 || !TestPolicySlot(slot)) continue;
    const int32_t value = SumPolicyEffect(effect);
    if (effect <= 133) policy_effect[effect] = static_cast<int16_t>(std::clamp(value, -32768, 32767));
  }
}

void daimyou::ClearCastleCaches() {
  for (const WeakRef<gundan>& ref : corps_list) {
    const gundan* corps = ref.Get();
    if (corps == nullptr) continue;
    for (auto* c = corps->castle_list.begin(); c != nullptr; c = c->next) {
      if (castle* held = vlib::ptr_list<castle*>::value(c)) held->ClearCachedValues();
    }
  }
}

void daimyou::ResetProvinceCaches() {
  for (const WeakRef<gundan>& ref : corps_list) {
    const gundan* corps = ref.Get();
    if (corps == nullptr) continue;
    for (auto* c = corps->castle_list.begin(); c != nullptr; c = c->next) {
      if (castle* held = vlib::ptr_list<castle*>::value(c)) held->ResetProvinceCaches();
    }
  }
}

void daimyou::Erase() {
  gundan* main = GetFirstCorps();
  ResetFully();
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr) world->RemoveClan(this);
  if (main == nullptr) return;
  for (auto* n = main->castle_list.begin(); n != nullptr; n = n->next) {
    castle* held = vlib::ptr_list<castle*>::value(n);
    if (held == nullptr) continue;
    const int16_t district = held->province_index;
    held->Reset();
    held->province_index = district;
    // The castle goes back to its old province's castle list.
    const province* here = world != nullptr ? world->GetProvince(district) : nullptr;
    kuni* old = here != nullptr && world != nullptr ? world->GetKuni(here->old_province) : nullptr;
    if (old != nullptr) {
      old->RemoveCastle(held);
      old->castles.push_back(held);
    }
    if (world != nullptr) world->RemoveCastle(held);
    held->Reset();
    held->province_index = district;
  }
  main->castle_list.clear();
  main->Reset();
  if (world != nullptr) world->corpsList.remove(main);
}

bool daimyou::TestPolicySlot(int32_t) const {
  NOT_BUILT_YET("data/daimyou::TestPolicySlot");
  return false;
}


void daimyou::RebuildMemberList() const {
  member_list.clear();
  ForEachClanOfficer(this, [this](bushou* officer) { member_list.push_back(officer); });
  members_dirty = 0;
}

void daimyou::EnsureMemberList() const {
  if (member_list.empty()) RebuildMemberList();
}

bushou* daimyou::GetFirstMember() const {
  EnsureMemberList();
  auto* first = member_list.begin();
  return first != nullptr ? vlib::ptr_list<bushou*>::value(first) : nullptr;
}

const vlib::ptr_list<bushou*>& daimyou::GetCheckedMemberList() const {
  for (auto* n = member_list.begin(); n != nullptr && members_dirty == 0; n = n->next) {
    if (!IsValidPtr(vlib::ptr_list<bushou*>::value(n))) members_dirty = 1;
  }
  if (members_dirty != 0) RebuildMemberList();
  return member_list;
}

void daimyou::Recompute(int32_t flag) {
  WorldRules().RefreshClan(this, flag != 0);
}
