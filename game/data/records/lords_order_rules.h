#pragma once
// A lord's order run to its end: what its completion gives the officer
// and the target district (experience, abilities, a village raised, a
// special settlement finished), the player's result report, and the
// cancellation of one slot, of a list of slots, of every slot of a castle
// and of the order an officer is working on.
// (Enemy ground, IsEnemyGround: district_economy.h; the slots' record:
// castle.h.)

#include <cstdint>
#include <string>
#include <vector>

class bushou;
class castle;
class gundan;
class lords_order;
class province;
class settlement;
struct LordsOrderSlot;

// What the report of a special order shows of the clan's policy that
// counts its settlement kind.
struct LordsOrderPolicyProgress {
  const void* policy = nullptr;
  int32_t required = 0;  // the count the level looked at needs
  int32_t current = 0;   // the clan's count of the settlement kind
  int32_t level = 0;     // the level looked at
  int32_t clanLevel = 0;
  int32_t maxLevel = 0;
};

struct LordsOrder {
  // Completes a set slot: the effects on a valid officer, the player's
  // report, the politics and experience every executor earns, the
  // labour given back, and the slot cleared. A slot not set, or whose
  // type record is missing, is left alone.
  static void Complete(LordsOrderSlot* slot);
  // Cancels every set slot of the list: clearSlots 1 clears each slot,
  // 0 only takes its officer off; payee (may be null) gets the labour
  // back.
  static void CancelList(const std::vector<LordsOrderSlot*>& slots, int32_t clearSlots, gundan* payee);
  static void CancelOne(LordsOrderSlot* slot, int32_t clearSlots, gundan* payee);
  // The policy of class 1 whose level looked at finishes the order's
  // settlement kind; false when none.
  static bool FindPolicyProgress(const LordsOrderSlot* slot, LordsOrderPolicyProgress* out);
  // The officer takes the order that targets the district (a set slot of
  // its home castle): a previous executor whose own slot is set gives it
  // up and nothing is charged; without one the payer is charged when it
  // is the district's corps (the type's extra cost from its corps' funds,
  // its leader's castle's stock or castle value, and its labour). Any
  // failed test changes nothing.
  static void AssignOfficer(gundan* payer, bushou* officer, province* target);
};

// Every set slot of a valid castle cancelled as by LordsOrder::CancelList.
void CancelLordsOrders(castle* target, int32_t clearSlots, gundan* payee);
// The order the officer executes (found through his duty reference) is
// given up: the player hears of it when the officer serves the player's
// corps, the labour goes back to the target's corps, the officer is taken
// off and his duty cleared. Without a usable slot his order bookkeeping
// is cleared instead.
void CancelOwnLordsOrder(bushou* officer);

// ---- Order types ----
// The settlement record a completion effect of kind 7-16 finishes
// (settlement 2, 3, 4, 7, 8, 9, 11, 12, 5, 6); null for another kind.
settlement* GetSettlementKindForEffect(int32_t effectKind);
// The order type's labour cost, completion effects and report picture.
int32_t LordsOrderLabourCost(const lords_order& type);
int32_t LordsOrderEffectKind(const lords_order& type, int32_t effect);
int32_t LordsOrderEffectAmount(const lords_order& type, int32_t effect);
int32_t LordsOrderPicture(const lords_order& type);
// Either of the type's two flag bytes equals the flag.
bool LordsOrderHasFlag(const lords_order& type, int32_t flag);

// ---- Castles ----
// (An officer's duty cleared with his construction-pending flag:
// bushou::LeaveDuty.)
// A held castle and its held paired castle forget each other, with the
// pairing date; a pairing with a castle not held stays.
void ReleasePairing(castle* target);
