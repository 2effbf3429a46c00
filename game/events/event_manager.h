#pragma once
// The event engine's entry points that the rest of the game calls.

#include <cstdint>

class bushou;

class EventManager {
 public:
  // The timed-event check of a new game day: with noTick 0 the per-slot
  // timers advance first; then, unless an event is running, the date
  // triggers are raised and their events run. Nothing happens while the
  // event system does not exist or is switched off.
  static void CheckTimedEvents(int32_t noTick);
  // At the start of a day, with the tutorial option on: queues the
  // day-start tutorial check and runs the tutorial flow.
  static void DayStartTutorialCheck();
  // The month end's death hook with the officers about to die (count
  // entries).
  static void OnOfficersDying(bushou* const* officers, int32_t count);
  // Reloads the flow scripts ("FLOW/*.bsf") when the event engine exists.
  static void ReloadFlowScripts();
  // The event system exists.
  static bool Exists();
  // Bit n (modulo 32) of the event system's progress-flag word; 0 without
  // the event system.
  static int32_t TestFlag(int32_t n);
};
