#pragma once
// What the event engine asks of the event and talk player: showing an
// event record's scene, the notices after a trigger run, the fixed scene
// and milestone sequences, the officer adjustment table, a record's start
// test and the option refresh. Until the talk player is built these are
// stand-ins that show nothing; they keep a record of what they were asked
// to play, so that a test (and the log) can see which scenes a run would
// have shown.

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class kind32;

// Shows an event record's scene (statement 120).
void ShowEventRecord(kind32* record);
// The notices of the records that occurred and the officers who joined the
// player's clan.
void ShowEventNotices(const vlib::ptr_list<kind32*>& records, const vlib::ptr_list<bushou*>& officers);
// One of the three fixed scene sequences (statement 1800, n 0-2).
void PlayFixedSceneSequence(int32_t n);
// One of the three milestone sequences (statement 1900, group 0-2).
void PlayMilestoneSequence(int32_t group);
// Entry n of the officer adjustment table (statement 850).
void ApplyOfficerAdjustment(int32_t n);
// The start test of a record of the 149-record table with force
// (statement 1810); 0 when it does not start.
int32_t StartRecordWithForce(int32_t record);
// The talk player's option refresh after officers came into play.
void RefreshTalkOptions();

// The stand-in's record of what it was asked to play.
struct TalkRequest {
  enum Kind : int32_t { kScene, kNotices, kFixedSequence, kMilestone, kAdjustment, kRecordStart };
  Kind kind;
  int32_t value;  // the event record's id, the count of notices, n, the group
};
const std::vector<TalkRequest>& TalkRequests();
void ClearTalkRequests();
