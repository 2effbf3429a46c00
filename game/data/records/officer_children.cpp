#include "game/data/records/officer_children.h"

#include <string>
#include <vector>

#include "game/base/object_ref.h"
#include "game/base/random.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_services.h"
#include "game/data/records/world_access.h"

namespace {

// The age a new child is given: the first age at which a clan member may
// be named for a marriage or a role.
constexpr int32_t kParamNamingAge = 173;
constexpr int32_t kLifeBase = 40;
constexpr int32_t kLifeDraws = 30;
constexpr int32_t kAbilityDraws = 30;
constexpr int32_t kAbilityFloor = 10;
// Keys of the parent's keyed draws, and their periods in days.
constexpr int32_t kKeyDeath = 0;
constexpr int32_t kKeyAbility = 2;
constexpr int32_t kKeySonType = 7;
constexpr int32_t kDeathPeriod = 1;
constexpr int32_t kMonthPeriod = 30;
constexpr int32_t kSonRank = 5;
// Voice types: a son's one of 0-7, a daughter's one of 9-11.
constexpr int32_t kSonTypes = 8;
constexpr int32_t kDaughterTypeFirst = 9;
constexpr int32_t kDaughterTypes = 3;
// Traits of 180 and above are never inherited or given to a child.
constexpr int32_t kReservedTraitsFirst = 180;
// The given names: text ids of sons' names and of daughters' names, and
// what is taken off a text id to make the name id.
constexpr int32_t kSonNameFirst = 6864;
constexpr int32_t kSonNameLast = 8000;
constexpr int32_t kSonNameOffset = 3432;
constexpr int32_t kDaughterNameFirst = 6664;
constexpr int32_t kDaughterNameLast = 6763;
constexpr int32_t kDaughterNameOffset = 3332;
constexpr int32_t kNameTries = 100;
constexpr int32_t kHighestNameId = 8923;
constexpr uint64_t kFlagDaughterNamedAfterClan = uint64_t{1} << 33;
constexpr uint32_t kInheritedFlags2 = 0x1FFu;

bool GivenNameInUse(int32_t id) {
  CWorldDatabase* world = GetWorldDatabase();
  for (int32_t i = 0; i < bushou::kCapacity; ++i) {
    const bushou* o = world->GetBushou(i);
    if (IsValidPtr(o) && o->given_name_id == id) return true;
  }
  return false;
}

// A given name id from the text range that no officer uses; -1 when the
// tries run out.
int32_t PickGivenName(int32_t first, int32_t last, int32_t offset) {
  for (int32_t t = 0; t < kNameTries; ++t) {
    const int32_t text = first + Random(last - first + 1);
    if (!GivenNameInUse(text - offset)) return text - offset;
  }
  return -1;
}

int32_t OwnFamilyName(const bushou* parent) {
  const int32_t id = parent->family_name_id;
  return id >= 0 && id <= kHighestNameId ? id : -1;
}

void PickTraits(const bushou* parent, OfficerBlueprint& record) {
  CWorldDatabase* world = GetWorldDatabase();
  std::vector<tokusei*> candidates;
  for (int32_t i = 0; i < kReservedTraitsFirst; ++i) {
    tokusei* t = world->GetTokusei(i);
    if (!IsValidPtr(t) || t->officer != nullptr) continue;
    bool parents = false;
    for (const tokusei* own : parent->traits) parents = parents || own == t;
    if (!parents) candidates.push_back(t);
  }
  for (int32_t slot = 0; slot < 3; ++slot) {
    tokusei* own = parent->traits[slot];
    if (!IsValidPtr(own)) continue;
    if (own->officer == nullptr && own->id < kReservedTraitsFirst) {
      record.traits[slot] = own;
      continue;
    }
    if (candidates.empty()) continue;
    const int32_t pick = RandomFromKeys(static_cast<int32_t>(candidates.size()), 1, slot, 0, 0, 0);
    record.traits[slot] = candidates[static_cast<size_t>(pick)];
    candidates.erase(candidates.begin() + pick);
  }
}

}  // namespace

bushou* FindFreeOfficerSlot(int32_t group) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || group < 0 || group >= 10) return nullptr;
  const CWorldDatabase::IndexRange range = CWorldDatabase::kOfficerCategories[group];
  for (int32_t i = range.first; i < range.end; ++i) {
    bushou* o = world->GetBushou(i);
    if (o != nullptr && !o->IsValid()) return o;
  }
  return nullptr;
}

void BuildChildRecord(bushou* parent, OfficerBlueprint& record, int32_t group) {
  play_data* play = CurrentPlayData();
  if (!IsValidPtr(parent) || play == nullptr || FindFreeOfficerSlot(group) == nullptr) return;
  const int32_t year = play->current_date.year;
  const int32_t key = parent->GetIndex();
  record.female = 0;
  record.faces[0] = parent->face_a;
  record.faces[1] = parent->face_base;
  record.bytes_a[0] = parent->b1;
  record.bytes_a[1] = parent->b2;
  record.bytes_a[2] = parent->b3;
  record.bytes_a[3] = parent->b4;
  record.birth_year = static_cast<int16_t>(year - GetScriptParam(kParamNamingAge) + 1);
  record.debut_year = static_cast<int16_t>(year);
  record.death_year =
      static_cast<int16_t>(year + kLifeBase + RandomFromKeys(kLifeDraws, kDeathPeriod, key, kKeyDeath, 0, 0));
  record.entry_flag = 1;
  record.status = kStatusRetainer;
  record.family_group = parent->family_group;
  for (int32_t a = 0; a < 4; ++a) {
    const int32_t draw = RandomFromKeys(kAbilityDraws, kMonthPeriod, key, kKeyAbility + a, 0, 0);
    record.ability_base[a] = static_cast<uint8_t>(draw + parent->ability_base[a] / 2 + kAbilityFloor);
  }
  record.value_11_13 = static_cast<uint8_t>((parent->flags >> 11) & 7u);
  record.extra_flags = parent->extra_flags;
  gundan* corps = parent->corps.Get();
  if (corps != nullptr) {
    record.corps = corps;
    daimyou* clan = corps->clan;
    if (clan != nullptr && clan->home_castle != nullptr) record.location.SetCastle(clan->home_castle);
  }
  record.type_code = static_cast<uint8_t>(RandomFromKeys(kSonTypes, kMonthPeriod, key, kKeySonType, 0, 0));
  record.base_value = 10;
  record.service_date = play->current_date;
  record.old_province = parent->home_kuni;
  record.merit = GetMibunThreshold(kSonRank);
  record.bytes_b[0] = parent->b5;
  record.bytes_b[1] = parent->b6;
  record.bytes_c[0] = parent->faith;
  record.bytes_c[1] = parent->origin;
  PickTraits(parent, record);
}

void NameSon(const bushou* parent, OfficerBlueprint& record) {
  if (parent == nullptr) return;
  int32_t family = OwnFamilyName(parent);
  const daimyou* clan = parent->GetClan();
  if (IsValidPtr(clan)) family = clan->lord != nullptr ? OwnFamilyName(clan->lord) : -1;
  record.family_name_id = static_cast<int16_t>(family);
  record.given_name_id = static_cast<int16_t>(PickGivenName(kSonNameFirst, kSonNameLast, kSonNameOffset));
}

void NameDaughter(const bushou* parent, OfficerBlueprint& record) {
  if (!IsValidPtr(parent) || !IsValidPtr(parent->GetClan())) return;
  int32_t family = OwnFamilyName(parent);
  if ((parent->flags & kFlagDaughterNamedAfterClan) != 0) {
    const char16_t* name = parent->GetClan()->GetName();
    if (name == nullptr || std::char_traits<char16_t>::length(name) < 3) family = -1;
  }
  record.family_name_id = static_cast<int16_t>(family);
  record.given_name_id =
      static_cast<int16_t>(PickGivenName(kDaughterNameFirst, kDaughterNameLast, kDaughterNameOffset));
}

bushou* CreateChildOfficer(bushou* parent, int32_t group, int32_t flag) {
  play_data* play = CurrentPlayData();
  if ((group != kDaughterGroup && group != kSonGroup) || play == nullptr) return nullptr;
  OfficerBlueprint record;
  BuildChildRecord(parent, record, group);
  if (group == kSonGroup) {
    NameSon(parent, record);
  } else {
    NameDaughter(parent, record);
    record.status = static_cast<uint8_t>(flag != 0 ? kStatusHime : kStatusChild);
    record.female = 1;
    record.faces[0] = record.faces[1] = -1;
    record.father = parent;
    record.adoptive_father = nullptr;
    record.mother = parent != nullptr ? parent->spouse : nullptr;
    record.type_code = static_cast<uint8_t>(
        kDaughterTypeFirst +
        RandomFromKeys(kDaughterTypes, kMonthPeriod, parent != nullptr ? parent->GetIndex() : 0, group, 0, 0));
    record.merit = GetMinimumMerit();
  }
  bushou* child = FindFreeOfficerSlot(group);
  if (child == nullptr) return nullptr;
  child->Reset();
  child->ApplyTemplate(record);
  if (parent != nullptr) child->flags2 = (child->flags2 & ~kInheritedFlags2) | (parent->flags2 & kInheritedFlags2);
  child->PostLoad();
  if (group == kSonGroup) {
    castle* at = child->location.GetCastle();
    if (at != nullptr) at->AddOfficer(0, child);
    GetWorldDatabase()->RegisterOfficer(child);
  }
  return child;
}
