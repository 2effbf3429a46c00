#include "game/screens/officer_edit_store.h"

#include "platform/core/not_built_yet.h"

BushouEditStore* BushouEditStore::GetInstance() {
  NOT_BUILT_YET("BushouEditStore::GetInstance");
  return nullptr;
}

bool BushouEditStore::LoadDlcOfficer(int32_t, bushou*) {
  NOT_BUILT_YET("BushouEditStore::LoadDlcOfficer");
  return false;
}

bool BushouEditStore::IsDlcEnabled(int32_t officerIndex) const {
  const int32_t n = officerIndex - kFirstDlcOfficer;
  return n >= 0 && n < kDlcOfficers && dlcEnabled[n];
}
