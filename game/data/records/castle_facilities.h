#pragma once
// A castle's ten facility slots, the facility effects they add, the build
// options the castle-town screens show with their reasons, the policy
// scopes that unlock facilities, the castle policy and class, and its five
// lord's-order slots: finding and opening one, the officers who may take
// an order, the ability that drives it, its daily progress and the days it
// has left.

#include <cstdint>
#include <map>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class facility;
struct LordsOrderSlot;

// ---- Slots ----
// The facility of slot 0-9 while its state is 2 or more; -1 otherwise.
int32_t GetSlotFacility(const castle* target, int32_t slot);
// The level of slot 0-9; 0 for another slot.
int32_t GetSlotLevel(const castle* target, int32_t slot);
// The state of slot 0-9 (-1 no site, 1 open site, 2 building, 3 built, 4
// upgrading); -1 for another slot.
int32_t GetSlotState(const castle* target, int32_t slot);

// ---- Facility effects ----
// The total of the effect over the built facilities (states 3 and 4): the
// stored total with cached set, else summed anew. 0 for an invalid castle
// or effect -1.
int32_t GetFacilityEffect(const castle* target, int32_t effect, int32_t cached);
// The stored totals of the effect over every valid castle of every corps.
int32_t SumFacilityEffect(const daimyou* clan, int32_t effect);
// The built district slots (status 0 at level 10) holding settlement type
// 0-99 over the districts of every valid castle of every corps of the clan,
// counted up to stop_at when it is above 0; 0 for an invalid clan or type.
int32_t CountProvinceFacilities(const daimyou* clan, int32_t type, int32_t stop_at);

// ---- Build options ----
// Why a facility may or may not be built or upgraded: the reason bits.
namespace facility_reason {
constexpr int16_t kAvailable = 0x1;
constexpr int16_t kUniquePresent = 0x2;
constexpr int16_t kPolicyMissing = 0x8;
constexpr int16_t kSpecialNotMet = 0x10;
constexpr int16_t kNoBuilder = 0x20;
constexpr int16_t kNoFunds = 0x40;
constexpr int16_t kNoWork = 0x80;
constexpr int16_t kNoOpenSite = 0x100;
constexpr int16_t kCommerceLow = 0x400;
constexpr int16_t kYieldLow = 0x800;
constexpr int16_t kBesieged = 0x1000;
}  // namespace facility_reason

struct FacilityOption {
  int32_t available = 1;
  int16_t reasons = 0;
  int16_t money_short = 0;
  int16_t work_short = 0;
};

// The options of one facility (when valid) or of every valid facility
// type, by mode: 0 build, 1 build test without funds, 2 upgrade, 3 and 4
// other tests (4 ignores a siege). Modes 1, 2 and 4 stop a facility's
// checks at its first failure. The map is emptied first; it stays empty
// unless the castle, its corps and its clan are valid.
void EvalFacilityOptions(const castle* target, int32_t no_unique_check, std::map<const facility*, FacilityOption>& out,
                         const facility* only, int32_t mode);
// The clan policy effect ids that unlock the facility at the castle.
void CollectPolicyScopes(std::vector<int32_t>& out, const castle* target, const daimyou* clan, const facility* type);
// The highest level the facility may reach at the castle through the
// abilities of its mask (script parameters 178 and 694); its base level
// without one; 0 while the owner clan's level cap is off.
int32_t CalcFacilityMaxLevel(const castle* target, const facility* type);

// ---- Policy and class ----
int32_t GetPolicy(const castle* target);
// 0: message 25399; 1-5: the names of tendencies 4, 0, 1, 2, 3; else the
// empty text.
const char16_t* GetCastlePolicyName(int32_t policy);
// The four tendencies the castle's class allows (1 allowed).
void GetAllowedTendencies(const castle* target, int32_t out[4]);

// ---- Lord's-order slots ----
LordsOrderSlot* GetLordsOrderSlot(castle* target, int32_t n);
// With extra the first free slot of 1-4; else slot 0 when free; null.
LordsOrderSlot* FindFreeOrderSlot(castle* target, int32_t extra);
// Opens the castle's own order (slot 0) by chance and for a drawn number
// of days; null when any step fails (slot 0 then stays as it was).
LordsOrderSlot* OpenOwnOrder(castle* target, int32_t group, int32_t long_duration);
// The map point (x, height, z, 1) of the order: of its target district's
// first slot holding the settlement kind of an order that runs alone,
// else of slot 0. False (out untouched) for an empty slot, a missing
// target or an invalid order type.
bool GetMapPosition(const LordsOrderSlot* slot, float out[4]);
// The officers of the slot's target corps: those free for orders (list a)
// and the others (list b).
void SplitCandidates(const LordsOrderSlot* slot, vlib::ptr_list<bushou*>& a, vlib::ptr_list<bushou*>& b);
// The ability that drives the order: the officer's (his castle's group's
// when he is its lord), else the target's area castle's group's; 0 for an
// empty slot.
int32_t GetDrivingAbility(const LordsOrderSlot* slot, const bushou* officer);
// The work done a day (script parameters 192, 1052 and 191); 0.
int32_t GetDailyProgress(const LordsOrderSlot* slot, const bushou* officer);
// Days until the work is done, rounded up; -1 without progress.
int32_t GetRemainingDays(const LordsOrderSlot* slot, const bushou* officer);
