// The table of built-in functions: for each number its family and the value
// it reads, and the common steps every built-in takes.

#include "game/ai/script_param/script_param_builtins.h"

#include <array>

#include "game/ai/script_param/battle_views.h"
#include "game/ai/script_param/script_param_args.h"
#include "game/ai/script_param/script_param_world.h"

namespace {

using F = ScriptParamFamily;

struct Builtin {
  F family = F::Integer;
  uint8_t value = 0;
};

template <class E>
constexpr Builtin Row(F family, E value) {
  return Builtin{family, static_cast<uint8_t>(value)};
}

// The reference family's two answers.
enum class RefValue : uint8_t { Id, IsNull };

constexpr std::array<Builtin, kScriptParamBuiltinCount> MakeTable() {
  std::array<Builtin, kScriptParamBuiltinCount> t{};
  auto set = [&t](int32_t first, int32_t last, Builtin row) {
    for (int32_t i = first; i <= last; ++i) t[i] = row;
  };
  using U = UnitValue;
  using C = CastleValue;
  using O = OfficerValue;
  using B = BattleUnitValue;

  set(0, 0, Builtin{F::Integer, 0});
  set(1, 1, Row(F::Reference, RefValue::Id));
  set(2, 2, Row(F::Reference, RefValue::IsNull));

  set(3, 3, Row(F::UnitAny, U::Query9));
  set(4, 4, Row(F::UnitAny, U::Query11));
  set(5, 5, Row(F::UnitAny, U::Zero));
  set(6, 6, Row(F::UnitAny, U::Troops));
  set(7, 7, Row(F::UnitAny, U::Zero));
  set(8, 9, Row(F::Unit, U::RouteFlag));
  set(10, 10, Row(F::Unit, U::U2));
  set(11, 12, Row(F::Unit, U::Index));
  set(13, 13, Row(F::Unit, U::Zero));
  set(14, 14, Row(F::Unit, U::StateBit3));
  set(15, 15, Row(F::Unit, U::StateBit1));
  set(16, 16, Row(F::Unit, U::RouteFlagIs1));
  set(17, 17, Row(F::Unit, U::RouteFlagIs2or3));
  set(18, 18, Row(F::Unit, U::RouteFlagIs5));
  set(19, 19, Row(F::Unit, U::LinkedRouteFlag));
  set(20, 20, Row(F::Unit, U::AnyRouteFlag2));
  set(21, 21, Row(F::Unit, U::AnyRouteFlag5));
  set(22, 22, Row(F::Unit, U::AnyRouteFlag2or5));
  set(23, 23, Row(F::Unit, U::Index));

  set(24, 24, Row(F::World, WorldValue::Kind25Value0));
  set(25, 25, Row(F::World, WorldValue::Kind25Value1));
  set(26, 26, Row(F::World, WorldValue::Kind25Value2));
  set(27, 27, Row(F::World, WorldValue::Kind25Value3));

  set(28, 28, Row(F::Castle, C::C1));
  set(29, 29, Row(F::Castle, C::Durability));
  set(30, 30, Row(F::Castle, C::C2Count));
  set(31, 31, Row(F::Castle, C::C3));
  set(32, 32, Row(F::Castle, C::MainCastleFlag));
  set(33, 33, Row(F::Castle, C::TotalTroops));
  set(34, 34, Row(F::Castle, C::Troops));
  set(35, 35, Row(F::Castle, C::OfficerTroops));
  set(36, 36, Row(F::Castle, C::One));
  set(37, 39, Row(F::Castle, C::Zero));
  set(40, 41, Row(F::Castle, C::Besieged));
  set(42, 42, Row(F::Castle, C::One));
  set(43, 44, Row(F::Castle, C::Zero));
  set(45, 47, Row(F::Castle, C::Index));
  set(48, 50, Row(F::Castle, C::Zero));
  set(51, 51, Row(F::Castle, C::Index));
  set(52, 52, Row(F::Castle, C::Zero));
  set(53, 53, Row(F::Castle, C::C5));
  set(54, 54, Row(F::Castle, C::ProvinceNumber));
  set(55, 55, Row(F::Castle, C::LordAbility0));
  set(56, 56, Row(F::Castle, C::LordAbility1));
  set(57, 57, Row(F::Castle, C::LordAbility2));
  set(58, 58, Row(F::Castle, C::LordAbility3));

  set(59, 59, Row(F::Officer, O::BirthYear));
  set(60, 60, Row(F::Officer, O::Year2));
  set(61, 61, Row(F::Officer, O::DeathYear));
  set(62, 62, Row(F::Officer, O::ServiceYear));
  set(63, 63, Row(F::Officer, O::YearsOfService));
  set(64, 64, Row(F::Officer, O::Index));
  set(65, 65, Row(F::Officer, O::BaseAbility0));
  set(66, 66, Row(F::Officer, O::BaseAbility1));
  set(67, 67, Row(F::Officer, O::BaseAbility2));
  set(68, 68, Row(F::Officer, O::BaseAbility3));
  set(69, 69, Row(F::Officer, O::GrowthByte0));
  set(70, 70, Row(F::Officer, O::GrowthByte1));
  set(71, 71, Row(F::Officer, O::GrowthByte2));
  set(72, 72, Row(F::Officer, O::GrowthByte3));
  set(73, 73, Row(F::Officer, O::Ability0));
  set(74, 74, Row(F::Officer, O::Ability1));
  set(75, 75, Row(F::Officer, O::Ability2));
  set(76, 76, Row(F::Officer, O::Ability3));
  set(77, 77, Row(F::Officer, O::Zero));
  set(78, 78, Row(F::Officer, O::BloodGroup));
  set(79, 79, Row(F::Officer, O::Index));
  set(80, 80, Row(F::Officer, O::Loyalty));
  set(81, 81, Row(F::Officer, O::Ten));
  set(82, 82, Row(F::Officer, O::Age));
  set(83, 83, Row(F::Officer, O::AgeUnchecked));
  set(84, 84, Row(F::Officer, O::Status));
  set(85, 85, Row(F::Officer, O::Health));
  set(86, 87, Row(F::Officer, O::Index));
  set(88, 88, Row(F::Officer, O::IsCastleLord));
  set(89, 89, Row(F::Officer, O::IsClanLord));
  set(90, 90, Row(F::Officer, O::IsCorpsLeader));
  set(91, 91, Row(F::Officer, O::InPlayerCommand));
  set(92, 92, Row(F::Officer, O::InPlayerLordCorps));
  set(93, 93, Row(F::Officer, O::IsRetainer));
  set(94, 94, Row(F::Officer, O::IsPlainRetainer));
  set(95, 95, Row(F::Officer, O::StatusIs0));
  set(96, 96, Row(F::Officer, O::StatusIs1));
  set(97, 97, Row(F::Officer, O::Zero));
  set(98, 98, Row(F::Officer, O::StatusIs3));
  set(99, 100, Row(F::Officer, O::Zero));
  set(101, 101, Row(F::Officer, O::StatusIs6));
  set(102, 102, Row(F::Officer, O::IsDead));
  set(103, 103, Row(F::Officer, O::HasSpouse));
  set(104, 104, Row(F::Officer, O::FlagBit0));
  set(105, 105, Row(F::Officer, O::IsFemale));
  set(106, 106, Row(F::Officer, O::FlagBit2));
  set(107, 107, Row(F::Officer, O::FlagBits24to25));
  set(108, 108, Row(F::Officer, O::RelationToLord));
  set(109, 109, Row(F::Officer, O::FlagBits11to13));
  set(110, 110, Row(F::Officer, O::FlagBit30));
  set(111, 111, Row(F::Officer, O::FlagBit14));
  set(112, 113, Row(F::Officer, O::Zero));
  set(114, 114, Row(F::Officer, O::FlagBit29));
  set(115, 115, Row(F::Officer, O::VoiceType));
  set(116, 116, Row(F::Officer, O::Index));
  set(117, 117, Row(F::Officer, O::FlagBits15to19));
  set(118, 118, Row(F::Officer, O::Human));
  set(119, 119, Row(F::Officer, O::PostAbility0));
  set(120, 120, Row(F::Officer, O::PostAbility1));
  set(121, 121, Row(F::Officer, O::PostAbility2));
  set(122, 122, Row(F::Officer, O::PostAbility3));

  set(123, 123, Row(F::BattleUnit, B::Side));
  set(124, 124, Row(F::BattleUnit, B::StateBit22));
  set(125, 125, Row(F::BattleUnit, B::StateBit2));
  set(126, 126, Row(F::BattleUnit, B::StateBit3));
  set(127, 127, Row(F::BattleUnit, B::StateBit6));
  set(128, 128, Row(F::BattleUnit, B::StateBit7));
  set(129, 130, Row(F::BattleUnit, B::Zero));
  set(131, 131, Row(F::BattleUnit, B::FirstLinkSet));
  set(132, 132, Row(F::BattleUnit, B::ForeignOwnedBit6));
  set(133, 133, Row(F::BattleUnit, B::Query25));
  set(134, 134, Row(F::BattleUnit, B::Zero));
  set(135, 135, Row(F::BattleUnit, B::ActiveOrBit30));
  set(136, 136, Row(F::BattleUnit, B::TableRowValue));
  set(137, 137, Row(F::BattleUnit, B::TableChainSum));
  set(138, 138, Row(F::BattleUnit, B::Query44));
  set(139, 139, Row(F::BattleUnit, B::B3));
  set(140, 140, Row(F::BattleUnit, B::B4));
  set(141, 141, Row(F::BattleUnit, B::StrengthDrop));
  set(142, 142, Row(F::BattleUnit, B::OfficerCount));
  set(143, 143, Row(F::BattleUnit, B::B6));
  set(144, 144, Row(F::BattleUnit, B::B7));
  set(145, 145, Row(F::BattleUnit, B::B8));
  set(146, 146, Row(F::BattleUnit, B::B9));
  set(147, 149, Row(F::BattleUnit, B::FreeAndActive));
  set(150, 150, Row(F::BattleUnit, B::SecondLinkSet));
  set(151, 151, Row(F::BattleUnit, B::AnyLinkSet));
  set(152, 152, Row(F::BattleUnit, B::Query20Is6));
  set(153, 153, Row(F::BattlePoint, BattlePointValue::G1));
  set(154, 154, Row(F::BattlePoint, BattlePointValue::G3));
  set(155, 155, Row(F::BattlePoint, BattlePointValue::GroupOwnerCount));
  set(156, 156, Row(F::BattlePoint, BattlePointValue::OccupantDecides));
  set(157, 159, Row(F::BattleUnit, B::FreeAndActive));
  set(160, 160, Row(F::BattleUnit, B::B11));
  set(161, 162, Row(F::BattleUnit, B::FreeAndActive));
  set(163, 163, Row(F::BattleUnit, B::B9));

  set(164, 214, Row(F::Castle, C::Index));
  set(215, 215, Builtin{F::Corps, 0});
  set(216, 219, Row(F::Castle, C::Index));
  set(220, 220, Row(F::Castle, C::RealCastleWithLord));
  set(221, 225, Row(F::BattleUnit, B::Zero));
  set(226, 226, Row(F::Castle, C::RealCastleWithLord));
  set(227, 228, Row(F::Castle, C::Index));
  set(229, 229, Row(F::BattleUnit, B::Zero));

  set(230, 230, Row(F::Officer, O::Ability3));
  set(231, 231, Row(F::Officer, O::Index));
  set(232, 232, Row(F::Unit, U::LinkedOfficerAbility0));
  set(233, 233, Row(F::Unit, U::LinkedOfficerAbility1));
  set(234, 234, Row(F::Unit, U::LinkedOfficerAbility2));
  set(235, 236, Row(F::Unit, U::LinkedOfficerAbility3));
  set(237, 237, Row(F::Unit, U::Troops));
  set(238, 238, Row(F::Castle, C::Troops));
  set(239, 239, Row(F::Castle, C::C6));
  for (int32_t base = 240; base <= 255; base += 5) {
    set(base, base, Row(F::Kind12, Kind12Value::OfficerAbility0));
    set(base + 1, base + 1, Row(F::Kind12, Kind12Value::OfficerAbility1));
    set(base + 2, base + 2, Row(F::Kind12, Kind12Value::OfficerAbility2));
    set(base + 3, base + 3, Row(F::Kind12, Kind12Value::OfficerAbility3));
    set(base + 4, base + 4, Row(F::Kind12, Kind12Value::OfficerIndex));
  }
  set(260, 263, Row(F::Castle, C::Index));
  set(264, 264, Row(F::Tribe, TribeValue::Soldiers));
  set(265, 265, Row(F::Tribe, TribeValue::T2));
  set(266, 266, Row(F::Tribe, TribeValue::T3));
  set(267, 267, Row(F::Tribe, TribeValue::T4));
  set(268, 268, Row(F::Tribe, TribeValue::T5));
  set(269, 269, Row(F::BattleUnit, B::B4));
  set(270, 270, Row(F::BattleUnit, B::Query44));
  set(271, 271, Row(F::BattleUnit, B::B12));
  set(272, 272, Row(F::BattleUnit, B::B13));
  set(273, 273, Row(F::BattleUnit, B::B14));
  set(274, 274, Row(F::BattleUnit, B::CommanderAbility0));
  set(275, 275, Row(F::BattleUnit, B::CommanderAbility1));
  set(276, 276, Row(F::BattleUnit, B::CommanderAbility2));
  set(277, 277, Row(F::BattleUnit, B::CommanderAbility3));
  set(278, 278, Row(F::BattleUnit, B::B15));
  set(279, 279, Row(F::BattleUnit, B::B16));
  set(280, 284, Row(F::BattleUnit, B::Zero));
  return t;
}

constexpr std::array<Builtin, kScriptParamBuiltinCount> kBuiltins = MakeTable();

// What an argument index outside 0-7 reads.
const ScriptParamArg kEmptyArg{};

// The answer of every object family whose argument does not resolve.
constexpr float kFallback = 1.0f;

template <class T, class Read>
float IfResolved(T* record, Read read) {
  return record != nullptr ? read(*record) : kFallback;
}

}  // namespace

ScriptParamFamily GetScriptParamBuiltinFamily(int32_t number) {
  return number >= 0 && number < kScriptParamBuiltinCount ? kBuiltins[number].family : F::Integer;
}

float EvaluateScriptParamBuiltin(int32_t number, int32_t argIndex, ScriptParamSlots slots) {
  if (number < 0 || number >= kScriptParamBuiltinCount) return 0.0f;
  const Builtin row = kBuiltins[number];
  const ScriptParamArg* args = GetScriptParamArgs(slots.thread, slots.context);
  const ScriptParamArg& arg = (args != nullptr && argIndex >= 0 && argIndex < kScriptParamArgCount) ? args[argIndex]
                                                                                                      : kEmptyArg;
  const ObjectRef& ref = arg.ref;
  switch (row.family) {
    case F::Integer:
      return static_cast<float>(arg.value);
    case F::Reference:
      if (static_cast<RefValue>(row.value) == RefValue::IsNull) return ref.IsNull() ? 1.0f : 0.0f;
      return ref.IsNull() ? -1.0f : static_cast<float>(ref.GetId());
    case F::UnitAny:
      return IfResolved(ResolveScriptParamUnitAny(ref), [&](const unit& u) {
        return ReadScriptParamUnit(u, static_cast<UnitValue>(row.value), slots);
      });
    case F::Unit:
      return IfResolved(ResolveScriptParamUnit(ref), [&](const unit& u) {
        return ReadScriptParamUnit(u, static_cast<UnitValue>(row.value), slots);
      });
    case F::World:
      return ReadScriptParamWorld(static_cast<WorldValue>(row.value));
    case F::Castle:
      return IfResolved(ResolveScriptParamCastle(ref), [&](const castle& c) {
        return ReadScriptParamCastle(c, static_cast<CastleValue>(row.value));
      });
    case F::Corps:
      return IfResolved(ResolveScriptParamCorps(ref), [](const gundan& g) { return ReadScriptParamCorpsIndex(g); });
    case F::Officer:
      return IfResolved(ResolveScriptParamOfficer(ref), [&](const bushou& o) {
        return ReadScriptParamOfficer(o, static_cast<OfficerValue>(row.value));
      });
    case F::BattleUnit:
      return IfResolved(ResolveScriptParamBattleUnit(ref), [&](const BattleUnitView& b) {
        return ReadScriptParamBattleUnit(b, static_cast<BattleUnitValue>(row.value), slots);
      });
    case F::BattlePoint:
      return IfResolved(ResolveScriptParamBattlePoint(ref), [&](const BattlePointView& p) {
        return ReadScriptParamBattlePoint(p, static_cast<BattlePointValue>(row.value));
      });
    case F::Kind12:
      return IfResolved(ResolveScriptParamKind12Officer(ref), [&](const bushou& o) {
        return ReadScriptParamKind12Officer(o, static_cast<Kind12Value>(row.value));
      });
    case F::Tribe:
      return IfResolved(ResolveScriptParamTribe(ref), [&](const tribe& t) {
        return ReadScriptParamTribe(t, static_cast<TribeValue>(row.value));
      });
  }
  return 0.0f;
}
