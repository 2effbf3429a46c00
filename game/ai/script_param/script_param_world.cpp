// The built-ins' reads of the world: each family's resolution of a typed
// reference and each value of a resolved record. Record values whose rules
// live elsewhere come through their accessors (game/data/records/record_values.h,
// game/battle/battle_unit.h).

#include "game/ai/script_param/script_param_world.h"

#include "game/ai/script_param/battle_views.h"
#include "game/base/object_ref.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_values.h"
#include "game/data/records/unit.h"
#include "game/rules/record_accessors.h"
#include "game/rules/unit_queries.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"

namespace {

// The fixed age of officers whose age does not run (bit 19 of their second
// flag word).
constexpr uint32_t kFixedAgeFlag = 1u << 19;
constexpr int32_t kFixedAge = 20;

inline float Bit(uint64_t word, int32_t bit) { return static_cast<float>((word >> bit) & 1); }
inline float Bits(uint64_t word, int32_t low, int32_t count) {
  return static_cast<float>((word >> low) & ((uint64_t{1} << count) - 1));
}
inline float Truth(bool b) { return b ? 1.0f : 0.0f; }

void* Object(const ObjectRef& ref, ObjectRefKindId kind) {
  return ref.kind == static_cast<int32_t>(kind) ? ref.target.pointer : nullptr;
}

// The year of the game clock; false while no game is loaded.
bool CurrentYear(int32_t* year) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return false;
  *year = world->play_data->current_date.year;
  return true;
}

int32_t AbilityIndex(OfficerValue value, OfficerValue first) {
  return static_cast<int32_t>(value) - static_cast<int32_t>(first);
}

}  // namespace

const bushou* GetScriptParamCastleLord(const castle& c) {
  if (c.lord != nullptr) return c.lord;
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetBushou(bushou::kHeadOfficerFirst + static_cast<uint16_t>(c.province_index)) : nullptr;
}

// ---- Resolution ----

unit* ResolveScriptParamUnitAny(const ObjectRef& ref) { return GetUnitUnchecked(ref); }

unit* ResolveScriptParamUnit(const ObjectRef& ref) { return ref.GetUnit(); }

castle* ResolveScriptParamCastle(const ObjectRef& ref) { return ref.GetCastle(); }

gundan* ResolveScriptParamCorps(const ObjectRef& ref) { return ref.GetCorps(); }

// While a battle runs, a battle unit stands for its first officer.
bushou* ResolveScriptParamOfficer(const ObjectRef& ref) { return GetOfficer(ref); }

const BattleUnitView* ResolveScriptParamBattleUnit(const ObjectRef& ref) {
  void* object = Object(ref, ObjectRefKindId::BattleUnit);
  return object != nullptr ? BattleViews().Unit(object) : nullptr;
}

const BattlePointView* ResolveScriptParamBattlePoint(const ObjectRef& ref) {
  void* object = Object(ref, ObjectRefKindId::BattleObject);
  return object != nullptr ? BattleViews().Point(object) : nullptr;
}

bushou* ResolveScriptParamKind12Officer(const ObjectRef& ref) {
  const auto* proposal = static_cast<const kind21*>(Object(ref, ObjectRefKindId::Proposal));
  return proposal != nullptr ? proposal->officer : nullptr;
}

tribe* ResolveScriptParamTribe(const ObjectRef& ref) { return static_cast<tribe*>(Object(ref, ObjectRefKindId::Tribe)); }

// ---- Values ----

float ReadScriptParamUnit(const unit& u, UnitValue value, ScriptParamSlots slots) {
  using V = UnitValue;
  switch (value) {
    case V::Zero:
      return 0.0f;
    case V::Query9:
      return static_cast<float>(QueryUnitRelation(u, 9));
    case V::Query11:
      return static_cast<float>(QueryUnitRelation(u, 11));
    case V::Troops:
      return static_cast<float>(GetUnitTroops(u));
    case V::U2:
      return static_cast<float>(u.value_c);
    case V::Index:
      return static_cast<float>(u.GetIndex());
    case V::RouteFlag:
      return static_cast<float>(GetCurrentEntryFlag(u));
    case V::RouteFlagIs1:
      return Truth(GetCurrentEntryFlag(u) == 1);
    case V::RouteFlagIs2or3: {
      const int32_t flag = GetCurrentEntryFlag(u);
      return Truth(flag == 2 || flag == 3);
    }
    case V::RouteFlagIs5:
      return Truth(GetCurrentEntryFlag(u) == 5);
    case V::LinkedRouteFlag: {
      const int32_t flag = GetUnitContextRouteFlag(u, slots.Number());
      return Truth(flag == 2 || flag == 3 || flag == 5);
    }
    case V::AnyRouteFlag2:
      return Truth(UnitRouteHasFlag(u, 2));
    case V::AnyRouteFlag5:
      return Truth(UnitRouteHasFlag(u, 5));
    case V::AnyRouteFlag2or5:
      return Truth(UnitRouteHasFlag(u, 2) || UnitRouteHasFlag(u, 5));
    case V::StateBit1:
      return Bit(u.state_flags, 1);
    case V::StateBit3:
      return Bit(u.state_flags, 3);
    case V::LinkedOfficerAbility0:
    case V::LinkedOfficerAbility1:
    case V::LinkedOfficerAbility2:
    case V::LinkedOfficerAbility3: {
      const bushou* officer = GetUnitContextOfficer(u, slots.Number());
      if (!IsValidPtr(officer)) return 0.0f;
      const int32_t ability = static_cast<int32_t>(value) - static_cast<int32_t>(V::LinkedOfficerAbility0);
      return static_cast<float>(GetAbility(officer, ability, 0));
    }
  }
  return 0.0f;
}

float ReadScriptParamWorld(WorldValue value) {
  return static_cast<float>(GetKind25Value(0, static_cast<int32_t>(value)));
}

float ReadScriptParamCastle(const castle& c, CastleValue value) {
  using V = CastleValue;
  switch (value) {
    case V::Zero:
      return 0.0f;
    case V::One:
      return 1.0f;
    case V::C1:
      return static_cast<float>(c.durability_base);
    case V::Durability:
      return static_cast<float>(c.durability);
    case V::C2Count:
      return static_cast<float>(c.controlled_provinces.size());
    case V::C3:
      return static_cast<float>(static_cast<uint64_t>(static_cast<uint32_t>(c.stock)));
    case V::MainCastleFlag:
      return static_cast<float>(static_cast<int8_t>(GetCastleMainFlag(c)));
    case V::TotalTroops:
      return static_cast<float>(static_cast<int64_t>(c.soldiers) + GetCastleOfficerTroops(c));
    case V::Troops:
      return static_cast<float>(static_cast<int32_t>(c.soldiers));
    case V::OfficerTroops:
      return static_cast<float>(GetCastleOfficerTroops(c));
    case V::Besieged:
      return Truth(IsCastleBesieged(c));
    case V::Index:
      return static_cast<float>(c.GetIndex());
    case V::C5:
      return static_cast<float>(static_cast<int8_t>(c.b3));
    case V::C6:
      return static_cast<float>(c.state_word);
    case V::ProvinceNumber:
      return static_cast<float>(static_cast<uint16_t>(c.province_index));
    case V::LordAbility0:
    case V::LordAbility1:
    case V::LordAbility2:
    case V::LordAbility3: {
      const bushou* lord = GetScriptParamCastleLord(c);
      if (lord == nullptr) return 1.0f;
      const int32_t ability = static_cast<int32_t>(value) - static_cast<int32_t>(V::LordAbility0);
      return static_cast<float>(GetOfficerPostAbility(*lord, ability));
    }
    case V::RealCastleWithLord: {
      const int32_t index = c.GetIndex();
      return Truth(index >= 0 && index < castle::kCapacity && IsValidPtr(c.lord));
    }
  }
  return 0.0f;
}

float ReadScriptParamCorpsIndex(const gundan& corps) { return static_cast<float>(corps.GetIndex()); }

float ReadScriptParamOfficer(const bushou& o, OfficerValue value) {
  using V = OfficerValue;
  const auto status = static_cast<int8_t>(o.status);
  switch (value) {
    case V::Zero:
      return 0.0f;
    case V::Ten:
      return 10.0f;
    case V::Index:
      return static_cast<float>(o.GetIndex());
    case V::BirthYear:
      return static_cast<float>(o.birth_year);
    case V::Year2:
      return static_cast<float>(o.debut_year);
    case V::DeathYear:
      return static_cast<float>(o.death_year);
    case V::ServiceYear:
      return static_cast<float>(o.service_date.year);
    case V::YearsOfService: {
      int32_t year = 0;
      CurrentYear(&year);
      const int32_t years = year - o.service_date.year + 1;
      return static_cast<float>(years < 1 ? 1 : years);
    }
    case V::BaseAbility0:
    case V::BaseAbility1:
    case V::BaseAbility2:
    case V::BaseAbility3:
      return static_cast<float>(o.ability_base[AbilityIndex(value, V::BaseAbility0)]);
    case V::GrowthByte0:
    case V::GrowthByte1:
    case V::GrowthByte2:
    case V::GrowthByte3:
      return static_cast<float>(o.ability_growth[AbilityIndex(value, V::GrowthByte0)]);
    case V::Ability0:
    case V::Ability1:
    case V::Ability2:
    case V::Ability3:
      return static_cast<float>(GetAbility(&o, AbilityIndex(value, V::Ability0), 0));
    case V::PostAbility0:
    case V::PostAbility1:
    case V::PostAbility2:
    case V::PostAbility3:
      return static_cast<float>(GetOfficerPostAbility(o, AbilityIndex(value, V::PostAbility0)));
    case V::BloodGroup:
      return static_cast<float>(o.family_group);
    case V::Loyalty:
      return static_cast<float>(GetLoyalty(&o));
    case V::Age:
      return static_cast<float>(GetAge(&o));
    case V::AgeUnchecked: {
      if ((o.flags2 & kFixedAgeFlag) != 0) return static_cast<float>(kFixedAge);
      int32_t year = 0;
      if (!CurrentYear(&year)) return -2.0f;
      return static_cast<float>(year - o.birth_year + 1);
    }
    case V::Status:
      return static_cast<float>(status);
    case V::Health:
      return Bits(o.flags, 3, 3);
    case V::IsCastleLord:
      return Truth(IsCastleLord(&o));
    case V::IsClanLord:
      return Truth(IsClanLord(&o));
    case V::IsCorpsLeader:
      return Truth(IsCorpsLeader(&o));
    case V::InPlayerCommand:
      return Truth(IsOfficerInPlayerCommand(o));
    case V::InPlayerLordCorps:
      return Truth(IsOfficerInPlayerLordCorps(o));
    case V::IsRetainer:
      return Truth(status == 7);
    case V::IsPlainRetainer:
      return Truth(status == 7 && !IsClanLord(&o) && !IsCorpsLeader(&o));
    case V::StatusIs0:
      return Truth(status == 0);
    case V::StatusIs1:
      return Truth(status == 1);
    case V::StatusIs3:
      return Truth(status == 3);
    case V::StatusIs6:
      return Truth(status == 6);
    case V::IsDead:
      return Truth(status == 13);
    case V::HasSpouse:
      return Truth(o.spouse != nullptr);
    case V::FlagBit0:
      return Bit(o.flags, 0);
    case V::IsFemale:
      return Truth(o.IsFemale());
    case V::FlagBit2:
      return Bit(o.flags, 2);
    case V::FlagBits24to25:
      return Bits(o.flags, 24, 2);
    case V::RelationToLord:
      return static_cast<float>(GetOfficerLordRelation(o));
    case V::FlagBits11to13:
      return Bits(o.flags, 11, 3);
    case V::FlagBit14:
      return Bit(o.flags, 14);
    case V::FlagBits15to19:
      return Bits(o.flags, 15, 5);
    case V::FlagBit29:
      return Bit(o.flags, 29);
    case V::FlagBit30:
      return Bit(o.flags, 30);
    case V::VoiceType:
      return Bits(o.flags, 6, 5);
    case V::Human:
      return static_cast<float>(static_cast<int16_t>(GetOfficerHumanValue(o)));
  }
  return 0.0f;
}

bool BattleUnitStrengthTest(bool readyFor150, uint32_t stateFlags, int32_t newest, int32_t previous,
                            int32_t threshold) {
  constexpr uint32_t kOutOfAction = (1u << 2) | (1u << 26) | (1u << 31);
  if (!readyFor150 || (stateFlags & kOutOfAction) != 0) return false;
  return (int64_t{newest} - previous) * 150 / 32 >= threshold;
}

float ReadScriptParamBattleUnit(const BattleUnitView& b, BattleUnitValue value, ScriptParamSlots slots) {
  using V = BattleUnitValue;
  const int32_t slot = slots.Number();
  auto active = [&] { return b.Query(39, 1) != 0; };
  auto value32 = [&](int32_t label) { return static_cast<float>(b.GetValue(label)); };
  switch (value) {
    case V::Zero:
      return 0.0f;
    case V::Side:
      return static_cast<float>(b.GetSide());
    case V::StateBit2:
      return Bit(b.GetStateFlags(), 2);
    case V::StateBit3:
      return Bit(b.GetStateFlags(), 3);
    case V::StateBit6:
      return Bit(b.GetStateFlags(), 6);
    case V::StateBit7:
      return Bit(b.GetStateFlags(), 7);
    case V::StateBit22:
      return Bit(b.GetStateFlags(), 22);
    case V::FirstLinkSet:
      return Truth(b.HasEngagementLink(0));
    case V::SecondLinkSet:
      return Truth(b.HasEngagementLink(1));
    case V::AnyLinkSet:
      return Truth(b.HasEngagementLink(0) || b.HasEngagementLink(1));
    case V::FreeAndActive:
      return Truth(!b.HasEngagementLink(0) && !b.HasEngagementLink(1) && active());
    case V::ForeignOwnedBit6:
      return Truth(((b.GetStateFlags() >> 6) & 1) != 0 && b.GetOwnerSide(slot) != b.GetSide());
    case V::Query25:
      return static_cast<float>(b.Query(25, slot));
    case V::Query44:
      return static_cast<float>(b.Query(44, slot));
    case V::Query20Is6:
      return Truth(b.Query(20, slot) == 6);
    case V::ActiveOrBit30:
      return active() ? 1.0f : Bit(b.GetStateFlags(), 30);
    case V::TableRowValue:
      return static_cast<float>(b.GetTableRowValue(slot));
    case V::TableChainSum:
      return static_cast<float>(b.SumTableChain(slot));
    case V::StrengthDrop:
      return Truth(BattleUnitStrengthTest(b.Query(4, 150) != 0, b.GetStateFlags(), b.GetHistoryValue(0),
                                          b.GetHistoryValue(1), b.GetThreshold()));
    case V::OfficerCount:
      return static_cast<float>(b.GetOfficerCount());
    case V::B3:
      return value32(3);
    case V::B4:
      return value32(4);
    case V::B6:
      return value32(6);
    case V::B7:
      return value32(7);
    case V::B8:
      return value32(8);
    case V::B9:
      return value32(9);
    case V::B11:
      return static_cast<float>(static_cast<int32_t>(b.GetValue(11)));
    case V::B12:
      return value32(12);
    case V::B13:
      return value32(13);
    case V::B14:
      return value32(14);
    case V::B15:
      return value32(15);
    case V::B16:
      return value32(16);
    case V::CommanderAbility0:
    case V::CommanderAbility1:
    case V::CommanderAbility2:
    case V::CommanderAbility3: {
      const bushou* commander = b.GetCommander();
      if (commander == nullptr) return 0.0f;
      const int32_t ability = static_cast<int32_t>(value) - static_cast<int32_t>(V::CommanderAbility0);
      return static_cast<float>(GetAbility(commander, ability, 0));
    }
  }
  return 0.0f;
}

float ReadScriptParamBattlePoint(const BattlePointView& p, BattlePointValue value) {
  switch (value) {
    case BattlePointValue::G1:
      return static_cast<float>(static_cast<int32_t>(p.GetValue(1)));
    case BattlePointValue::G3:
      return static_cast<float>(p.GetValue(3));
    case BattlePointValue::GroupOwnerCount:
      return static_cast<float>(p.GetGroupOwnerCount());
    case BattlePointValue::OccupantDecides:
      return Bit(p.GetFlags(), 4);
  }
  return 0.0f;
}

float ReadScriptParamKind12Officer(const bushou& officer, Kind12Value value) {
  if (value == Kind12Value::OfficerIndex) return static_cast<float>(officer.GetIndex());
  const int32_t ability = static_cast<int32_t>(value) - static_cast<int32_t>(Kind12Value::OfficerAbility0);
  return static_cast<float>(GetAbility(&officer, ability, 0));
}

float ReadScriptParamTribe(const tribe& t, TribeValue value) {
  switch (value) {
    case TribeValue::Soldiers:
      return static_cast<float>(static_cast<uint32_t>(GetTribeSoldiers(t)));
    case TribeValue::T2:
      return static_cast<float>(GetTribeValue(t, 2));
    case TribeValue::T3:
    case TribeValue::T4:
    case TribeValue::T5: {
      const int32_t label = 3 + static_cast<int32_t>(value) - static_cast<int32_t>(TribeValue::T3);
      return static_cast<float>(static_cast<int16_t>(GetTribeValue(t, label)));
    }
  }
  return 0.0f;
}
