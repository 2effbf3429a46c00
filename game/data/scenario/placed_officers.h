#pragma once
// Placing the officer editor's officers and the downloadable officers in a
// new game, after the scenario and the downloadable treasures, tactics and
// traits have been read.
//
// Entries come from the user's folder and are checked before use: an entry
// whose new-officer id lies outside 10000-10999, or whose base officer
// lies outside 0-6132, names no officer and is skipped; the walk along
// parent references keeps a visited set, so a loop of entries ends it.

#include <cstdint>

class BushouEditStore;
class bushou;
struct OfficerEditEntry;

constexpr int32_t kUnplacedEntryMessage = 30022;

// The store of the officer editor (nothing without one).
void PlaceEditedOfficers();
void PlaceEditedOfficers(BushouEditStore& store);

// The officer an entry names: its base officer (0-6132), or entry id -
// 4867 for a new officer (ids 10000-10999); null otherwise.
bushou* EditEntryTarget(const OfficerEditEntry& entry);

// Status by the current year: not yet born 0, up to 14 years old 1, past
// the death year 13, else 3 stays 3 and any other becomes 7.
void SetStatusByYear(bushou* officer, int32_t year);

namespace testing_placed_officers {
// Replaces the copy of an entry into its officer and the post of a
// message to the log (null restores them).
void SetApplyEntry(void (*apply)(bushou*, const OfficerEditEntry&));
void SetPostMessage(void (*post)(int32_t messageId));
}  // namespace testing_placed_officers
