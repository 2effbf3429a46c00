#pragma once
// The clan's derived values recomputed in one fixed order whenever what
// feeds them changes (a policy, a castle gained or lost, a load, a month),
// and what happens when a clan cannot pay: all its running policies are
// cancelled at once and the player is told which effects were lost. Also
// the policy command's switch and the fall-back when an enacting duty
// ends.

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class daimyou;
class ninmu;
class seisaku;

// partial leaves out the castle refresh, the officers' values, the totals,
// the proposal weights, the home-castle rule, the durability clamp, the
// lord's-order replacement and the map redraw.
void RefreshClan(daimyou* clan, bool partial);

// Every policy the clan holds, enacts or raises cancelled (an enacting one
// back to 0, the others suspended), its enacting duty ended, the clan
// refreshed; the player's clan gets log 52 and the report of what was lost.
void CancelPoliciesForDebt(daimyou* clan);
// The report's second text: message 28607, then per group of lost effects
// a line separator (26567) and the group's line (28608-28613); empty when
// no group was lost.
std::u16string BuildDebtReportText(const std::vector<int32_t>& lost);

// The duty ended when valid and of the subtype: its end step with (a, b,
// c), then its clean-up.
void EndDuty(ninmu* duty, int32_t subtype, int32_t a, int32_t b, int32_t c);

// The policy command's switch: a suspended policy resumes once its rest of
// the month is paid; else 0 -> 2, 2 -> 0, 1 -> 4, 4 -> 1 with a duty for it.
void TogglePolicy(daimyou* clan, seisaku* policy, const vlib::ptr_list<bushou*>& officers);
// A policy still being enacted (2) or raised (4) falls back (0, 1).
void WithdrawPolicy(daimyou* clan, seisaku* policy);
