#pragma once
// Starting the duties of the three kinds and the operations they share:
// a construction of castle facilities, the enactment of a clan policy, and
// a party travelling home. (Their steps, aborts and due hours are the duty
// classes' own, ninmu.h.)

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class facility;
class ninmu;
class ninmu_construction;
class ninmu_policy;
class seisaku;

// Message-log kinds and messages of the duties.
constexpr int32_t kLogConstructionBuilt = 173;
constexpr int32_t kLogConstructionRaised = 274;
constexpr int32_t kLogCastleComplete = 287;
constexpr int32_t kLogDevelopmentAccepted = 290;
constexpr int32_t kLogPolicyCancelled = 195;
constexpr int32_t kLogPolicyForced = 196;
constexpr int32_t kMsgCastleComplete = 81150;
constexpr int32_t kMsgDevelopmentOffer = 81151;
constexpr int32_t kMsgDevelopmentYes = 81152;
constexpr int32_t kMsgDevelopmentNo = 81153;
// Script parameters of what members gain: politics experience and merit
// after a construction (636, 637) and after a policy (638, 639), each of
// the duty's duration.
constexpr int32_t kConstructionExperienceParam = 636;
constexpr int32_t kConstructionMeritParam = 637;
constexpr int32_t kPolicyExperienceParam = 638;
constexpr int32_t kPolicyMeritParam = 639;
// How far a travelling party moves at each step.
constexpr int32_t kTravelStep = 4000;
// The officer flag bit of a member taken up by another assignment.
constexpr uint64_t kDutyFlagBit = uint64_t{1} << 28;

// A construction of the facility in the castle's slots of slot_mask (bits
// 0-9) by the party, or null without a change: the party's first member
// must be alive at a live castle with a live corps, the castle and the
// facility live, the amounts not negative, and no named slot missing,
// closed or already being built. With immediate it costs nothing and ends
// at its first step.
ninmu_construction* StartConstructionDuty(const vlib::ptr_list<bushou*>& party, castle* target, facility* type,
                                          int32_t corps_amount, int32_t cost, uint32_t slot_mask,
                                          int32_t is_upgrade, int32_t immediate);
// The enactment of the policy by the party of its first member's clan, or
// null without a change.
ninmu_policy* StartPolicyDuty(const vlib::ptr_list<bushou*>& party, seisaku* policy);
// The members enrolled (their duty reference names the duty) and the duty
// registered with its castle, as the kind asks.
void StartDuty(ninmu* duty);
// A facility's build time of level 0-4; 0 for an invalid facility or
// another level.
int32_t GetBuildTime(const facility* type, int32_t level);
// The members of the finished duty move over to the other.
void TakeMembers(ninmu* from, ninmu* to);
// The list ordered by rank (highest first), then officer index (lowest
// first).
void SortOfficersByRank(vlib::ptr_list<bushou*>& list);
