#pragma once
// The officer editor's store as the new game reads it: the edit entries
// (officers the player made, entry ids 10000 and up, and edits of existing
// officers) and one enable bit per downloadable officer 2350-2399. The
// editor (game/screens) owns the store and hands it down through the
// world's screens link.

#include <cstdint>
#include <vector>

class bushou;
class senpou;
class tokusei;

struct OfficerEditEntry {
  int32_t base_officer = -1;   // the officer edited, -1 for a new officer
  int32_t entry_id = 0;        // 10000 and up; a new officer is entry id - 4867
  int32_t parent_ref = -1;     // an officer index below 10000, an entry id, or -1
  int32_t relative_ref = -1;   // the same forms
  senpou* tactic = nullptr;
  tokusei* traits[3] = {nullptr, nullptr, nullptr};
  bool enabled = false;
};

class BushouEditStore {
 public:
  static constexpr int32_t kFirstDlcOfficer = 2350;
  static constexpr int32_t kDlcOfficers = 50;

  virtual ~BushouEditStore() = default;
  // The editor's store; null while the editor has none.
  static BushouEditStore* GetInstance();

  // Loads downloadable officer n (0-49) into the officer record; false
  // when his data file cannot be read (the editor's own loading).
  virtual bool LoadDlcOfficer(int32_t n, bushou* target);
  // The enable bit of downloadable officer index (2350-2399).
  bool IsDlcEnabled(int32_t officerIndex) const;

  // The entry with the edit id; null for -1 or none.
  const OfficerEditEntry* FindByEditId(int32_t editId) const;
  // The current officer number of a previous-title officer number 0-2494;
  // -1 for a larger number or one without an entry.
  int32_t TranslatePreviousOfficer(int32_t previous) const;

  std::vector<OfficerEditEntry> entries;
  // The previous title's officer numbers 0-2494 and the current ones they
  // stand for (-1 none); empty until the editor fills it.
  std::vector<int16_t> previous_officers;
  bool dlcEnabled[kDlcOfficers] = {};
};
