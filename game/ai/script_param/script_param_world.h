#pragma once
// What the script-parameter built-ins read of the world: the resolution of
// an argument's reference by family, and one value of a resolved record.
// The built-in table only names a family and a value; every read of a
// record goes through these functions.

#include <cstdint>

#include "game/ai/script_param/script_param_builtins.h"

struct ObjectRef;
class bushou;
class castle;
class gundan;
class tribe;
class unit;
class BattleUnitView;
class BattlePointView;

enum class UnitValue : uint8_t {
  Zero,
  Query9,
  Query11,
  Troops,
  U2,
  Index,
  RouteFlag,             // the flag of the current route entry
  RouteFlagIs1,
  RouteFlagIs2or3,
  RouteFlagIs5,
  LinkedRouteFlag,       // the flag of the context-query-7 object is 2, 3 or 5
  AnyRouteFlag2,         // up to the current entry
  AnyRouteFlag5,
  AnyRouteFlag2or5,
  StateBit1,
  StateBit3,
  LinkedOfficerAbility0,  // abilities of the context-query-7 officer
  LinkedOfficerAbility1,
  LinkedOfficerAbility2,
  LinkedOfficerAbility3,
};

enum class WorldValue : uint8_t { Kind25Value0, Kind25Value1, Kind25Value2, Kind25Value3 };

enum class CastleValue : uint8_t {
  Zero,
  One,
  C1,
  Durability,
  C2Count,
  C3,
  MainCastleFlag,
  TotalTroops,
  Troops,
  OfficerTroops,
  Besieged,
  Index,
  C5,
  C6,
  ProvinceNumber,
  LordAbility0,  // of the lord, or of the district's head officer
  LordAbility1,
  LordAbility2,
  LordAbility3,
  RealCastleWithLord,
};

enum class OfficerValue : uint8_t {
  Zero,
  Ten,
  Index,
  BirthYear,
  Year2,
  DeathYear,
  ServiceYear,
  YearsOfService,
  BaseAbility0,
  BaseAbility1,
  BaseAbility2,
  BaseAbility3,
  GrowthByte0,
  GrowthByte1,
  GrowthByte2,
  GrowthByte3,
  Ability0,
  Ability1,
  Ability2,
  Ability3,
  PostAbility0,
  PostAbility1,
  PostAbility2,
  PostAbility3,
  BloodGroup,
  Loyalty,
  Age,
  AgeUnchecked,
  Status,
  Health,
  IsCastleLord,
  IsClanLord,
  IsCorpsLeader,
  InPlayerCommand,
  InPlayerLordCorps,
  IsRetainer,
  IsPlainRetainer,
  StatusIs0,
  StatusIs1,
  StatusIs3,
  StatusIs6,
  IsDead,
  HasSpouse,
  FlagBit0,
  IsFemale,
  FlagBit2,
  FlagBits24to25,
  RelationToLord,
  FlagBits11to13,
  FlagBit14,
  FlagBits15to19,
  FlagBit29,
  FlagBit30,
  VoiceType,
  Human,
};

enum class BattleUnitValue : uint8_t {
  Zero,
  Side,
  StateBit2,
  StateBit3,
  StateBit6,
  StateBit7,
  StateBit22,
  FirstLinkSet,
  SecondLinkSet,
  AnyLinkSet,
  FreeAndActive,
  ForeignOwnedBit6,
  Query25,
  Query44,
  Query20Is6,
  ActiveOrBit30,
  TableRowValue,
  TableChainSum,
  StrengthDrop,  // built-in 141
  OfficerCount,
  B3,
  B4,
  B6,
  B7,
  B8,
  B9,
  B11,
  B12,
  B13,
  B14,
  B15,
  B16,
  CommanderAbility0,
  CommanderAbility1,
  CommanderAbility2,
  CommanderAbility3,
};

enum class BattlePointValue : uint8_t { G1, G3, GroupOwnerCount, OccupantDecides };

enum class Kind12Value : uint8_t { OfficerAbility0, OfficerAbility1, OfficerAbility2, OfficerAbility3, OfficerIndex };

enum class TribeValue : uint8_t { Soldiers, T2, T3, T4, T5 };

// ---- Resolution: null when the argument is not of the family ----
unit* ResolveScriptParamUnitAny(const ObjectRef& ref);
unit* ResolveScriptParamUnit(const ObjectRef& ref);
castle* ResolveScriptParamCastle(const ObjectRef& ref);
gundan* ResolveScriptParamCorps(const ObjectRef& ref);
bushou* ResolveScriptParamOfficer(const ObjectRef& ref);
const BattleUnitView* ResolveScriptParamBattleUnit(const ObjectRef& ref);
const BattlePointView* ResolveScriptParamBattlePoint(const ObjectRef& ref);
// The officer of a kind-12 object; null when there is none.
bushou* ResolveScriptParamKind12Officer(const ObjectRef& ref);
tribe* ResolveScriptParamTribe(const ObjectRef& ref);

// ---- Values of resolved records ----
float ReadScriptParamUnit(const unit& u, UnitValue value, ScriptParamSlots slots);
float ReadScriptParamWorld(WorldValue value);
float ReadScriptParamCastle(const castle& c, CastleValue value);
float ReadScriptParamCorpsIndex(const gundan& corps);
float ReadScriptParamOfficer(const bushou& officer, OfficerValue value);
float ReadScriptParamBattleUnit(const BattleUnitView& unit, BattleUnitValue value, ScriptParamSlots slots);
float ReadScriptParamBattlePoint(const BattlePointView& point, BattlePointValue value);
float ReadScriptParamKind12Officer(const bushou& officer, Kind12Value value);
float ReadScriptParamTribe(const tribe& t, TribeValue value);

// The castle's lord, or else the head officer of its district (officer
// 2980 + the district number); null when neither exists.
const bushou* GetScriptParamCastleLord(const castle& c);

// Built-in 141's test of a battle unit's recent strength change: false when
// its readiness query with 150 fails or it is out of action (state bits 2,
// 26, 31); else whether 150 times the change from the previous to the
// newest history value, divided by 32, reaches the threshold.
bool BattleUnitStrengthTest(bool readyFor150, uint32_t stateFlags, int32_t newest, int32_t previous,
                            int32_t threshold);
