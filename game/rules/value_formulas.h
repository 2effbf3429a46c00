#pragma once
// Small derived values the lists, command screens, the AI and proposals
// compare: grades of a value and a clan's march speed base.

#include <cstdint>

class CWorldObject;
class daimyou;
class unit;

// 3, 2, 1 or 0 as the value reaches parameter 909, 908, 907 or none of
// them; -1 when either object is not valid.
int32_t GradeValue(const CWorldObject* a, const CWorldObject* b, int32_t value);
// Parameter 14 of (0, the clan's policy effect 20); an invalid clan uses 0.
int32_t GetMarchSpeedBase(const daimyou* clan);
// The same for the army's owning clan; 0 for an invalid army.
int32_t GetMarchSpeedBase(const unit* army);

class bushou;
class castle;
class gundan;
class province;
struct ObjectRef;

// ---- Duties ----
// Parameter 117 of (parameter 137 of the officer and his ability the duty
// type names, the type's base value, and for duty type 0 the trait 1
// effect of his castle's group, for type 3 the trait 40 effect of his
// clan's home castle's group and the clan's policy effect 75).
int32_t GetDutyAptitude(const bushou* officer, int32_t dutyType);
// The same for the district's acting holder (its holder, else its head
// officer, while its ruling castle's clan is valid), the ruling castle's
// group and its clan.
int32_t GetHolderDutyAptitude(const province* district, int32_t dutyType);
// Parameter 171 of (a, b, the district's developed slots of the
// settlement kind).
int32_t GetDevelopmentKeep(const province* district, int32_t settlementKind, int32_t a, int32_t b);

// ---- Trade ----
// The corps' four trade figures (parameters 523-526 of the trade counter,
// the trade event of the last year, the season and the clan's policy
// effects 4 and 35); 1 each unless a valid corps of a valid clan trades
// in a running game.
void GetTradeFigures(const gundan* corps, int32_t (&out)[4]);
// The amount the corps may trade of kind 0 (buy food into its leader's
// castle), 1 (buy into the corps' reserve) or 2 (sell the castle's food): parameter 527/529/530 of the clan's prestige grade, policy
// effects and (with stockFlag) the corps' trade so far, raw, or passed
// through parameter 532/531 with the room, the money and the trade
// figure. reason (when given): -1 the trade may be made, 6 blocked until
// the clan's trade date, else why not.
int32_t CheckTrade(const gundan* corps, int32_t kind, int32_t* reason, int32_t stockFlag, int32_t rawFlag);

// ---- Tests ----
// A roll below 100 kept for the officer all day, under parameter 810 of
// the officer and the value.
bool PassesDailyChance(const bushou* officer, int32_t value);
// The clan's first corps' money and balance are not below 0; when they are
// and act is set, the clan's policies are cancelled for debt.
bool CanPay(daimyou* clan, int32_t act);
// A castle or unit has not used the trait in the last 30 days (other
// kinds: true).
bool CanUseTrait(const ObjectRef& ref, int32_t trait);
// Some officer placed at the castle could be given a fief: at his own
// unbesieged castle, not with an army, neither lord nor corps leader, not a
// castle lord unless the player's clan gives fiefs to castle lords, holding
// a fief outside the home area or seated with the clan's lord, and of a
// rank that holds fiefs.
bool HasFiefCandidate(const castle* target);
