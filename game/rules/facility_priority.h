#pragma once
// The build priority of facility types at a castle: each candidate's
// score from the castle's policy and tendency, how many of its type the
// castle has or plans, its front line and threats, its clan's policies and
// the traits of its staff.

#include <cstdint>
#include <vector>

class castle;
class facility;

// The traits 0-99 of the castle's staff and its lord, counted by trait
// (out holds 100 counters); nothing for an invalid castle.
void CountStaffTraits(const castle* target, int32_t out[100]);
// Scores every candidate for the castle (written into its score): the
// planned facilities count as built; a policy override of 1-5 stands for
// the castle's policy.
void ScoreFacilityCandidates(castle* target, const std::vector<facility*>& candidates,
                             const std::vector<const facility*>* planned, int32_t override_policy);
