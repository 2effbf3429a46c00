#include "game/data/scenario/officer_edit_store.h"

#include "game/data/database/world_links.h"

BushouEditStore* BushouEditStore::GetInstance() { return WorldScreens().OfficerEditStore(); }

bool BushouEditStore::LoadDlcOfficer(int32_t n, bushou* target) { return WorldScreens().LoadDlcOfficer(n, target); }

bool BushouEditStore::IsDlcEnabled(int32_t officerIndex) const {
  const int32_t n = officerIndex - kFirstDlcOfficer;
  return n >= 0 && n < kDlcOfficers && dlcEnabled[n];
}
