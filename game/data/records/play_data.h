#pragma once
// The play-data record (kind 1): the one record of the world database that
// describes the running game rather than the world: the clock, the
// player's officer, the options of this play, the names the player typed,
// the guide state and the screens' bookkeeping.

#include <cstdint>
#include <list>
#include <map>
#include <unordered_map>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"
#include "game/system/world_link.h"

class bushou;
class castle;
class daimyou;
class gundan;
class kahou;
class kind21;
class province;
class seisaku;
class unit;

// (UserTextList, the user-entered name and text lists: game/system/world_link.h.)

// The lookup cache of the record: rebuilt after every load.
struct PlayLookupCache {
  int8_t state = -1;
  int64_t value64 = 0;
  int32_t value32 = 0;
  void* pointer = nullptr;
  std::map<int32_t, int32_t> first;
  std::map<int32_t, int32_t> second;
  int32_t count = 0;
  std::unordered_map<int32_t, int32_t> hashed;

  PlayLookupCache();
  void Reset();
};

// The stack the screens use to come back to where they were, and the
// proposal lists of the play.
struct ProposalBlock {
  struct SavedEntry {
    int32_t index = -1;
    int32_t value = 0;
  };
  SavedEntry entries[4];  // popped last first
  uint8_t zeroed[64] = {};
  int32_t count = 0;
  vlib::ptr_list<const void*> lists[6];
  vlib::obj_list<const void*> other_list;
  uint8_t tail = 255;

  void Reset();
};

// The field battle being set up: its district and the armies of its two
// sides. Reset: flags 2, counters 0, no district, empty sides; a request
// sets flag bit 0 (reading 3). Kept while the battle runs, not saved.
struct KassenInfo {
  int32_t value = 0;
  uint32_t count1 = 0;
  uint32_t flags = 2;
  int16_t count2 = 0;
  province* district = nullptr;
  std::list<WeakRef<unit>> sideA;
  std::list<WeakRef<unit>> sideB;
  uint32_t count3 = 0;

  void Reset();
};

class play_data : public CWorldObject {
 public:
  static constexpr int32_t kGuideFlags = 20;

  play_data();
  ~play_data() override;

  int32_t GetKind() const override { return 1; }
  // The current date is a valid game date.
  bool IsValid() const override { return IsValidDate(current_date); }
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  void PostLoadForward() override {}
  // A downloadable scenario's title (scenarios 40-99), else message
  // 15021 + title index (0-24); else the empty text.
  const char16_t* GetName() const override;

  // Every field to its default; with keep false the proposal block too,
  // and the kept value unless the global setting keeps it.
  void Reset(bool keep);
  // Guide entry n (0-19) to 0, 1 or 2 while the flags are not frozen.
  void SetGuideFlag(int32_t entry, int32_t value);
  // Puts the policy on the list of policies to announce to the player,
  // once.
  void AnnouncePolicy(seisaku* policy);
  // 1 once an event has founded a new clan: flagged policies unlock.
  void SetFoundedFlag(int32_t value);
  // This month's statistics counter (0-13; others change nothing) moved
  // by the amount, kept within 0-99,999,999.
  void AddStatistic(int32_t counter, int32_t amount);
  // 1 when the treasure is kept back from the computer clans.
  int32_t BlocksRecord(const kahou* record) const;
  // The player's officer and his clan; null leaves the player without one.
  void SetPlayerOfficer(bushou* officer);
  void BeginClanFounding() { founding[0] = 1; }
  void EndClanFounding() { founding[0] = 0; }

  // The text of one entry of a user-entered list; the empty text outside
  // the list, and for readings in a build without them.
  const char16_t* GetUserText(UserTextList list, int32_t entry) const;
  // Bit 2 of the play-data flag word.
  bool IsFlagBit2Set() const;
  // The world's play data's lookup cache; null without a play data.
  static PlayLookupCache* GetLookupCache();
  // The fixed-rules mark and the two tests it gates for options 5 and 9.
  bool HasFixedRulesMark() const;
  int32_t FixedRuleTest() const;
  int32_t IsRuleLocked() const;
  // Whether achievements and play records may be recorded now; lenient 0
  // asks for the strict form.
  int32_t AllowsAchievements(int32_t lenient) const;

  // ---- What the event engine reads and sets ----
  // The flow enable mask: bit n lets flow slot n hold a file. It is the
  // 32-bit value after the player block, which scenarios carry (255 by
  // default: slots 0-7).
  uint32_t FlowEnableMask() const { return static_cast<uint32_t>(value_after_player); }
  // The stop flag (no event runs while it is set), the slot restriction
  // (only flow slots 2-11 and 18-29 may start), the opening check (set
  // while the strategy map runs its own first timed-event check), the
  // milestone-only mode of a new game, the flag of event record 4035, and
  // the month remembered by the event statements' proposals. Their place in
  // the record is fixed by the rules that set them.
  bool IsStopped() const;
  bool IsSlotRestricted() const;
  int32_t OpeningCheckFlag() const;
  int32_t MilestoneModeWord() const;
  bool IsRecord4035FlagSet() const;
  // Whether the current year and month differ from the remembered one.
  bool IsProposalMonthNew() const;
  // The two event flags of statements 1850 and 1851.
  void SetEventFlag(int32_t which, int32_t on);
  bool IsClanFounding() const { return founding[0] != 0; }

  // Marks the army planning screens as shown: the planning mark, the
  // program-wide notice value and the game-state record's flag become 1
  // (nothing changes while the mark is already 1).
  void MarkPlanningShown();

  bool CommandScreenFlagsClear() const { return commandScreenFlags[0] == 0 && commandScreenFlags[1] == 0; }
  int32_t GetBlockFlag() const { return startDelayBlocker; }

  // ---- Fields, in record order ----
  // Days elapsed: raised by one at every change of game day.
  int32_t dayCount = 0;
  uint8_t hour_counter = 0;                // 0-23
  int32_t scenario_number = -1;            // 40-99 downloadable
  GameDate current_date;                   // the game clock
  // The game's random base: the low 16 bits of the random seed chosen when
  // the game was started.
  uint32_t randomBase = 0;
  vlib::ptr_list<daimyou*> clans;
  std::list<WeakRef<gundan>> corps;
  int32_t start_values[2] = {0, 0};
  GameDate start_date;
  int32_t value_b = 0;
  uint32_t play_flags = 1;                 // bit 2: guide flags frozen
  uint8_t raw_value[8] = {};
  bushou* officer_b = nullptr;
  uint8_t founding[2] = {0, 0};            // 1 while an event founds a clan
  int32_t values_c[2] = {0, 0};
  uint8_t byte_c = 0;
  int16_t value_c = -1;
  GameDate date_c;
  int32_t values_d[2] = {0, 1};
  daimyou* clan_b = nullptr;
  GameDate date_d;
  int16_t value_e = 0;
  uint8_t byte_f = 1;                      // read back as at least 1
  kahou* featured_treasures[3] = {};
  int16_t value_g = -1;
  uint8_t values_h_byte = 0;
  int16_t values_h[3] = {0, 0, 0};
  uint8_t guide_flags[kGuideFlags] = {};
  vlib::ptr_list<seisaku*> policies_to_announce;  // each at most once
  int32_t name_block[14][3] = {};
  char16_t name_table1[270][5] = {};       // names A
  char16_t name_table2[270][13] = {};      // readings A
  uint16_t entry_count = 0;
  char16_t name_table3[200][5] = {};       // names B
  char16_t readings_b[200][9] = {};
  char16_t texts_a[50][78] = {};
  char16_t names_c[2000][5] = {};
  char16_t readings_c[2000][9] = {};
  char16_t texts_b[1000][78] = {};         // biographies of user-made officers
  char16_t scenario_title[12] = {};        // downloadable scenarios 40-99
  char16_t trait_names[75][5] = {};        // downloadable traits 180-254
  char16_t trait_readings[75][11] = {};
  char16_t trait_texts[75][41] = {};
  char16_t tactic_names[50][6] = {};       // downloadable tactics 190-239
  char16_t tactic_readings[50][12] = {};
  char16_t tactic_short[50][3] = {};
  char16_t tactic_texts1[50][21] = {};
  char16_t tactic_texts2[50][41] = {};
  char16_t treasure_names[20][8] = {};     // downloadable treasures 180-199
  char16_t treasure_readings[20][17] = {};
  char16_t treasure_texts[20][77] = {};
  char16_t unit_names[200][41] = {};
  int16_t value_after_texts = 0;
  struct Triple {
    int16_t a = -1;
    int16_t b = 0;
    int16_t c = 0;
  } triples[10];                           // carried by the fixed data
  uint8_t byte_block[100] = {};
  void* pointers[3] = {};
  PlayLookupCache lookup;
  int16_t title_index = -1;                // 0-24
  int32_t value_after_title = 0;
  int32_t pairs[16][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
                          {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  GameDate date2;
  bushou* player = nullptr;                // the player's officer
  daimyou* player_clan = nullptr;
  castle* player_castle = nullptr;
  int32_t player_value = 0;
  int32_t value_after_player = 255;
  // Ten-day periods begun: raised when a new day is the 1st, 11th or 21st.
  int32_t tenDayCount = 0;
  int32_t months_elapsed = 0;
  uint32_t announced_categories = 0;       // bit n: proposal category n announced
  int32_t value49 = 0;
  castle* castle_b = nullptr;
  int32_t kept_value = -1;
  int32_t value_after_kept = 0;
  daimyou* clan_c = nullptr;
  uint32_t bit_sets[4][4] = {};            // the second holds the tutorial bits
  ProposalBlock proposals;
  int64_t value56 = 0;
  void* four_pointers[4] = {};
  // The castle whose command screen must open before the clock runs again.
  // Not saved: it lives only from its setting until the command phase
  // opens for it.
  castle* pending_castle = nullptr;
  struct EntryA {
    int64_t a = 0;
    int64_t b = 0;
    int32_t c = 0;
  } entries_a[10];
  int64_t entry_value = 0;
  struct EntryB {
    int64_t a = 0;
    int32_t b = 0;
    int64_t c = 0;
  } entries_b[13];
  int64_t entry_tail[2] = {0, 0};
  vlib::ptr_list<const void*> list_d;
  int32_t tail_values[3] = {0, 0, 0};
  kind21* campaign = nullptr;             // the campaign record
  int16_t campaign_values[2] = {0, 0};

  // ---- Screens' state (not stored) ----
  // The rate (percent) at which the value of effect 76 is shown.
  int16_t effect_rate = 100;
  // The two command-screen flags, tested together; the phase manager sets
  // the first when an in-game or command scene becomes the screen root.
  int32_t commandScreenFlags[2] = {0, 0};
  // Cancels the in-game start delay when set.
  int32_t startDelayBlocker = 0;
  // 1 while the army planning screens are shown; 0 or 2 otherwise.
  int32_t planning_mark = 0;
  // The player's clan prestige that growth is measured against.
  uint16_t reference_prestige = 0;
  // The map mode to come back to (0-47) and the game speed used while a
  // field battle runs.
  int32_t saved_map_mode = 0;
  int32_t battle_speed = 0;
  // Set once an ending has begun (the year 1700 or a clan's fate); the
  // hour and month steps stop then. Set with it: the ending's display.
  int32_t ending_started = 0;
  int32_t ending_display = 0;
  // The least merit the kin of a clan lord hold (the load-time pass
  // raises them to it); 0 leaves their merit as it is.
  int32_t kin_min_merit = 0;
  KassenInfo kassen;
};

// The world's play data's statistics counter kind (0-13) moved by the
// amount (play_data::AddStatistic); nothing without a play data.
void AddPlayStatistic(int32_t kind, int32_t amount);

// The global setting that keeps the play data's kept value over a reset.
void SetKeepPlayValue(bool keep);

// The policy-availability test of the strategy rules.
bool IsPolicyAvailable(daimyou* clan, seisaku* policy);
