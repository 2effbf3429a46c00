#pragma once
// The officer record (kind 3): 6,133 of them, index ranges 0-2399
// historical, 2400-2779, 2780-2979, 2980-4862 the district head officers
// (2980 + district index), 4863-5132 generated kin and 5133-6132 made in
// the officer editor.

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"
#include "game/base/object_ref.h"

class castle;
class daimyou;
class gundan;
class kahou;
class kind21;
class kuni;
class ninmu;
class province;
class senpou;
class tribe;
class tokusei;
class unit;
struct LordsOrderSlot;

// The blueprint of a new officer that the officer creation rules fill and
// the record applies (bushou::ApplyTemplate).
struct OfficerBlueprint {
  int16_t family_name_id = -1;
  int16_t given_name_id = -1;
  int16_t alt_family_name_id = -1;
  bushou* father = nullptr;
  bushou* adoptive_father = nullptr;
  bushou* mother = nullptr;
  int16_t family_group = -1;           // the first family id (the second becomes -1)
  int16_t faces[2] = {-1, -1};       // the first gives faces A and B, the second their alternates
  int16_t birth_year = 0;
  int16_t debut_year = 0;
  int16_t death_year = 0;
  GameDate service_date;
  uint8_t ability_base[4] = {1, 1, 1, 1};
  ObjectRef location;
  uint8_t status = 255;
  gundan* corps = nullptr;
  // The parts of the flag word.
  uint8_t base_value = 15;           // bits 15-19
  uint8_t female = 0;                // bit 1
  uint8_t entry_flag = 0;            // bit 2
  uint8_t type_code = 0;             // bits 6-10
  uint8_t value_11_13 = 3;           // bits 11-13
  uint8_t flag0 = 0;                 // bit 0
  uint8_t value_3_5 = 3;             // bits 3-5
  kuni* old_province = nullptr;
  uint8_t bytes_a[4] = {};           // bytes b1-b4
  uint16_t extra_flags = 0;
  senpou* tactic = nullptr;          // the kind-14 record
  uint8_t bytes_b[2] = {};           // bytes b5 and b6
  int32_t merit = 0;
  int16_t compatibility = 0;
  uint8_t bytes_c[4] = {};           // faith, origin, bytes b9 and b10
  tokusei* traits[3] = {nullptr, nullptr, nullptr};
};

// The officer editor's edit-mode switch: while it is set an officer with
// an edit number is judged by the edit name ranges.
void SetOfficerEditMode(bool on);
bool IsOfficerEditMode();

class bushou : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 6133;
  // The district head officers: officer kHeadOfficerFirst + district index,
  // up to but not including kHeadOfficerEnd.
  static constexpr int32_t kHeadOfficerFirst = 2980;
  static constexpr int32_t kHeadOfficerEnd = 4863;
  static constexpr int32_t kLoyaltyEntries = 25;

  bushou();
  ~bushou() override;

  // Frees the concubine array's storage and leaves it empty.
  void Cleanup() override;
  int32_t GetKind() const override { return 3; }
  bool IsValid() const override;
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override { return NoPass(archive); }
  void PostLoadForward() override { PostLoad(); }
  // Family and given name ("%s%s"), or the given name alone.
  const char16_t* GetName() const override;
  // The readings of the same two names ("%s%s"; a name without a usable id
  // reads empty).
  const char16_t* GetNameReading() const;

  // Index in the officer table; -1 for a record outside it.
  int32_t GetIndex() const;
  // 0 [0, 2305), 1 [2350, 2400), 2 [2400, 2780), 5 [2780, 2980),
  // 6 [2980, 4863), 7 or 8 [4863, 5133) (7 for a woman who is not a clan
  // lord), 9 [5133, 6133); -1 otherwise.
  int32_t GetIndexGroup() const;
  bool IsFemale() const { return (flags & 2u) != 0; }
  // Every field back to the constructed state.
  void Reset();
  // Leaves his post, clan and posts and the database's officer lists;
  // status 13.
  void RemoveFromGame();
  // Taken out of play, as the clean-up of user-made officers at a game
  // start asks (no location, no clan, the leave flag set).
  void RemoveFromPlay();

  // ---- Resets and small clears ----
  void ClearFirstDate() { status_date.Clear(); }
  void LeaveDuty();
  void ResetTraitCounter(int32_t slot);

  // ---- Links (lists keep insertion order) ----
  // Castles with a castle standing in them go to the front.
  void AddFief(province* fief);
  // At most three entries; the castle of his main fief is marked changed.
  void AddConcubine(bushou* officer);
  void AddTreasure(kahou* treasure);
  void RemoveTreasure(kahou* treasure);
  void AddToFirstPersonList(bushou* officer);
  void AddToSecondPersonList(bushou* officer);

  // ---- Field setters (out-of-range values are not stored) ----
  void SetFamilyNameId(int32_t id);
  void SetGivenNameId(int32_t id);
  void SetAltFamilyNameId(int32_t id);
  void SetAltGivenNameId(int32_t id);
  void SetEditGivenNameId(int32_t id);
  void SetAdoptiveFather(bushou* officer);
  void SetCorps(gundan* corps);
  void SetLocationCastle(castle* target);
  void SetLocationUnit(unit* target);
  void CopyLocation(const ObjectRef& other);
  void SetLocationOrPost(ninmu* duty);
  void SetPostClan(daimyou* clan);
  void SetPostLordsOrder(LordsOrderSlot* slot);
  void SetPostSpecial(CWorldObject* object);
  void SetPostRelation(gaikou_relation* relation);
  void SetProposal(kind21* record);
  void SetDeputyProvince(province* target) { assigned_province = target; }
  int32_t SetFaceA(int32_t face);
  int32_t SetFaceAAlt(int32_t face);
  int32_t SetFaceB(int32_t face);
  int32_t SetFaceBAlt(int32_t face);
  void DeriveFaces();
  void SetBirthYear(int32_t year);
  void SetYear2(int32_t year);
  void SetYear3(int32_t year);
  void SetYear3Raw(int32_t year) { death_year = static_cast<int16_t>(year); }
  void SetExtraFlag15(int32_t value);
  void SetMerit(int32_t value);
  void SetBattleDate(const GameDate& date) { status_date = date; }
  void SetServiceDate(const GameDate& date) { service_date = date; }
  void SetServiceYear(int32_t year) { service_date = GameDate(year, 1, 1, 0); }
  void SetStatusRaw(int32_t value) { status = static_cast<uint8_t>(value); }
  void SetRankValue(int32_t value);
  void SetLoyaltyEntry(int32_t entry, int32_t value);
  void SetSecondBlockEntry(int32_t entry, int32_t value);
  void SetPersonalTroops(int32_t value);
  void SetTraitSlot(int32_t slot, tokusei* trait);
  void SetSmallValue(int32_t slot, int32_t value);
  void SetLinkedOfficer(int32_t slot, bushou* officer);
  void SetFlag0(int32_t value);
  void SetFlag29(int32_t value);
  void SetFlag30(int32_t value);
  void SetFlag34(int32_t value);
  void SetFlagBits3to5(int32_t value);
  void SetFlagBits11to13(int32_t value);
  void SetFlagBits20to23(int32_t value);
  void SetFlagBits24to25(int32_t value);
  void SyncBaseToFlags();
  // For a valid officer without a valid tribe: the base packed into the
  // flag word, then every loyalty factor recomputed with the mode.
  void RefreshBase(int32_t mode);
  // Copies a new officer's blueprint into the record.
  void ApplyTemplate(const OfficerBlueprint& blueprint);

  // ---- Queries ----
  // Head officers: their district's castle; clan lords: the home castle;
  // others: the castle of their location.
  castle* GetCastle() const;
  // The clan of his corps while the corps reference is alive.
  daimyou* GetClan() const;
  // His tie to the player: 1, 2 or 3 for the player's kin and household;
  // 0 for none.
  int32_t GetPlayerTie() const;
  // The first fief with a castle standing in it, else the last valid one.
  province* GetMainFief() const;
  // The lord of his castle (its lord, else its district's head officer).
  bool IsCastleLord() const;
  // The tribe of a retainer without a clan: his location's tribe, or the
  // tribe his unit stands at.
  tribe* GetTribe() const;
  // Appends his provinces that pass the tests to list; the number
  // appended. Head officers: their own district; castle lords: their main
  // fief; others: their fiefs. A given castle must be the province's area
  // castle; mode 1 also needs the area castle to rule it.
  int32_t CollectProvinces(vlib::ptr_list<province*>& list, int32_t mode, castle* area) const;
  int32_t CollectCastleFiefs(vlib::ptr_list<province*>& list, castle* area) const {
    return CollectProvinces(list, 1, area);
  }
  // Makes him serve the corps now, from the castle he acts from.
  void JoinCorpsNow(gundan* target);
  // Services of the rules.
  castle* GetActingCastle() const;
  void JoinClanCorpsAt(gundan* target, const ObjectRef& place, int32_t keep);
  void RefreshAfterJoin(int32_t flag);
  // The four stored treasure bonuses (ability_bonus) from the treasure
  // list (treasure_bonuses.cpp).
  void UpdateTreasureBonuses();
  // Ends his current mission with its consequences.
  void EndMission();

  // ---- Fields, in stream order (names of the fields without a settled
  // meaning follow their order: word w3 comes after word w1) ----
  int16_t family_name_id = -1;
  int16_t given_name_id = -1;
  int16_t alt_family_name_id = -1;
  int16_t alt_given_name_id = -1;
  int16_t family_group2 = -1;            // word w1: the second house number, -1 none
  vlib::ptr_list<bushou*> person_list1;  // first personal relation list, at most 3
  vlib::ptr_list<bushou*> person_list2;  // second personal relation list, at most 3
  vlib::ptr_list<kahou*> treasures;      // kind-10 records held
  bushou* father = nullptr;              // real father
  bushou* adoptive_father = nullptr;     // related officer 2
  bushou* spouse = nullptr;              // related officer 3
  std::vector<bushou*> concubines;       // the officer reference vector (secondary spouses)
  WeakRef<gundan> corps;
  ObjectRef location;                    // castle, unit, duty, tribe ...
  int16_t family_group = -1;             // house number, -1 none
  int16_t face_a = -1;                   // face id
  int16_t face_base = -1;                // the base face: shown under the face option and for a missing type-3 image
  int16_t face_b = -1;                   // stored face id
  int16_t face_b2 = -1;                  // the second stored face id
  int16_t birth_year = 0;
  int16_t debut_year = 0;                // year 2: the appearance year
  int16_t death_year = 0;                // year 3: the end year the lifespan formula reads
  uint8_t status = 255;                  // 0 unborn, 1 child, 3 ronin, 6 hime, 7 retainer, 13 dead
  uint8_t b1 = 0;
  uint8_t b2 = 0;
  uint8_t b3 = 0;
  uint8_t b4 = 0;
  kuni* home_kuni = nullptr;             // the old province he comes from
  int32_t merit = 0;
  senpou* tactic = nullptr;              // kind-14 record
  bushou* mother = nullptr;              // related officer 4
  GameDate service_date;
  uint8_t ability_base[4] = {1, 1, 1, 1};  // leadership, valor, intelligence, politics
  int16_t compatibility = 0;
  int16_t w8 = 0;
  uint8_t faith = 0;                     // 0-9 (list column "SHINKOU")
  uint8_t origin = 0;                    // 0-12, 0 none (list column "SHUTUJI")
  int16_t outlook = 0;                   // 1-3 (list column "SHUGI")
  uint8_t b9 = 0;
  uint8_t b10 = 0;
  tokusei* traits[3] = {nullptr, nullptr, nullptr};
  // (the fixed-data pass stops here)
  int16_t w3 = 0;
  int16_t ability_growth[4] = {0, 0, 0, 0};
  int16_t ability_bonus[4] = {0, 0, 0, 0};
  int16_t ability_third[4] = {0, 0, 0, 0};
  int16_t w6 = 0;
  GameDate status_date;                  // cleared when he becomes ronin, hime or retainer
  // Entry 0 fixes the loyalty at 20 when not 0; entries 1-24 are signed
  // adjustments, each kept in its range of kLoyaltyRanges.
  int8_t loyalty_block[kLoyaltyEntries] = {};
  uint8_t loyalty_timers[kLoyaltyEntries] = {};  // second block: months left, 255 none
  int16_t ability_experience[4] = {0, 0, 0, 0};  // per ability, 0-10,000 (word group A)
  // Merit by source (0 fief rule, 1 submission, 2 war): last year's and
  // this year's.
  int32_t merit_last_year[3] = {0, 0, 0};
  int32_t merit_year[3] = {0, 0, 0};
  int16_t w9 = 0;
  province* assigned_province = nullptr; // the district he is assigned to (its assigned officer points back)
  ObjectRef duty;                        // post or mission
  kind21* submission = nullptr;          // his pending proposal record
  int16_t trait_value[3] = {-1, -1, -1};  // word group B: a value per trait slot
  uint64_t flags = 0;                    // bit 1 female, 6-10 voice type, 15-19 base, 28 on a mission, ...
  uint8_t b5 = 0;
  uint8_t b6 = 0;
  uint32_t flags2 = 0;                   // bit 15 tribe exclusion, 19 fixed age

  // ---- Not stored ----
  vlib::ptr_list<province*> fief_list;   // the districts he holds, castle provinces first
  vlib::saved_list<const void*, &vlib::MainListPool> followers;  // made on demand
  unit* current_unit = nullptr;
  int16_t rank_value = 0;                // 0-63
  uint8_t base_value = 0;                // the 5-bit base packed into flag bits 15-19
  uint16_t personal_troops = 0;          // 0-50,000
  int16_t small_values[3] = {0, 0, 0};   // 0-255 each
  bushou* linked_officers[3] = {nullptr, nullptr, nullptr};
  uint16_t extra_flags = 0;
  int16_t edit_mark = 0;                 // positive: made in the officer editor since it last opened
  int16_t group_number = 0;
  int8_t specialty = 0;                  // his best base ability 0-3: the one a post bonus raises
  const char16_t* text = nullptr;        // biography
  int32_t sort_key = -1;
  int16_t cached_loyalty_change = -1;    // the fief forecast's change, -1 not cached
  int16_t cached_post_priority = -1;     // -1 not cached
  std::u16string cached_reading;         // the reading order's first key, empty not cached
};

// The 25 (low, high) bounds of the loyalty-adjustment entries.
struct LoyaltyRange {
  int8_t low;
  int8_t high;
};
extern const LoyaltyRange kLoyaltyRanges[bushou::kLoyaltyEntries];
