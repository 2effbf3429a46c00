#pragma once
// What an officer of the departing armies says when the player's attack
// sets out: a remark of his own or of his voice type, or a relative's
// send-off with his answer. Both are chosen from fixed tables of condition
// records whose conditions are the callbacks of ConditionCallbackTable.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class unit;

// (speaker, his unit, no-unit-target flag, no-castle-target flag, the
// found-officer slot) -> non-zero when the condition holds.
using ConditionCallback = int32_t (*)(bushou* speaker, unit* army, int32_t noUnitTarget, int32_t noCastleTarget,
                                      bushou** found);
inline constexpr int32_t kConditionCallbacks = 36;
extern const ConditionCallback ConditionCallbackTable[kConditionCallbacks];

// A remark record: speaker (-1 any), three voice types (-1 none), mode (0
// the lord of his clan, 1 not its lord, 2 anyone), three callbacks (-1
// none), message (0 or less: an empty record).
struct DepartureRemarkRecord {
  int32_t speaker;
  int32_t voices[3];
  int32_t mode;
  int32_t callbacks[3];
  int32_t message;
};
// A send-off record: speaker, voice types, callbacks, the relative's line
// (0 or less: an empty record) and the speaker's answer (0 or less: none).
struct DepartureSendOffRecord {
  int32_t speaker;
  int32_t voices[3];
  int32_t callbacks[3];
  int32_t line;
  int32_t answer;
};
inline constexpr int32_t kDepartureRecords = 98;
extern const DepartureRemarkRecord kDepartureRemarks[kDepartureRecords];
extern const DepartureSendOffRecord kDepartureSendOffs[kDepartureRecords];

// The first remark whose speaker, mode and conditions an officer of the
// departing units meets is shown in the talk window; true when one was.
bool PlayDepartureRemark(const vlib::ptr_list<unit*>& departing);
// The same for the send-offs: the relative who stays behind speaks, and
// the speaker answers when the record has an answer.
bool PlayDepartureSendOff(const vlib::ptr_list<unit*>& departing);
