#pragma once
// Small helpers of the world records: a ten-entry dated memory, the count
// of special villages, and program-wide switches the rules set.

#include <cstdint>
#include <functional>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"

class bushou;
class castle;
class daimyou;
class gundan;
class kahou;
class kind17;
class province;
struct MapCell;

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

// ---- Small record helpers ----
// The four current abilities summed; 0 for a missing or invalid officer.
int32_t GetAbilityTotal(const bushou* officer);
// The element count of the castle's controlled districts / the clan's
// corps list; the clan's fixed number.
int32_t CountDistricts(const castle* target);
int32_t GetCorpsCount(const daimyou* clan);
int32_t GetNumber(const daimyou* clan);
// The castle's corps while its reference is alive.
gundan* GetCorps(const castle* target);
// The soldiers on their way back to the castle's districts: amount gets
// what will arrive, capped by the room left under the soldiers its own
// districts allow, and days the days until the latest return date, plus
// one. 1 when at least one soldier arrives. 0 for an invalid castle or
// none on the way (amount and days untouched), and 0 when no room is left
// (amount and days set).
int32_t GetIncomingSoldiers(const castle* target, int32_t* amount, int32_t* days);
// Whether the officer's allocation category is 5, resp. 7.
bool IsCategory5(const bushou* officer);
bool IsCategory7(const bushou* officer);
// One more than the highest house number among the officers of the
// categories 1, 9, 5 and 8, counting from 1086 (so at least 1087).
int32_t NextFamilyGroup();

// The castle a corps falls back to: among the castles of every live corps
// of its clan (the excluded castle left out), its leader's castle at once;
// else the lord's castle once met; else the best by: held by this corps,
// lying in the excluded castle's old province, nearer to the position,
// the lower index. Null for an invalid corps or clan.
castle* PickFallbackCastle(const gundan* corps, const castle* excluded, const MapCell& position);

// ---- Face-table picks ----
// A random index among the face-table entries with flag bit 6, drawn from
// the officer's index with the seeded generator / among those with flag
// bit 7, from the game's generator. -1 when no entry has the flag.
int32_t PickOfficerFlagEntry(const bushou* officer);
int32_t PickFlagEntry();

// ---- Lists ----
// For a valid owner: appends every treasure of the world's treasure list
// (header list 5) whose holder is the owner.
void CollectHeaderList5Members(const bushou* owner, vlib::ptr_list<kahou*>& out);
// The heir of a group of officers relative to a reference officer (null:
// the first clan lord of a listed officer, else the leader of the unit one
// of them is in): with sort the list itself is put in heir order and its
// first answers; else the first-ranking officer. Null for an empty list.
bushou* PickHeir(vlib::ptr_list<bushou*>& list, int32_t sort, const bushou* reference);
// The officer's kin within the clan into out; without include_busy only
// those neither in an active unit nor on a valid duty. The count of out.
int32_t CollectAvailableKin(const bushou* officer, const daimyou* clan, vlib::ptr_list<bushou*>& out,
                            int32_t include_busy);
