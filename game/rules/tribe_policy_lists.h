#pragma once
// Lists the player's screens and the computer clans build over tribes and
// policies: the tribes the map marks for the player, a corps' tribes by
// purpose, and the policies a clan may enact now.

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class daimyou;
class gundan;
class seisaku;
class tribe;

// The tribes the map marks for the player, in table order; none unless the
// player leads a corps. A tribe counts while its district's castle belongs
// to a live corps that is not another leader's corps of the player's clan
// and the player's lord clan stands first in it; of those, a tribe with an
// army in it, at war with the player's clan, held by another corps of the
// clan, not favouring the clan first, or short of troops is marked.
void CollectTribeMarkers(std::vector<tribe*>& out);

// The corps' clan's tribes: mode 0 those favouring it at all, 1 those that
// may send it an army, 2 those not yet fully won (a tribe the clan holds
// no slot in counts as standing 0), 3 those fully won whose district's
// castle the clan holds. Empty for an invalid corps or a mode above 3.
void CollectTribesForCorps(vlib::ptr_list<tribe*>& list, const gundan* corps, int32_t mode);

// The valid policies, in table order, that the clan could enact or raise
// were it not for its money, officers or prestige (neither another policy
// of the set chosen nor the policy locked).
void CollectEnactablePolicies(const daimyou* clan, vlib::ptr_list<seisaku*>& list);
