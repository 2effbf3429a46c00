#pragma once
// The clan record (kind 4): 148 clans. A clan is in play while it has a
// lord and its end date is not a valid date.

#include <cstdint>
#include <list>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"

class bushou;
class castle;
class gundan;
class kahou;
class kuni;
class province;
class region;
class seisaku;

class daimyou : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 148;
  static constexpr int32_t kPolicies = 50;
  static constexpr int32_t kPolicyEffects = 134;
  // The settlement kinds the clan counts, in counter order.
  static constexpr int32_t kCountedSettlements[6] = {2, 3, 4, 9, 11, 12};

  daimyou();
  ~daimyou() override;

  int32_t GetKind() const override { return 4; }
  bool IsValid() const override;
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override { return NoPass(archive); }
  void PostLoadForward() override { PostLoad(); }
  const char16_t* GetName() const override;

  int32_t GetIndex() const;
  // The clan's lists emptied, dates empty, values to their starting state.
  void Reset();
  // Reset, then index, lord, name, lineage, crest and references cleared.
  void ResetFully();
  // Reset, and the values the constructor gives (name, lord, crest ...).
  void ResetConstructed();
  // The first live corps of the corps list, or null.
  gundan* GetFirstCorps() const;

  // ---- Refreshes of cached values ----
  // Effects 0-133 summed over the counted policies, kept in 16 bits.
  void RecalcPolicyEffects();
  // The derived values of every district of every castle of the clan's
  // corps marked as not computed.
  void ResetProvinceCaches();
  // The cached levels of its policies.
  void RecomputePolicyLevels();
  // The lord list emptied, then the lord appended when valid.
  void ResetLordList();
  // Its lord's count 42 (his reference range) into its cache; every castle
  // of its corps marked changed when the count changed
  // (derived_values.cpp).
  void RefreshLordCount();
  // The clan's totals, by mode.
  void RecomputeTotals(int32_t mode);
  // The clan's derived figures recomputed after its castles or members
  // changed: the rules' clan refresh, the full one with flag 0.
  void Recompute(int32_t flag);
  // The six settlement counters, kept in 0-255.
  void RecountSettlements();
  // The slots at level 10 holding a settlement of the kind over the
  // districts of every castle of every live corps; stops at a positive
  // limit. 0 for an invalid clan or a kind above 99.
  int32_t CountSettlements(int32_t kind, int32_t limit) const;
  void Refresh();
  // The accumulated effects of one policy's level recomputed.
  void RecomputePolicyEffects(seisaku* target);
  // Cached values of every castle of every corps cleared.
  void ClearCastleCaches();
  // Used by the start-up menus: the clan, its main corps and that corps'
  // castles emptied.
  void Erase();
  // Services of the rules.
  // Effect e summed over the given policies, or over all 50 (policy
  // records, policy_effects.cpp): a valid policy counts when its state is
  // 1, or 3 and e is not 9, or it is active, or e is 9 and it is pending;
  // at the clan's level of it, every one of its four effects named e (at
  // most 499) adds its value.
  int32_t SumPolicyEffect(int32_t effect, const vlib::ptr_list<seisaku*>* policies = nullptr) const;
  bool TestPolicySlot(int32_t slot) const;
  // Drops the attack targets (clan link 1, castle link 1) the clan's first
  // corps can no longer reach and, unless silent, tells the player why
  // (relation_timing.cpp).
  void ValidateAttackTargets(int32_t silent);
  // The facility types the clan may not keep in castles it takes over
  // (its type numbers, appended to out).
  void CollectExcludedFacilities(std::vector<int32_t>& out) const;

  // ---- The end of a clan (clan_fall.cpp) ----
  // The clan lost its last castle to the conquering corps: every tie ends,
  // its titles and claims go, its record is emptied and dated, then the
  // player's game is over or the realm's unification is checked. log asks
  // for the fall record; keepLists leaves the play lists and the corps to
  // the caller. The lord argument is the castle transfer's and unused.
  static void Destroy(daimyou* clan, gundan* conqueror, castle* fallen, bushou* lord, int32_t log,
                      int32_t keepLists);
  // The absorbed clan merges into the absorbing one without a war: corps,
  // officers, treasures (but its lord's best) and castles pass over; the
  // castles move with the castle transfer's value; report shows the
  // player his new officers.
  static void Annex(daimyou* absorbing, daimyou* absorbed, int32_t transferValue, int32_t report);
  // The claims (posts) the clan holds are released; when the clan holds
  // the first court title every held claim is.
  static void ReleaseClaims(daimyou* clan);

  // ---- Small clears ----
  // Empties the cached related-clan list and marks it stale.
  void MarkListsStale();
  // The related clans (the owners of the castles next to the clan's), read
  // anew first while the list is stale or holds a clan no longer valid.
  const vlib::ptr_list<daimyou*>& GetRelatedClans();
  void ClearSecondList() { second_objects.clear(); }
  // A clan leaving the world: every other clan of the world's clan list
  // forgets it as a related clan.
  void RemoveFromOtherClanLists();
  // The reach of each of its live corps rebuilt (gundan::RefreshReach).
  void RefreshCorpsReach();

  // ---- Links ----
  void AddCorps(gundan* corps);
  void RemoveCorps(gundan* corps);
  void AddListedOfficer(bushou* officer) { hime_list.push_back(officer); }
  void AddArmyEntry(const void* object) { army_entries.push_back(object); }
  void RemoveMember(bushou* officer) { child_list.remove(officer); }
  // Raises the counter of a counted settlement kind (255 stays 255); the
  // kind's position 0-5, or -1 for another kind.
  int32_t CountSettlement(int32_t kind);

  // ---- Setters ----
  void SetNameId(int32_t id);
  void SetCrest(int32_t id);
  void SetDate(const GameDate& date) { date1 = date; }
  void SetDate2(const GameDate& date) { planning_date = date; }
  void SetDate3(const GameDate& date) { last_update = date; }
  void SetValue(int32_t value);
  void SetFlag7(int32_t value);
  void SetPolicyState(seisaku* policy, int32_t state);
  void SetPolicyStateRaw(int32_t policy, int32_t state);
  void SetPolicyLevel(int32_t policy, int32_t level);
  void SetWatchedObject(CWorldObject* object);
  void SetAiClanSlot(int32_t slot, daimyou* clan);
  void SetAiObjectSlot(int32_t slot, region* object);
  void SetAiTargetSlot(int32_t slot, kuni* target);
  void SetAiCastleSlot(int32_t slot, castle* target);
  void SetAiSupportSlot(int32_t slot, castle* target);
  void SetAiAllySlot(int32_t slot, daimyou* clan);
  void SetAiEnemySlot(int32_t slot, daimyou* clan);
  void SetLord(bushou* officer);
  void SetFocusCastle(castle* target) { focus_castle = target; }
  void SetValueByte(int32_t value) { value_byte = static_cast<uint8_t>(value); }
  void SetDaysSinceStart(const GameDate& date);
  // Upgrades a clan read from a save older than version 238.
  void FixUpOldSave(int32_t version);
  // Services of the rules.
  void RemoveClanMarker();

  // ---- Fields, in stream order ----
  int16_t name_id = -1;                   // clan name 0-253
  std::list<WeakRef<gundan>> corps_list;  // the first entry is the main corps
  vlib::ptr_list<bushou*> child_list;     // officer list 1: its children (status 1)
  vlib::ptr_list<bushou*> hime_list;      // officer list 2: its hime (status 6; with option 71 also women placed with it)
  bushou* lord = nullptr;
  uint8_t b1 = 0;
  int32_t d1 = 0;
  daimyou* link1 = nullptr;
  int16_t crest_id = -1;
  int16_t crest_colour = -1;             // word w1: the crest's colour 0-11
  castle* castle_link1 = nullptr;
  uint16_t clan_flags = 0;                // bit 0 lord-departure rule, bit 7, 0x2000 petition unlocked
  int16_t w2 = -1;
  uint8_t level_cap_enabled = 0;          // byte b2: facility levels are capped by abilities
  seisaku* policy = nullptr;
  castle* home_castle = nullptr;
  int16_t command_range_lord = 0;         // word w6: extra hops of the lord's command range
  int16_t command_range_retainer = 0;     // word w7: extra hops of the retainers'
  int16_t food_arg = 0;                   // word w8: first argument of its castles' food formula (986)
  // (the fixed-data pass stops here)
  int32_t d2 = 0;
  GameDate date2;
  GameDate end_date;                      // date 3: set when the clan ended
  GameDate date1;
  bushou* officer_link1 = nullptr;
  uint8_t policy_state[kPolicies] = {};
  uint8_t policy_levels[kPolicies] = {};
  uint16_t prestige = 0;
  uint16_t policy_points = 0;             // word w3: the points its castle policies draw on
  int16_t strength_floor_exempt = 0;      // word w4: above 0, its corps need no strength floor
  daimyou* priority_force[3] = {};       // clan links 2-4: the AI's target clans
  region* priority_region[3] = {};       // kind-12 records: target regions
  kuni* priority_state[15] = {};         // target old provinces
  castle* priority_castle[3] = {};       // castle group 1: target castles
  castle* priority_exclusion[3] = {};    // castle group 2: spared castles
  daimyou* friendly_force[5] = {};       // clan group 1
  daimyou* unfriendly_force[5] = {};     // clan group 2
  GameDate date0;
  int16_t w5 = 0;
  GameDate date4;
  GameDate date5;
  GameDate date6;
  GameDate date7;
  castle* castle_link2 = nullptr;
  uint8_t b3 = 0;
  bushou* reserved_officer = nullptr;
  GameDate date8;
  int16_t w9 = 0;
  kahou* treasures[3] = {};               // kind-10 records
  GameDate highest_castle_date;           // date 9: when it held the most castles
  int16_t highest_castle_count = 0;       // word w10: the most castles it has held, at most 350

  // ---- Not stored ----
  int32_t number = -1;                    // the scenario's clan id; -1 none
  int16_t family_id = -1;                 // the lineage of the clan
  int32_t corps_count = 0;
  vlib::ptr_list<daimyou*> other_clans;   // related clans, rebuilt when stale
  int32_t other_clans_stale = 1;
  vlib::ptr_list<const void*> second_objects;
  vlib::ptr_list<const void*> army_entries;
  vlib::ptr_list<castle*> cached_castles;
  int32_t cached_castle_count = 0;
  vlib::ptr_list<kuni*> ruled_kuni_list;  // old provinces its castles lie in
  int32_t ruled_kuni_cached = 0;
  vlib::ptr_list<bushou*> lord_list;
  int32_t lord_count = 0;
  bushou* founder = nullptr;
  CWorldObject* watched_object = nullptr;
  castle* focus_castle = nullptr;
  GameDate planning_date;                 // second clan date
  GameDate last_update;                     // third clan date
  int32_t days_since_start = 0;
  uint16_t value16 = 0;
  uint8_t value_byte = 0;
  int16_t policy_effect[kPolicyEffects] = {};
  uint8_t settlement_counts[6] = {};
  int32_t ones[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // The officers the clan counts as its members: a cache of the clan walk
  // (ForEachClanOfficer), never saved, rebuilt while dirty or empty.
  mutable vlib::ptr_list<bushou*> member_list;
  mutable uint32_t members_dirty = 1;
  // The member list filled anew from the clan's officers (corps by corps,
  // castle by castle) and marked clean.
  void RebuildMemberList() const;
  // Rebuilds the member list when it is empty.
  void EnsureMemberList() const;
  // The first member (after EnsureMemberList); null when there is none.
  bushou* GetFirstMember() const;
  // The member list, rebuilt first when it was marked dirty or holds an
  // officer that is gone or no longer valid. Every reader of the members
  // goes through here.
  const vlib::ptr_list<bushou*>& GetCheckedMemberList() const;
  uint8_t assignment_bonus = 0;           // post bonus of every retainer but the lord (the leader bonus)
  int16_t home_area_bonus = 0;            // raises the abilities of home-area fief holders
  int16_t kumigashira_modifier = 0;       // read by the kumigashira merit formula
  // The values the derived figures read; the clan policy rules set them.
  // The labour bonus is the second argument of labour (139); the two horse
  // values and the horse stock feed a castle's horse equipment (870, 987),
  // the musket ones its musket equipment (872, 988); the settlement
  // bonuses are added to the effects of settlement 0 (food), 9 (two) and
  // 11 (two).
  int16_t labour_bonus = 0;
  int16_t horse_values[2] = {};
  int16_t horse_stock = 0;
  int16_t musket_values[2] = {};
  int16_t musket_stock = 0;
  int16_t settlement_bonus[5] = {};
  // How many treasure grades it may take (0-10), refreshed from its input
  // whenever it is asked (script parameter 101).
  int16_t record_limit = 0;
  int16_t record_limit_input = 0;
  // The bonuses its policies give its castles' facility works, set by the
  // clan policy rules: the second argument of the maximum durability (52);
  // the effect bonuses of facility 1 (effect 1), 8 (effect 0), 14 (effect
  // 14) and 38 (effect 20) (651); the level-value bonuses of facility 17
  // and of facilities 37 and 38 (626); the work bonus of a group of
  // officers (175).
  int16_t durability_bonus = 0;
  int16_t facility_effect_bonus[4] = {};
  int16_t facility17_bonus = 0;
  int16_t facility37_38_bonus = 0;
  int16_t work_bonus = 0;
  // Works of its castles another corps may take over while above 0.
  int32_t work_counter = 0;
  // The four prestige components (each 0-10,000; the prestige is their
  // sum) and the clan's fixed bonuses to three of them.
  int32_t prestige_territory = 0;
  int32_t prestige_office = 0;
  int32_t prestige_court = 0;
  int32_t prestige_home = 0;
  uint16_t office_bonus = 0;
  uint16_t court_bonus = 0;
  uint16_t home_bonus = 0;
  // The court's favour (0-100), grown by donations for a title.
  uint8_t court_favour = 0;

 private:
  void ClearReferences();
};
