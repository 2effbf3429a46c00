#pragma once
// The values every rule, list and AI decision reads of an officer: age,
// merit and status rank, loyalty and its band, the four current abilities
// and the values derived from them, the clan he is shown with, his voice
// and the merit preview of a kumigashira action. All are read-only but
// IncrementCappedCounter and EvalKumigashiraMerit without preview; none
// allocates, and a null or invalid officer gives the neutral value named
// per operation.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;

// ---- Age ----
// 20 for an officer whose age is fixed (flags2 bit 19); else the current
// year - birth year + 1 (born this year: 1); -2 without play data or for a
// birth year still to come (and for a null officer).
int32_t GetAge(const bushou* officer);
// The same without the birth-year test: 0 or less for a birth still to
// come. Relatives are compared with it.
int32_t GetAgeUnchecked(const bushou* officer);

// ---- Merit and status rank ----
// The stored merit; for a retainer (status 7) of a valid clan last year's
// parts taken off with without_last_year, this year's parts added unless
// without_this_year, capped at 50,000. 0 for an invalid officer.
int32_t GetMeritTotal(const bushou* officer, int32_t without_last_year, int32_t without_this_year);
// Rank 0-7 for a merit: a given merit (0 or more) as it is; else 6 for the
// lord of his clan, else his merit (a retainer of a valid clan: last
// year's parts off with without_last_year, capped at 50,000). The rank
// climbs through the status-rank records 1-7 while their threshold is
// above 0 and reached. 0 for a null or invalid officer.
int32_t GetMibunRank(const bushou* officer, int32_t without_last_year = 0, int32_t merit = -1);
// The fief limit of the rank record of his rank; 0 for an invalid officer.
int32_t GetMaxFiefs(const bushou* officer);
// 0 for a null or invalid officer; 6 for the lord of his clan; else the
// rank his stored merit reaches.
int32_t GetRankByMerit(const bushou* officer);
// The rank a merit reaches, without the lord rule.
int32_t GetRankForMerit(int32_t merit);
// The merit threshold of rank record 0-7; 0 when missing or invalid.
int32_t GetMibunThreshold(int32_t rank);
// The clan's officers (every corps) other than its lord whose rank is at
// least min_rank; 0 for an invalid clan.
int32_t CountOfficersOfRank(const daimyou* clan, int32_t min_rank);

// ---- Loyalty (0-20, 10 neutral) ----
// 10 for an officer loyalty does not apply to (IsLoyaltyExempt); 20 when
// block[0] is set; else 10 + the signed entries 1-24, clamped to 0-20.
int32_t CalcLoyalty(const bushou* officer, const int8_t* block);
int32_t GetLoyalty(const bushou* officer);
// Loyalty without entries 17, 20, 21 and 23 and not clamped (block[0] set:
// block[0] + 10); 10 for an exempt officer.
int32_t GetBaseLoyalty(const bushou* officer);
// 3 for an exempt officer; else 0 (at or below parameter 155), 1 (below
// parameter 154) or 2. A negative loyalty is computed.
int32_t GetLoyaltyLevel(const bushou* officer, int32_t loyalty = -1);
// How near he is to leaving: -1 for an invalid officer; 0 for an exempt
// one or a loyalty above 10; 1 at 10, 2 at 9, 3 at 8 or below.
int32_t GetLoyaltyWarning(const bushou* officer);

// ---- Abilities (0 leadership, 1 valor, 2 intelligence, 3 politics) ----
// Base and growth (halved, truncated, while the officer has a condition
// unless whole is set; at least 1) plus the stored bonus, his post bonus
// and, for a holder of a home-area fief of a valid clan, the clan's policy
// effect 7. 0 for another ability or a null officer.
int32_t GetAbility(const bushou* officer, int32_t ability, int32_t whole);
// What his current abilities fit him for: 1 a soldier (leadership or valor
// his first highest, politics below 40), 2 an administrator (politics his
// first highest, leadership and valor below 40), else 0; 0 for a null
// officer, a district head officer or a clan lord.
int32_t GetAptitudeClass(const bushou* officer);
int32_t GetLeadership(const bushou* officer);
int32_t GetValor(const bushou* officer);
int32_t GetPolitics(const bushou* officer);
// 0-4 from parameter 94 over the ability sum, the counts of abilities of
// at least 90, 80 and 70 and the number of valid traits; -1 for an invalid
// officer.
int32_t GetParamRating(const bushou* officer);
// 0-3 as given, 4 the first highest current ability (4 when none is above
// 0); 4 for any other selector.
int32_t PickAbilityIndex(const bushou* officer, int32_t selector);
int32_t PickAbilityValue(const bushou* officer, int32_t selector);
// The highest current ability among the valid officers of the castle's
// officers list; present_only skips officers in a unit or on a duty. 0 for
// an invalid castle or nobody.
int32_t GetMaxAbility(const castle* target, int32_t ability, int32_t present_only);
int32_t GetMaxLeadership(const castle* target);
int32_t GetMaxPolitics(const castle* target);
// Empties out and fills it with his trait group followed by himself;
// nothing for an invalid officer.
void CollectTraitGroup(const bushou* officer, vlib::ptr_list<bushou*>& out);

// ---- Groups, years and ordering ----
// 0 [0, 2305), -1 [2305, 2350), 1 [2350, 2400), 2 [2400, 2780),
// 5 [2780, 2980), 6 the district head officers [2980, 4863), 7 or 8
// [4863, 5133) (7 for a woman who is not a clan lord), 9 [5133, 6133);
// -1 otherwise and for null.
int32_t GetIndexGroup(const bushou* officer);
// Parameter 1018 over his end year, birth year, flag bit 2 and the
// lifespan setting: the year his life ends. 0 for an invalid officer.
int32_t CalcEndYearValue(const bushou* officer);

// ---- Clan shown, relatives, voice, counters ----
// The clan he is shown with: a retainer's valid clan; the player's lord
// clan when he is in its member list; a serving (adoptive) father's clan;
// his clan while the reference resolves; the first clan whose member list
// holds him; else null.
daimyou* GetDisplayClan(const bushou* officer);
// The two share a father and the officer is the younger.
bool IsYoungerSiblingOf(const bushou* officer, const bushou* other);
// The figure siblings are ordered by: the year of birth his age is counted
// from (an officer of fixed age was born 19 years before the current year),
// so that the elder has the lower figure, as the sibling test orders them.
int32_t GetBirthOrder(const bushou* officer);
// The 5-bit voice type (flag bits 6-10); the Chinese builds remap it.
int32_t GetVoice(const bushou* officer);
int32_t GetVoiceNumber(const bushou* officer);
// The counter in flag bits 20-23, never beyond 10.
void IncrementCappedCounter(bushou* officer);
// With preview 0: applies the merit of his kumigashira action (parameter
// 168) and answers 0. With preview: parameter 100 over this year's fief
// merit and the action's merit, less this year's fief merit. -1 without a
// valid action.
int32_t EvalKumigashiraMerit(bushou* officer, int32_t preview);
