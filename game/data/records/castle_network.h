#pragma once
// Which castles of a clan would be cut off from its lord's castle: the
// castles of the set (the clan's own, plus some, less others) that no
// chain of adjacent castles of the same set links to the lord's castle.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class castle;
class daimyou;

// 1 when some castle of the set is cut off; the cut-off castles, in set
// order, go to disconnected (emptied first). 0 for a missing or invalid
// clan, a lord without a valid castle, an empty set or one all connected.
// The two input lists are the caller's copies and are emptied.
int32_t FindDisconnectedCastles(const daimyou* clan, vlib::ptr_list<castle*> extra,
                                vlib::ptr_list<castle*> excluded, vlib::ptr_list<castle*>& disconnected);
