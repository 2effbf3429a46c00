#pragma once
// The questions the whole game asks of an officer instead of reading his
// bytes: his life status, his flag bits, whether he lords his clan, corps
// or castle, his post class, his traits and tribe, and the loyalty tests.
// The status and flag tests read one field and need a non-null officer;
// the others accept null and say what null answers.

#include <cstdint>

#include "game/data/records/bushou.h"

class castle;
class daimyou;
class gundan;
class tribe;

// ---- Life status (set only through SetStatus) ----
enum OfficerStatus : uint8_t {
  kStatusUnborn = 0,
  kStatusChild = 1,
  kStatusRonin = 3,
  kStatusHime = 6,
  kStatusRetainer = 7,
  kStatusDead = 13,
};
inline bool IsUnborn(const bushou* o) { return o->status == kStatusUnborn; }
inline bool IsChild(const bushou* o) { return o->status == kStatusChild; }
inline bool IsRonin(const bushou* o) { return o->status == kStatusRonin; }
inline bool IsHime(const bushou* o) { return o->status == kStatusHime; }
inline bool IsRetainer(const bushou* o) { return o->status == kStatusRetainer; }
inline bool IsDead(const bushou* o) { return o->status == kStatusDead; }

// ---- Flag bits ----
namespace officer_flags {
constexpr uint64_t kRetired = uint64_t{1} << 0;
constexpr uint64_t kFemale = uint64_t{1} << 1;
constexpr uint64_t kByoushi = uint64_t{1} << 2;      // death-by-illness mark
constexpr uint64_t kConditionMask = uint64_t{7} << 3;
constexpr uint64_t kExemption = uint64_t{1} << 14;
constexpr uint64_t kOnAssignment = uint64_t{1} << 28;  // envoy or court role
constexpr uint64_t kToujou = uint64_t{1} << 29;      // appearance mark
constexpr uint64_t kFlag30 = uint64_t{1} << 30;
constexpr uint64_t kShowsFaceA = uint64_t{1} << 31;
constexpr uint64_t kUndividedName = uint64_t{1} << 33;
constexpr uint64_t kFlag34 = uint64_t{1} << 34;      // headhunting and rumour result
// flags2
constexpr uint32_t kBornHime = 1u << 16;
constexpr uint32_t kFixedAge = 1u << 19;
constexpr uint32_t kNoDailyChance = 1u << 20;
constexpr uint32_t kSetApartInRecruiting = 1u << 21;
}  // namespace officer_flags

inline bool IsRetired(const bushou* o) { return (o->flags & officer_flags::kRetired) != 0; }
inline bool IsFemale(const bushou* o) { return (o->flags & officer_flags::kFemale) != 0; }
inline bool IsByoushi(const bushou* o) { return (o->flags & officer_flags::kByoushi) != 0; }
inline bool IsFlag14Set(const bushou* o) { return (o->flags & officer_flags::kExemption) != 0; }
inline bool IsToujou(const bushou* o) { return (o->flags & officer_flags::kToujou) != 0; }
inline bool IsFlag30Set(const bushou* o) { return (o->flags & officer_flags::kFlag30) != 0; }
inline bool ShowsFaceA(const bushou* o) { return (o->flags & officer_flags::kShowsFaceA) != 0; }
inline bool HasUndividedName(const bushou* o) { return (o->flags & officer_flags::kUndividedName) != 0; }
inline bool IsFlag34Set(const bushou* o) { return (o->flags & officer_flags::kFlag34) != 0; }
inline bool IsBornHime(const bushou* o) { return (o->flags2 & officer_flags::kBornHime) != 0; }
inline bool HasFixedAge(const bushou* o) { return (o->flags2 & officer_flags::kFixedAge) != 0; }
inline bool IsFlag2Bit20Set(const bushou* o) { return (o->flags2 & officer_flags::kNoDailyChance) != 0; }
inline bool IsFlag2Bit21Set(const bushou* o) { return (o->flags2 & officer_flags::kSetApartInRecruiting) != 0; }
// The 3-bit condition value (0 none).
inline int32_t GetCondition(const bushou* o) { return static_cast<int32_t>((o->flags >> 3) & 7u); }
// Bit 33 of the officer of the index; false without a valid record there.
bool HasUndividedNameByIndex(int32_t index);

// ---- Loyalty and standing ----
// Loyalty does not apply: null or invalid, his clan's lord, status 0, 1,
// 3, 6 or 13, no clan, or the player's officer.
bool IsLoyaltyExempt(const bushou* officer);
// -1 for a null or invalid officer (and, with check_player_duties, without
// a valid player corps or clan of his); 0 when a proposal of the player's
// corps about an officer of another clan lists him; else by 10 - loyalty:
// 0 for a castle lord or a negative difference, 1 for 0, 2 for 1, 3 above.
int32_t GetDiscontentLevel(const bushou* officer, int32_t check_player_duties);
// Null or invalid, a district head officer, or without a valid clan.
bool IsWithoutClan(const bushou* officer);
bool HasRank(const bushou* officer, int32_t rank);
// A valid retainer, not his clan's lord, whose rank with this year's
// merit exceeds the rank without last year's: 1 and the gain in out; else
// 0 (out 0).
int32_t GetRankGain(const bushou* officer, int32_t* out);
bool IsMarried(const bushou* officer);
// Every byte of the block back to 0 kept in its range.
void ResetLoyaltyBlock(bushou* officer);
// Valid, of index group 0, and a woman.
bool IsFemaleOfHistoricalRange(const bushou* officer);

// ---- Posts ----
// His clan exists and its lord is he; with no clan only for null.
bool IsClanLord(const bushou* officer);
// His corps reference is alive and that corps is led by him.
bool IsCorpsLeader(const bushou* officer);
// The lord of his castle (its valid lord, else the district head officer
// of the district it stands in); with no castle only for null.
bool IsCastleLord(const bushou* officer);
// Neither clan lord nor corps leader, and a retainer.
bool IsPlainRetainer(const bushou* officer);
// The corps has a clan whose first live corps it is.
bool IsMainCorps(const gundan* corps);
bool IsRetainerInPostClasses0125(const bushou* officer);
bool IsIdleRetainerInPostClasses0125(const bushou* officer);
bool IsRetainerInPostClasses1245(const bushou* officer);
bool IsFreeRetainerInPostClasses1245(const bushou* officer);
// A home-area fief bonus, a stored ability bonus or a post bonus raises
// the ability.
bool HasAbilityBonus(const bushou* officer, int32_t ability);
// Valid, and his index names a valid district (officers 2980-4862).
bool IsDistrictHead(const bushou* officer);
// Index range 1 or 3 (2400-2779, the district head officers).
bool IsOfficerCategory1or3(const bushou* officer);
// The officers whose name is one undivided text: the marked-officer table
// and the district head officers. -1 is never one.
bool IsMarkedOfficerIndex(int32_t index);
inline constexpr int32_t kMarkedOfficerCount = 76;
extern const int16_t kMarkedOfficers[kMarkedOfficerCount];

// ---- Traits and tribes ----
// One of his trait slots holds the valid trait of that table index (at
// most 254).
bool HasTrait(const bushou* officer, int32_t trait);
// The same, at a level of at least minimum.
bool HasTraitAtLevel(const bushou* officer, int32_t trait, int32_t minimum);
bool IsTribeMember(const bushou* officer);
// The tribe's valid head, else its default head.
bool IsTribeHead(const bushou* officer);
bool IsTribeNonHead(const bushou* officer);
