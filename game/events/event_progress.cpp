// The event engine's progress in saves: for each of the 32 flow slots its
// timers, running mask, variables, slot flags and fired flags; then (not in
// a scenario's start data) the progress-flag word and the sixteen global
// variables. The re-enlist rings are not saved.

#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/data/records/record_streams.h"
#include "game/events/event_manager.h"

using stream::Value;
using stream::Values;

bool FlowSlotState::Serialize(SaveArchive& archive) {
  Values(archive, hours);
  Values(archive, runningTimers);
  Values(archive, vars);
  Value(archive, slotFlags);
  // Older saves carry the first 256 fired flags only.
  const int32_t words = archive.GetVersion() >= save_version::kEventFiredFlags512 ? kFiredWords : 8;
  for (int32_t i = 0; i < words; ++i) Value(archive, firedFlags[i]);
  return archive.ErrorCount() == 0;
}

bool EventManager::Serialize(SaveArchive& archive) {
  if (archive.IsReading()) Reset();
  for (FlowSlotState& slot : slots) slot.Serialize(archive);
  if (!archive.IsFixedData()) {
    Value(archive, progressFlags);
    Values(archive, globalVars);
  }
  return archive.ErrorCount() == 0;
}
