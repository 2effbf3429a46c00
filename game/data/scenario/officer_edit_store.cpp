#include "game/data/scenario/officer_edit_store.h"

#include "game/data/database/world_links.h"

BushouEditStore* BushouEditStore::GetInstance() { return WorldScreens().OfficerEditStore(); }

bool BushouEditStore::LoadDlcOfficer(int32_t n, bushou* target) { return WorldScreens().LoadDlcOfficer(n, target); }

bool BushouEditStore::IsDlcEnabled(int32_t officerIndex) const {
  const int32_t n = officerIndex - kFirstDlcOfficer;
  return n >= 0 && n < kDlcOfficers && dlcEnabled[n];
}

const OfficerEditEntry* BushouEditStore::FindByEditId(int32_t editId) const {
  if (editId == -1) return nullptr;
  for (const OfficerEditEntry& entry : entries) {
    if (entry.entry_id == editId) return &entry;
  }
  return nullptr;
}

int32_t BushouEditStore::TranslatePreviousOfficer(int32_t previous) const {
  if (previous < 0 || previous > 2494 || static_cast<size_t>(previous) >= previous_officers.size()) return -1;
  return previous_officers[static_cast<size_t>(previous)];
}
