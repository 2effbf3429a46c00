#pragma once
// A clan lord's successor, the kin told of what befell a relative, and the
// memories officers keep of one another.

#include <cstdint>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"

class bushou;
class daimyou;
class officer_memory;
struct ObjectRef;

// The clan's successor to the lord chosen and installed (the location
// names where the lord leaves from).
void ChooseSuccessor(daimyou* clan, bushou* lord, const ObjectRef* location);
// The lord's kin who care about the officer react to his departure (list:
// officers left out, or null).
void NotifyKin(bushou* lord, bushou* officer, const vlib::ptr_list<bushou*>* skip);
// Officer a remembers officer b (and c) with the kind from the start date
// (empty: now) for days (negative: the kind's months); the existing
// record e renews itself instead.
void RecordOfficerMemory(bushou* a, bushou* b, bushou* c, int32_t kind, const GameDate& start, int32_t days,
                         officer_memory* e);
