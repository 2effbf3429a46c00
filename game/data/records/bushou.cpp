#include "game/data/records/bushou.h"

#include <algorithm>
#include <atomic>

#include "game/base/save_versions.h"
#include "game/base/temp_string_ring.h"
#include "game/base/wide_format.h"
#include "game/data/database/face_table.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_streams.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/record_values.h"
#include "game/data/records/unit.h"
#include "game/system/game_options.h"
#include "game/system/message_tables.h"
#include "platform/core/not_built_yet.h"

namespace {

std::atomic<bool> g_editMode{false};

// The fixed officer who speaks and advises when no other can.
constexpr int32_t kAdviserIndex = 2794;

bool InRange(int16_t id, uint16_t low, uint16_t high) {
  const uint16_t u = static_cast<uint16_t>(id);
  return u >= low && u <= high;
}

}  // namespace

const LoyaltyRange kLoyaltyRanges[bushou::kLoyaltyEntries] = {
    {0, 20},   {-10, 0}, {-10, 0}, {0, 10},   {0, 10},  {-10, 10}, {-10, 0}, {0, 5},   {-10, 10},
    {-10, 0},  {-10, 20}, {-10, 0}, {-5, 0},  {-10, 0}, {-10, 10}, {-10, 10}, {0, 30}, {-5, 5},
    {0, 0},    {-10, 10}, {0, 5},   {0, 5},   {-10, 10}, {0, 5},   {0, 0},
};

void SetOfficerEditMode(bool on) { g_editMode.store(on); }
bool IsOfficerEditMode() { return g_editMode.load(); }

bushou::bushou() { Reset(); }

bushou::~bushou() = default;

void bushou::Cleanup() { std::vector<bushou*>().swap(concubines); }

int32_t bushou::GetIndex() const { return IndexOf(this); }

int32_t bushou::GetIndexGroup() const {
  const int32_t i = GetIndex();
  if (i < 0) return -1;
  if (i < 2305) return 0;
  if (i >= 2350 && i < 2400) return 1;
  if (i >= 2400 && i < 2780) return 2;
  if (i >= 2780 && i < 2980) return 5;
  if (i >= bushou::kHeadOfficerFirst && i < bushou::kHeadOfficerEnd) return 6;
  if (i >= 4863 && i < 5133) {
    const daimyou* clan = GetClan();
    const bool clanLord = clan != nullptr && clan->lord == this;
    return IsFemale() && !clanLord ? 7 : 8;
  }
  if (i >= 5133 && i < kCapacity) return 9;
  return -1;
}

bool bushou::IsValid() const {
  if (IsOfficerEditMode() && edit_mark > 0) {
    return InRange(family_name_id, 5039, 7038) && InRange(given_name_id, 5039, 7038);
  }
  const int32_t index = GetIndex();
  if (index < 0) return false;
  if (index < 2400) {
    if (birth_year < 0) return false;
    if (index >= 2350) return InRange(family_name_id, 4839, 5038) && InRange(given_name_id, 4839, 5038);
    return InRange(family_name_id, 0, 3331) && InRange(given_name_id, 0, 3331);
  }
  if (index < bushou::kHeadOfficerFirst) return InRange(family_name_id, 0, 3331) && InRange(given_name_id, 0, 3331);
  if (index < bushou::kHeadOfficerEnd) return InRange(family_name_id, 7039, 8923) && InRange(given_name_id, 7039, 8923);
  if (index >= 5133) return InRange(family_name_id, 5039, 7038) && InRange(given_name_id, 5039, 7038);
  return InRange(family_name_id, 0, 8923) && InRange(given_name_id, 0, 8923);
}

void bushou::Reset() {
  family_name_id = given_name_id = alt_family_name_id = alt_given_name_id = -1;
  family_group2 = -1;
  person_list1.clear();
  person_list2.clear();
  treasures.clear();
  fief_list.clear();
  followers.Release();
  current_unit = nullptr;
  father = adoptive_father = spouse = mother = nullptr;
  concubines.clear();
  corps.Clear();
  location.Clear();
  duty.Clear();
  family_group = -1;
  face_a = face_base = face_b = face_b2 = -1;
  birth_year = debut_year = death_year = 0;
  std::fill(std::begin(ability_base), std::end(ability_base), uint8_t{1});
  status_date.Clear();
  service_date.Clear();
  std::fill(std::begin(loyalty_block), std::end(loyalty_block), int8_t{0});
  std::fill(std::begin(loyalty_timers), std::end(loyalty_timers), uint8_t{0});
  status = 255;
  flags = 0;
  flags2 = 0;
  merit = 0;
  std::fill(std::begin(merit_last_year), std::end(merit_last_year), 0);
  std::fill(std::begin(merit_year), std::end(merit_year), 0);
  std::fill(std::begin(traits), std::end(traits), nullptr);
  std::fill(std::begin(trait_value), std::end(trait_value), int16_t{-1});
  specialty = 0;
  text = u"";
  // What no reset step names goes back to the constructed values.
  b1 = b2 = b3 = b4 = b5 = b6 = faith = origin = b9 = b10 = 0;
  home_kuni = nullptr;
  tactic = nullptr;
  compatibility = w3 = w6 = outlook = w8 = w9 = 0;
  std::fill(std::begin(ability_growth), std::end(ability_growth), int16_t{0});
  std::fill(std::begin(ability_bonus), std::end(ability_bonus), int16_t{0});
  std::fill(std::begin(ability_third), std::end(ability_third), int16_t{0});
  std::fill(std::begin(ability_experience), std::end(ability_experience), int16_t{0});
  assigned_province = nullptr;
  submission = nullptr;
  rank_value = 0;
  base_value = 0;
  personal_troops = 0;
  std::fill(std::begin(small_values), std::end(small_values), int16_t{0});
  std::fill(std::begin(linked_officers), std::end(linked_officers), nullptr);
  extra_flags = 0;
  edit_mark = group_number = 0;
  sort_key = -1;
  cached_loyalty_change = -1;
  cached_post_priority = -1;
  cached_reading.clear();
}

void bushou::LeaveDuty() {
  duty.Clear();
  flags &= ~(uint64_t{1} << 28);
}

void bushou::ResetTraitCounter(int32_t slot) {
  if (slot >= 0 && slot < 3) trait_value[slot] = -1;
}

// ---- Stream ----

bool bushou::Serialize(SaveArchive& archive) {
  const int32_t index = GetIndex();
  if (index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd) return archive.ErrorCount() == 0;
  const int32_t version = archive.GetVersion();

  if (version >= save_version::kOfficerNameIds) {
    stream::Value(archive, family_name_id);
    stream::Value(archive, given_name_id);
    stream::Value(archive, alt_family_name_id);
    stream::Value(archive, alt_given_name_id);
  } else {
    // Older streams carry 32-bit ids; only their low 16 bits are kept.
    int16_t* ids[4] = {&family_name_id, &given_name_id, &alt_family_name_id, &alt_given_name_id};
    for (int16_t* id : ids) {
      int32_t wide = *id;
      stream::Value(archive, wide);
      if (archive.IsReading()) *id = static_cast<int16_t>(wide);
    }
  }
  stream::Value(archive, family_group2);
  if (version < save_version::kOfficerTextDropped) {
    std::u16string dropped;
    archive.SerializeWString(dropped);
  }
  stream::BushouPtrList(archive, person_list1);
  stream::BushouPtrList(archive, person_list2);
  stream::Kind10PtrList(archive, treasures);
  stream::BushouPtr(archive, father);
  stream::BushouPtr(archive, adoptive_father);
  stream::BushouPtr(archive, spouse);
  stream::BushouPtrVector(archive, concubines);
  stream::GundanWeakRef(archive, corps);
  location.Serialize(archive);
  if (version < save_version::kOfficerDutyRefDropped) {
    WeakRef<ninmu> dropped;
    stream::NinmuWeakRef(archive, dropped);
  }
  stream::Value(archive, family_group);
  stream::Value(archive, face_a);
  stream::Value(archive, face_base);
  stream::Value(archive, face_b);
  stream::Value(archive, face_b2);
  stream::Value(archive, birth_year);
  stream::Value(archive, debut_year);
  stream::Value(archive, death_year);
  stream::Value(archive, status);
  stream::Value(archive, b1);
  stream::Value(archive, b2);
  stream::Value(archive, b3);
  stream::Value(archive, b4);
  stream::KuniPtr(archive, home_kuni);
  stream::Value(archive, merit);
  stream::Kind14Ptr(archive, tactic);
  stream::BushouPtr(archive, mother);
  stream::Date(archive, service_date);
  stream::Values(archive, ability_base);
  stream::Value(archive, compatibility);
  stream::Value(archive, w8);
  if (version < save_version::kOfficerTextDropped) {
    stream::Skip<uint8_t>(archive);
    stream::Skip<uint8_t>(archive);
    stream::Skip<uint8_t>(archive);
  }
  if (version < save_version::kOfficerBlockRework) {
    bushou* dropped = nullptr;
    stream::BushouPtr(archive, dropped);
  }
  stream::Value(archive, faith);
  stream::Value(archive, origin);
  stream::Value(archive, outlook);
  if (version < save_version::kOfficerShortDropped) stream::Skip<int16_t>(archive);
  stream::Value(archive, b9);
  stream::Value(archive, b10);
  if (version >= save_version::kOfficerTraits) {
    for (tokusei*& trait : traits) stream::TokuseiPtr(archive, trait);
  } else if (archive.IsReading()) {
    std::fill(std::begin(traits), std::end(traits), nullptr);
  }
  if (archive.IsFixedData()) return archive.ErrorCount() == 0;

  stream::Value(archive, w3);
  stream::Values(archive, ability_growth);
  stream::Values(archive, ability_bonus);
  stream::Values(archive, ability_third);
  stream::Value(archive, w6);
  stream::Date(archive, status_date);
  stream::Values(archive, loyalty_block);
  stream::Values(archive, loyalty_timers);
  if (archive.IsReading()) {
    uint8_t* blocks[2] = {reinterpret_cast<uint8_t*>(loyalty_block), loyalty_timers};
    for (uint8_t* block : blocks) {
      if (version < save_version::kOfficerBlock7And8) block[7] = block[8] = 0;
      if (version < save_version::kOfficerBlock5) block[5] = 0;
      if (version < save_version::kOfficerBlock19) block[19] = 0;
      if (version < save_version::kOfficerBlock18) block[7] = block[18] = block[20] = 0;
      if (version < save_version::kOfficerBlock21And23) block[20] = block[21] = block[23] = 0;
    }
    if (version < save_version::kOfficerBlock21And23) loyalty_block[7] = 0;
  }
  stream::Values(archive, ability_experience);
  stream::Values(archive, merit_last_year);
  stream::Values(archive, merit_year);
  if (version < save_version::kOfficerBlockRework) {
    GameDate dropped;
    stream::Date(archive, dropped);
  }
  stream::Value(archive, w9);
  stream::ProvincePtr(archive, assigned_province);
  duty.Serialize(archive);
  stream::Kind21Ptr(archive, submission);
  if (version >= save_version::kOfficerTraitValues) {
    stream::Values(archive, trait_value);
  } else if (archive.IsReading()) {
    std::fill(std::begin(trait_value), std::end(trait_value), int16_t{-1});
  }
  stream::Value(archive, flags);
  if (archive.IsReading()) {
    if (version < save_version::kOfficerFlags130) flags &= ~(uint64_t{1} << 28);
    if (version < save_version::kOfficerFlag33) flags &= ~(uint64_t{1} << 33);
    if (version < save_version::kOfficerFlag34) flags &= ~(uint64_t{1} << 34);
    if (version < save_version::kOfficerFlags26And27) flags &= ~((uint64_t{1} << 26) | (uint64_t{1} << 27));
  }
  stream::Value(archive, b5);
  stream::Value(archive, b6);
  stream::Value(archive, flags2);
  if (archive.IsReading()) {
    if (version < save_version::kOfficerFlags130) flags2 &= ~((1u << 12) | (1u << 13));
    if (version < save_version::kOfficerFlag2Bit16) flags2 &= ~(1u << 16);
    if (version < save_version::kOfficerFlag2Bit18) flags2 &= ~(1u << 18);
    if (version < save_version::kOfficerFlag2Bits19To21) flags2 &= ~((1u << 19) | (1u << 20) | (1u << 21));
    if (index == 2355) {
      if (version < save_version::kOfficerFlag2Bit18) flags2 |= 1u << 18;
      if (version < save_version::kOfficerFlag2Bits19To21) flags2 |= (1u << 19) | (1u << 20) | (1u << 21);
    }
  }
  return archive.ErrorCount() == 0;
}

// ---- Links ----

void bushou::AddFief(province* fief) {
  if (fief == nullptr) return;
  if (fief->HasCastle()) {
    fief_list.push_front(fief);
  } else {
    fief_list.push_back(fief);
  }
}

void bushou::AddConcubine(bushou* officer) {
  if (concubines.size() < 3) concubines.push_back(officer);
  if (province* fief = GetMainFief()) {
    if (castle* c = fief->controlling_castle) c->MarkChanged();
  }
}

void bushou::AddTreasure(kahou* treasure) {
  treasures.push_back(treasure);
  UpdateTreasureBonuses();
  if (province* fief = GetMainFief()) {
    if (castle* c = fief->controlling_castle) c->MarkChanged();
  }
}

void bushou::RemoveTreasure(kahou* treasure) {
  treasures.remove(treasure);
  UpdateTreasureBonuses();
  if (province* fief = GetMainFief()) {
    if (castle* c = fief->controlling_castle) c->MarkChanged();
  }
}

void bushou::AddToFirstPersonList(bushou* officer) {
  if (person_list1.size() < 3) person_list1.push_back(officer);
}

void bushou::AddToSecondPersonList(bushou* officer) {
  if (person_list2.size() < 3) person_list2.push_back(officer);
}

// ---- Setters ----

namespace {
// Name ids are tested as unsigned 16-bit values.
void SetNameId(int16_t& field, int32_t id, uint16_t last) {
  if (static_cast<uint16_t>(id) <= last) field = static_cast<int16_t>(id);
}
}  // namespace

void bushou::SetFamilyNameId(int32_t id) { SetNameId(family_name_id, id, 3331); }
void bushou::SetGivenNameId(int32_t id) { SetNameId(given_name_id, id, 3331); }
void bushou::SetAltFamilyNameId(int32_t id) { SetNameId(alt_family_name_id, id, 3331); }
void bushou::SetAltGivenNameId(int32_t id) { SetNameId(alt_given_name_id, id, 3331); }
void bushou::SetEditGivenNameId(int32_t id) { SetNameId(given_name_id, id, 8923); }

void bushou::SetAdoptiveFather(bushou* officer) {
  adoptive_father = officer;
  if (province* fief = GetMainFief()) {
    if (castle* c = fief->controlling_castle) c->MarkChanged();
  }
}

void bushou::SetCorps(gundan* target) {
  corps.Set(target);
  PostLoad();
}

void bushou::SetLocationCastle(castle* target) { location.SetCastle(target); }
void bushou::SetLocationUnit(unit* target) { location.SetUnit(target); }
void bushou::CopyLocation(const ObjectRef& other) { location = other; }

void bushou::SetLocationOrPost(ninmu* target) {
  if (target == nullptr) return;
  if (target->subtype == 0) {
    location.SetDuty(target);
  } else if (target->IsValid() && (target->subtype == 1 || target->subtype == 2)) {
    EndMission();
    duty.SetDuty(target);
  }
}

void bushou::SetPostClan(daimyou* clan) {
  if (!IsValidPtr(clan)) return;
  EndMission();
  duty.SetClan(clan);
}

void bushou::SetPostLordsOrder(LordsOrderSlot* slot) {
  if (slot == nullptr || slot->order_type > 49) return;
  EndMission();
  duty.SetLordsOrderSlot(slot);
}

void bushou::SetPostSpecial(CWorldObject* object) {
  if (object == nullptr) return;
  EndMission();
  duty.Clear();
  duty.kind = static_cast<int32_t>(ObjectRefKindId::WorldObject);
  duty.target.pointer = object;
}

void bushou::SetPostRelation(gaikou_relation* relation) {
  if (!IsValidPtr(relation)) return;
  EndMission();
  duty.SetRelation(relation);
}

void bushou::SetProposal(kind21* record) { submission = record; }

int32_t bushou::SetFaceA(int32_t face) {
  face_a = static_cast<int16_t>(FaceTable::GetFlaggedVariant(face));
  return face_a;
}
int32_t bushou::SetFaceAAlt(int32_t face) {
  face_base = static_cast<int16_t>(FaceTable::GetFlaggedVariant(face));
  return face_base;
}
int32_t bushou::SetFaceB(int32_t face) {
  face_b = static_cast<int16_t>(FaceTable::GetPlainVariant(face));
  return face_b;
}
int32_t bushou::SetFaceBAlt(int32_t face) {
  face_b2 = static_cast<int16_t>(FaceTable::GetPlainVariant(face));
  return face_b2;
}

void bushou::DeriveFaces() {
  if (!IsValid()) return;
  face_a = static_cast<int16_t>(FaceTable::GetFlaggedVariant(face_base));
  face_b = static_cast<int16_t>(FaceTable::GetPlainVariant(face_base));
}

void bushou::SetBirthYear(int32_t year) {
  if (IsValid() && GetIndexGroup() == 2) birth_year = static_cast<int16_t>(year);
}
void bushou::SetYear2(int32_t year) {
  if (IsValid() && GetIndexGroup() == 2) debut_year = static_cast<int16_t>(year);
}
void bushou::SetYear3(int32_t year) {
  if (IsValid() && GetIndexGroup() == 2) death_year = static_cast<int16_t>(year);
}

void bushou::SetExtraFlag15(int32_t value) {
  extra_flags = static_cast<uint16_t>(value != 0 ? (extra_flags | 0x8000u) : (extra_flags & 0x7FFFu));
}

void bushou::SetMerit(int32_t value) {
  if (static_cast<uint32_t>(value) <= 65535) merit = value;
}

void bushou::SetRankValue(int32_t value) { rank_value = static_cast<int16_t>(std::clamp(value, 0, 63)); }

void bushou::SetLoyaltyEntry(int32_t entry, int32_t value) {
  if (entry < 0 || entry >= kLoyaltyEntries) return;
  int32_t v = std::clamp<int32_t>(value, kLoyaltyRanges[entry].low, kLoyaltyRanges[entry].high);
  loyalty_block[entry] = static_cast<int8_t>(std::clamp(v, -10, 20));
}

void bushou::SetSecondBlockEntry(int32_t entry, int32_t value) {
  if (entry < 0 || entry >= kLoyaltyEntries) return;
  loyalty_timers[entry] = value < 0 ? 255 : static_cast<uint8_t>(std::min(value, 120));
}

void bushou::SetPersonalTroops(int32_t value) {
  if (static_cast<uint32_t>(value) <= 50000) personal_troops = static_cast<uint16_t>(value);
}

void bushou::SetTraitSlot(int32_t slot, tokusei* trait) {
  if (slot < 0 || slot >= 3) return;
  tokusei* value = IsValidPtr(trait) ? trait : nullptr;
  if (value != nullptr) {
    for (int32_t i = 0; i < 3; ++i) {
      if (i != slot && traits[i] == value) return;
    }
  }
  traits[slot] = value;
}

void bushou::SetSmallValue(int32_t slot, int32_t value) {
  if (static_cast<uint32_t>(slot) < 3 && static_cast<uint32_t>(value) < 256) {
    small_values[slot] = static_cast<int16_t>(value);
  }
}

void bushou::SetLinkedOfficer(int32_t slot, bushou* officer) {
  if (static_cast<uint32_t>(slot) >= 3 || !IsValidPtr(officer)) return;
  for (bushou* linked : linked_officers) {
    if (linked == officer) return;
  }
  linked_officers[slot] = officer;
}

namespace {
void SetBits(uint64_t& word, int32_t first, int32_t width, uint64_t value) {
  const uint64_t mask = ((uint64_t{1} << width) - 1) << first;
  word = (word & ~mask) | ((value << first) & mask);
}
}  // namespace

void bushou::SetFlag0(int32_t value) { SetBits(flags, 0, 1, static_cast<uint64_t>(value & 1)); }
void bushou::SetFlag29(int32_t value) { SetBits(flags, 29, 1, static_cast<uint64_t>(((value % 2) + 2) % 2)); }
void bushou::SetFlag30(int32_t value) { SetBits(flags, 30, 1, static_cast<uint64_t>(((value % 2) + 2) % 2)); }
void bushou::SetFlag34(int32_t value) { SetBits(flags, 34, 1, value != 0 ? 1 : 0); }
void bushou::SetFlagBits3to5(int32_t value) { SetBits(flags, 3, 3, static_cast<uint64_t>(value & 7)); }
void bushou::SetFlagBits11to13(int32_t value) {
  SetBits(flags, 11, 3, static_cast<uint64_t>(std::clamp(value, 0, 4)));
}
void bushou::SetFlagBits20to23(int32_t value) {
  SetBits(flags, 20, 4, static_cast<uint64_t>(std::clamp(value, 0, 10)));
}
void bushou::SetFlagBits24to25(int32_t value) { SetBits(flags, 24, 2, static_cast<uint64_t>(value & 3)); }

void bushou::SyncBaseToFlags() {
  if (!IsValid()) return;
  uint64_t base = base_value;
  if (base == 0) base = 1;
  if (base >= 16) base = 15;
  SetBits(flags, 15, 5, base);
}

void bushou::RefreshBase(int32_t mode) {
  if (!IsValid() || IsValidPtr(GetTribe())) return;
  SyncBaseToFlags();
  RefreshLoyaltyFactor(this, -1, mode, 0, nullptr);
}

void bushou::ApplyTemplate(const OfficerBlueprint& b) {
  if (static_cast<uint16_t>(b.family_name_id) <= 8923) family_name_id = b.family_name_id;
  if (static_cast<uint16_t>(b.given_name_id) <= 8923) given_name_id = b.given_name_id;
  alt_family_name_id = b.alt_family_name_id;
  father = b.father;
  adoptive_father = b.adoptive_father;
  mother = b.mother;
  family_group = b.family_group;
  family_group2 = -1;
  spouse = nullptr;
  face_a = face_b = b.faces[0];
  face_base = face_b2 = b.faces[1];
  birth_year = b.birth_year;
  debut_year = b.debut_year;
  death_year = b.death_year;
  service_date = b.service_date;
  std::copy(std::begin(b.ability_base), std::end(b.ability_base), std::begin(ability_base));
  location = b.location;
  status = b.status;
  corps.Set(b.corps);
  uint64_t word = 0;
  SetBits(word, 15, 5, b.base_value & 31u);
  SetBits(word, 1, 1, b.female != 0 ? 1 : 0);
  SetBits(word, 2, 1, b.entry_flag != 0 ? 1 : 0);
  SetBits(word, 6, 5, b.type_code & 31u);
  SetBits(word, 11, 3, b.value_11_13 & 7u);
  SetBits(word, 0, 1, b.flag0 & 1u);
  SetBits(word, 3, 3, b.value_3_5 & 7u);
  flags = word;
  base_value = static_cast<uint8_t>(b.base_value & 31u);
  home_kuni = b.old_province;
  b1 = b.bytes_a[0];
  b2 = b.bytes_a[1];
  b3 = b.bytes_a[2];
  b4 = b.bytes_a[3];
  extra_flags = b.extra_flags;
  tactic = b.tactic;
  b5 = b.bytes_b[0];
  b6 = b.bytes_b[1];
  merit = b.merit;
  compatibility = b.compatibility;
  faith = b.bytes_c[0];
  origin = b.bytes_c[1];
  b9 = b.bytes_c[2];
  b10 = b.bytes_c[3];
  std::copy(std::begin(b.traits), std::end(b.traits), std::begin(traits));
}

// ---- Queries whose rules are built elsewhere ----

// ---- Queries ----

daimyou* bushou::GetClan() const {
  // The fallback speaker and adviser stands with the player: the clan the
  // player's officer leads, while he is a valid clan lord.
  if (GetIndex() == kAdviserIndex) {
    CWorldDatabase* world = GetWorldDatabase();
    const bushou* player = world != nullptr && world->play_data != nullptr ? world->play_data->player : nullptr;
    if (player != this) {
      if (!IsValidPtr(player)) return nullptr;
      const gundan* led = player->corps.Get();
      daimyou* clan = led != nullptr ? led->clan : nullptr;
      return IsValidPtr(clan) && clan->lord == player ? clan : nullptr;
    }
  }
  const gundan* live = corps.Get();
  return live != nullptr ? live->clan : nullptr;
}

castle* bushou::GetCastle() const {
  const int32_t index = GetIndex();
  if (index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd) {
    CWorldDatabase* world = GetWorldDatabase();
    const province* own = world != nullptr ? world->GetProvince(index - bushou::kHeadOfficerFirst) : nullptr;
    return own != nullptr ? own->controlling_castle : nullptr;
  }
  const daimyou* clan = GetClan();
  if (clan != nullptr && clan->lord == this) return clan->home_castle;
  ReferenceWalk walk;
  return walk.Allowed() ? location.GetCastle() : nullptr;
}

province* bushou::GetMainFief() const {
  province* lastValid = nullptr;
  for (auto* n = fief_list.begin(); n != nullptr; n = n->next) {
    province* fief = vlib::ptr_list<province*>::value(n);
    if (fief == nullptr || !fief->IsValid()) continue;
    if (fief->HasCastle()) return fief;
    lastValid = fief;
  }
  return lastValid;
}


void bushou::EndMission() {
  constexpr uint64_t kOnMission = uint64_t{1} << 28;
  if ((flags & kOnMission) == 0) return;
  // The mark goes first: the ended group takes its members off their
  // posts, which leads back here.
  flags &= ~kOnMission;
  ninmu* mission = duty.kind == static_cast<int32_t>(ObjectRefKindId::Duty) ? duty.GetDuty() : nullptr;
  if (IsValidPtr(mission) && mission->GetSubtype() == 1) WorldRules().EndDuty(mission, 1, 1, 0, 1);
  duty.Clear();
}

bool bushou::IsCastleLord() const { return ::IsCastleLord(this); }

tribe* bushou::GetTribe() const {
  if (status != 7 || IsValidPtr(GetClan())) return nullptr;
  if (location.kind == static_cast<int32_t>(ObjectRefKindId::Tribe)) {
    return static_cast<tribe*>(location.target.pointer);
  }
  const unit* u = location.GetUnit();
  if (u != nullptr && u->location.kind == static_cast<int32_t>(ObjectRefKindId::Tribe)) {
    return static_cast<tribe*>(u->location.target.pointer);
  }
  return nullptr;
}

int32_t bushou::CollectProvinces(vlib::ptr_list<province*>& list, int32_t mode, castle* area) const {
  if (!IsValid() || IsValidPtr(GetTribe())) return 0;
  int32_t appended = 0;
  auto consider = [&](province* candidate) {
    if (!IsValidPtr(candidate)) return;
    if (area != nullptr && candidate->home_castle != area) return;
    if (mode == 1 && candidate->controlling_castle != candidate->home_castle) return;
    list.push_back(candidate);
    ++appended;
  };
  const int32_t index = GetIndex();
  if (index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd) {
    CWorldDatabase* world = GetWorldDatabase();
    consider(world != nullptr ? world->GetProvince(index - bushou::kHeadOfficerFirst) : nullptr);
  } else if (IsCastleLord()) {
    consider(GetMainFief());
  } else {
    for (auto* n = fief_list.begin(); n != nullptr; n = n->next) consider(vlib::ptr_list<province*>::value(n));
  }
  return appended;
}

void bushou::JoinCorpsNow(gundan* target) {
  if (!IsValid() || !IsValidPtr(target)) return;
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr && world->play_data != nullptr) service_date = world->play_data->current_date;
  const WeakRef<gundan> previous = corps;
  SetCorps(target);
  castle* acting = GetActingCastle();
  if (acting == nullptr || acting->GetOwnerClan() == nullptr) return;
  corps = previous;
  PostLoad();
  ObjectRef place;
  place.SetCastle(acting);
  JoinClanCorpsAt(target, place, 0);
  RefreshAfterJoin(0);
}


// The corps join of the transfers: a retainer (status 7 unless kept) placed
// at the location's castle and attached to the corps.
void bushou::JoinClanCorpsAt(gundan* target, const ObjectRef& place, int32_t keep) {
  JoinCorps(this, target, place.Kind() == ObjectRefKindId::Castle ? place.GetCastle() : nullptr, keep);
}

void bushou::RefreshAfterJoin(int32_t) { NOT_BUILT_YET("data/bushou::RefreshAfterJoin"); }

int32_t bushou::GetPlayerTie() const {
  NOT_BUILT_YET("data/bushou::GetPlayerTie");
  return 0;
}
