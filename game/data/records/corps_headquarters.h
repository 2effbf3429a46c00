#pragma once
// A corps' headquarters moving to another castle (the player choosing the
// castle when he leads the corps), the heir choice with its family
// warning, the officers of a defeated clan offered to the winner as
// proposals, the outcome test of a construction duty, and small helpers
// the strategy rules share.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class ninmu;
class play_data;
struct ObjectRef;

// ---- Headquarters ----
// Moves the headquarters of the corps seated at the old castle to the
// wanted castle (a valid one), else to the castle the player picks when
// he leads the corps and quiet is clear, else to the corps' return castle.
// Nothing unless the old castle is its corps leader's seat; a corps of one
// castle moves only when its leader is his clan's lord and the clan has
// another corps.
void MoveHeadquarters(castle* oldCastle, castle* wanted, int32_t quiet);
// The castles the player may pick for the corps' new seat: every castle
// of the clan when its lord leads a corps of one castle, else the corps'
// castles; the old castle left out.
void CollectHeadquartersCandidates(const castle* oldCastle, vlib::ptr_list<castle*>& out);

// The clan's seat moves to the castle: its first corps pays the relocation
// (reason 3), both castles' policies reset, the old seat's districts drop
// their selected builds, the castle joins the first corps, the officers of
// the old seat and the lord move, the old seat loses its lord. 1 when the
// move took place.
int32_t RelocateHomeCastle(daimyou* clan, castle* target);

// ---- Heir choice ----
// The player picks the heir among the candidates; a pick from another
// family than the leaving lord's asks once more (message 20097). 1 when
// the player confirmed, the heir in out; out2 gets the clan's family
// members of another line than the heir's.
int32_t ChooseHeirWithConfirm(vlib::ptr_list<bushou*>& candidates, gundan* corps, vlib::ptr_list<bushou*>& out,
                              bushou* leaving, vlib::ptr_list<bushou*>* out2);

// ---- Officers of a defeated clan ----
// The officers of the leaving list not tied to or blocked by clan B's lord
// become proposals of B's first corps (sub-kind 5, value clan A's index),
// the strongest first, as many as script parameter 1000 allows.
void OfferLeavingOfficers(const vlib::ptr_list<bushou*>& leaving, daimyou* clanA, daimyou* clanB);

// ---- Duty outcome ----
// The outcome of a construction duty: true with out 1 (done: forced, or
// the castle's clan lost it), 3 (besieged) or 4 (stopped: forced, or no
// officer may direct it); false while it goes on.
bool CheckWorkOutcome(ninmu* duty, int32_t* out, int32_t forceDone, int32_t forceStop);
// The work still to do lowered by the amount, not below 0 (timed duties).
void ReduceRemaining(ninmu* duty, int32_t amount);

// ---- Helpers ----
// Orders the officers by their envoy rate toward the target clan (the
// scorer's), or without a valid target by their court-petition rate; the
// higher rate first, then the lower index.
void SortOfficersByRate(daimyou* scorer, daimyou* target, vlib::ptr_list<bushou*>& list);
// Unavailable historical faces are replaced unless game option 42 is 1
// or 2.
void ValidateFacesByOption();
// The counterpart of play_data::MarkPlanningShown: a mark of 1 goes back
// to 0 with the planning notice and the state flag.
void ClearPlanningMark(play_data* data);
// The officer of the castle reference's object (a castle's staff, a unit's
// members) with the highest current ability, at least minimum; the first
// of equals. False when none.
bool FindBestOfficerAt(int32_t ability, int32_t minimum, const ObjectRef& place, bushou** out);
// The clan's pending list handed to its first corps with n, then emptied.
void HandOverPendingList(daimyou* clan, int32_t n);
// Every corps targeting a castle of the list drops it; unless keep is set
// every castle of the list ends its preparation. Nothing when none is
// given.
void ReleaseCastleTargets(const vlib::ptr_list<castle*>& castles, const void* none, int32_t reason, int32_t keep,
                          int32_t a, int32_t b);
