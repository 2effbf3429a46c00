#pragma once
// Small helpers of the world records: a ten-entry dated memory, the count
// of special villages, and program-wide switches the rules set.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"

class bushou;
class kind17;
class province;

// Ten keys (0-254; 255 or more marks an empty entry) with the date each
// was last recorded.
struct DatedMemory10 {
  struct Entry {
    uint16_t key = 255;
    GameDate date;
  };
  Entry entries[10];

  // The key's date becomes the current date; a new key takes the first
  // empty entry, else the oldest one (the first of equal ones). Keys above
  // 254 are ignored.
  void Record(int32_t key);
};

// Raises the owning clan's counter of a special settlement kind (2, 3, 4,
// 9, 11, 12) when the district's slot holds a done village of it.
void CountSpecialVillage(province* district, int32_t slot);

// The play data's player officer, when a play-data record exists.
void SetPlayerOfficerIfAny(bushou* officer);

// Set when the timed-event check found a change.
void MarkTimedEventsChanged();
int32_t TimedEventsChanged();

// While non-zero, face display option 42 does not remap face images.
void SetFaceOptionSuppressed(int32_t value);
int32_t IsFaceOptionSuppressed();

// ---- Crest choice of the start menus ----
// One row of the house crest table: a family group (-1 for the crests no
// family owns) and its crest id 0-240. The 207 rows lie in crest order.
struct HouseCrestRow {
  int16_t family_group;
  int16_t crest;
};
inline constexpr int32_t kHouseCrestRows = 207;
const HouseCrestRow* GetHouseCrestTable();
// The crests a new clan may take, in crest-table order, crest 182 first
// when offered: every crest that no valid clan uses and that is not
// reserved, and the current crest. Fills out when given; the count.
int32_t BuildCrestChoiceList(int32_t currentCrest, std::vector<int32_t>* out);

// ---- Officer list order ----
// Sorts the officers by the key the function gives each (kept in their
// sort-key field meanwhile): ascending keys when ascending is non-zero;
// equal keys by officer index, ascending when the index flag is non-zero.
// Without an index flag it is the negation of ascending. The keys go back
// to -1 afterwards. The sort is stable and relinks the list's own nodes.
void SortOfficersByKey(vlib::ptr_list<bushou*>& list, const std::function<int32_t(const bushou*)>& key,
                       int32_t ascending, const int32_t* indexAscending);

// The officer link of an officer-to-lord record; the loader resolves it
// again by officer index.
void SetPooledRecordOfficer(kind17* record, bushou* officer);

// ---- Planning screens' notice ----
// The program-wide game-state record: its state flag is 1 while the play
// data's planning mark is 1.
struct GameStateRecord {
  int32_t state_flag = 0;
};
GameStateRecord* GetGameStateRecord();
// The program-wide value the planning screens' notice shows.
int32_t& PlanningNoticeValue();
