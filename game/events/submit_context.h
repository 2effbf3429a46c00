#pragma once
// The proposal context: one record through which the proposal code passes
// the proposal being carried out, preset targets, a preset value and the
// hourly generation budget between callers that do not call each other;
// and the proposal queries the proposal screens, the execution and
// generation code and the events ask (submit_queries.cpp).

#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"
#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class gundan;
class kind21;
class kind28;
class province;
class tribe;

class SubmitContext {
 public:
  SubmitContext();
  virtual ~SubmitContext() = default;

  // The proposal being carried out (or a type-43 proposal waiting); null
  // otherwise.
  kind21* currentSubmit = nullptr;
  // Targets a caller fills right before it creates a proposal and empties
  // at once.
  ObjectRef presetRef[2];
  // A value set right before a proposal of a particular type is created,
  // -1 when unset.
  int32_t presetValue = -1;
  // The district highlight of the current proposal is not empty; held.
  int32_t highlightShown = 0;
  int32_t highlightHold = 0;
  // Values the execution side fills lazily, one index at a time.
  std::vector<int64_t> valueCache;
  // The hourly generation budget.
  int32_t budgetStop = 0;
  int32_t budgetTotal = 0;
};

// The context; built on first use (thread-safe), kept until program exit.
SubmitContext* GetSubmitContext();

// ---- Queries ----
// The live proposals of the corps (all, not under way, under way of a type
// or of any type with -1) into out, emptied first; the count of out.
int32_t CollectCorpsSubmits(const gundan* corps, vlib::ptr_list<kind21*>& out);
int32_t CollectPendingSubmits(const gundan* corps, vlib::ptr_list<kind21*>& out);
int32_t CollectUnderWaySubmits(const gundan* corps, vlib::ptr_list<kind21*>& out, int32_t type);
// For every under-way proposal of type 3 of the corps, the tribe its
// target list 0 names (null when none) appended to out, which is not
// emptied.
void CollectUnderWayTribeTargets(const gundan* corps, vlib::ptr_list<tribe*>& out);
// The district of an officer's location: a castle's (kinds 2 and 4), the
// district a still existing unit reports (kind 3); null otherwise.
province* GetHomeProvince(const bushou* officer);
// The district of the proposal's adviser: his lowest-indexed fief, else
// his castle's district.
province* GetAdviserProvince(const kind21* proposal);
// The officers placed at the officer's castle who hold fiefs by their
// fief standing (a standing-3 officer ends the scan).
vlib::ptr_list<bushou*> CollectFiefHoldersAtCastle(const bushou* officer);
// The holder of the first district of the officer's castle it controls
// whose holder is valid, not his clan's lord and has the trait.
bushou* FindCastleHolderWithTrait(const bushou* officer, int32_t trait);
// The remaining countdown into *remaining and (duration - remaining) /
// duration; 0 for a proposal that is not valid.
float GetProgressRatio(const kind21* proposal, int32_t* remaining);
// The history record to overwrite: the oldest (its hour stamp, then its
// index).
kind28* PickSubmitHistorySlot();
