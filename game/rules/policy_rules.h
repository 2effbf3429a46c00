#pragma once
// Clan policies: what enacting or raising a level costs, the officers it
// needs, the monthly upkeep and the share still due this month, whether a
// clan may enact or raise a policy now (and every reason why not), the
// per-level queries and status texts of the policy screens, and the
// display line of one policy effect.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class daimyou;
class seisaku;

// ---- Values (script parameters 687, 657, 644) ----
// Level above 4: the clan's current level, the next one while the policy is
// held or being enacted (at most the maximum level). The clan comes from
// the officer list when one is given (0 when it names another clan).
int32_t EnactCost(const seisaku* policy, const daimyou* clan, const vlib::ptr_list<bushou*>* officers, int32_t level);
// Level -1: the clan's current level.
int32_t RequiredOfficers(const seisaku* policy, const daimyou* clan, int32_t level);
// The given policy, or every policy the clan holds, enacts or raises
// (states 1, 2, 4), each priced at its level (the next one while raised).
int32_t PolicyMonthlyUpkeep(const daimyou* clan, const seisaku* policy, int32_t level);
// (30 - day) / 30 of the policy's monthly upkeep.
int32_t PolicyUpkeepRestOfMonth(const daimyou* clan, const seisaku* policy);

// ---- The enactment check ----
// Reason bits; all tests run so that a screen can name every reason.
namespace policy_reason {
constexpr uint16_t kNotUnheld = 0x1;
constexpr uint16_t kAtMaximum = 0x2;
constexpr uint16_t kPrestige = 0x4;
constexpr uint16_t kOtherChosen = 0x10;
constexpr uint16_t kLocked = 0x80;
constexpr uint16_t kEnacting = 0x100;
constexpr uint16_t kRaising = 0x400;
constexpr uint16_t kOfficers = 0x800;
constexpr uint16_t kUpkeep = 0x1000;
constexpr uint16_t kCounter = 0x2000;
}  // namespace policy_reason

// target -1 (or above 4, or below the current level) tests the current
// level. A suspended policy (state 5) is tested only on its upkeep unless
// checkAllInState5 is set.
bool CheckPolicyEnactment(const daimyou* clan, const seisaku* policy, uint16_t* reasons, int32_t target,
                          int32_t requireUnheld, int32_t checkAllInState5, int32_t skipUpkeep);
// The clan's counter of a requirement category (2, 3, 4, 9, 11, 12 its six
// settlement counters; any other category 0).
int32_t GetRequirementCounter(const daimyou* clan, int32_t category);
// The members of the clan qualifying for the policy, in member order,
// stopping at limit (when 0 or more).
int32_t CountQualifiedOfficers(const seisaku* policy, const daimyou* clan, int32_t limit, int32_t flag);

// ---- Levels ----
// The category when it is 1-3, else -1.
int32_t GetCategory(const seisaku* policy);
// Level below 5 as given, else the clan's current level; -1 above 4; 0
// without a valid clan, policy or group record.
int32_t GetCategoryValue(const seisaku* policy, const daimyou* clan, int32_t level);
// -1 without a valid clan or policy or for another requirement kind than
// 1; 0 above level 4.
int32_t GetRequirementCategory(const seisaku* policy, const daimyou* clan, int32_t level);
int32_t GetRequirementCount(const seisaku* policy, const daimyou* clan, int32_t level);
int32_t GetRequirementProgress(const seisaku* policy, const daimyou* clan, int32_t level);
// The display line of effect n of the level; empty outside.
const char16_t* GetEffectText(const seisaku* policy, int32_t level, int32_t n);
// 73980 reachable and enactable, 73981 neither, 73982 reachable only, 73983
// enactable only, 73984 reached; -1 above the maximum level.
int32_t GetPolicyLevelStatusText(const daimyou* clan, const seisaku* policy, int32_t level, int32_t checkReach,
                                 int32_t countPending);

// ---- Effect texts ----
// The display line of an effect id and value (a scratch text; empty for
// an id of 500 or more).
const char16_t* FormatEffectText(int32_t effectId, int32_t value);
