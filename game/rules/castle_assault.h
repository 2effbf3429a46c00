#pragma once
// Armies attacking a castle: per combat step, the damage to its walls
// (durability), to its garrison, and the losses the castle inflicts on one
// attacking unit. Each is a chain of script parameters over the attacking
// units, the castle's defence record and how fully the castle's road links
// are closed off (the encirclement). In the wall stage attackers use their
// castle-attack value, in the assault stage their plain attack value.

#include <cstdint>
#include <list>
#include <vector>

#include "game/data/records/world_object.h"

class castle;
class unit;
struct KassenInfo;

using AttackerList = std::list<WeakRef<unit>>;

// The inputs of one defence computation, built by the caller.
struct AssaultContext {
  uint32_t slotFlags = 0;  // bit 0 leadership, bit 1 valor, bit 2 intelligence slot
  castle* target = nullptr;
  AttackerList attackers;
  int32_t garrison = 0;
  int32_t durability = 0;
  int32_t directionCount = 0;  // approach directions, used when attackers is empty
  int32_t totalTroops = 0;     // attacking troops, used when attackers is empty

  // Slot flags, castle, a copy of the list, and the castle's troops and
  // durability as they stand.
  static AssaultContext Make(uint32_t slotFlags, castle* target, const AttackerList& attackers);
};

struct CastleDefenceRecord {
  int32_t ability[3] = {};  // leadership, valor, intelligence of the castle group
  int32_t policy[3] = {};
  int32_t effect[3] = {};
  int32_t encirclement = 0;
};

struct AssaultSummary {
  int32_t slotValue[3] = {};
  int32_t policySum = 0;
  int32_t effectSum = 0;
  int32_t balance = 0;
  int32_t encirclement = 0;
};

// Bit 0 of the state flags of the castle's own district; false for an
// invalid castle.
bool InAssaultStage(const castle* target);
// Script parameter 974 over the occupied and usable road links of the
// castle's district (at most eight usable links are looked at).
int32_t CastleEncirclement(const castle* target, const AttackerList& attackers);
// The number of valid road links of the castle's district (0 without one).
int32_t CountCastleLinks(const castle* target);
CastleDefenceRecord BuildCastleDefence(const AssaultContext& context);
AssaultSummary SummariseAssault(const AssaultContext& context, const CastleDefenceRecord& defence);

// The damage rules. The battle record is not read by them; 0 for an
// invalid castle or an empty list.
int32_t CastleWallDamage(KassenInfo* info, castle* target, const AttackerList& attackers);
int32_t CastleGarrisonDamage(KassenInfo* info, castle* target, const AttackerList& attackers);
// 0 unless the castle and the unit are valid and the list is not empty.
int32_t CastleCounterLosses(KassenInfo* info, castle* target, unit* attacking, const AttackerList& attackers);

// Values paired with their holders, highest value first; equal values keep
// the lower table position first.
struct RankedValue {
  int32_t value;
  int32_t position;
  int32_t index;  // the caller's own index of the holder
};
void RankValues(std::vector<RankedValue>& values);
