#include "game/data/records/officer_appearance.h"

#include "game/base/object_ref.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_status.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_stubs.h"
#include "game/system/game_options.h"

namespace {

// The appearance marks by officer index. They live from the step into
// month 1 to the new-year update right after it, so they are not saved.
int16_t g_appearanceMarks[bushou::kCapacity] = {};

// The option under which new family members are not offered to the clan.
constexpr int32_t kOptionNoFamilyOffer = 71;

bool ServesAClan(const bushou* parent) {
  return parent != nullptr && parent->status == kStatusRetainer && IsValidPtr(parent->GetClan());
}

bushou* ChooseParent(const bushou* officer, bool unattached) {
  if (unattached) {
    if (IsAcceptableParent(officer, officer->adoptive_father)) return officer->adoptive_father;
    if (IsAcceptableParent(officer, officer->father)) return officer->father;
    return nullptr;
  }
  if (ServesAClan(officer->adoptive_father)) return officer->adoptive_father;
  if (ServesAClan(officer->father)) return officer->father;
  return nullptr;
}

void ComeIntoPlay(bushou* officer, bool noFamilyOffer) {
  const bool unattached = (officer->flags2 & officer_flags::kBornHime) != 0;
  bushou* parent = ChooseParent(officer, unattached);
  if (parent != nullptr) {
    ObjectRef ref;
    ref.SetOfficer(parent);
    SetStatus(officer, kStatusChild, &ref);
    JoinClanCorps(officer, ref.GetClan());
  } else {
    SetStatus(officer, kStatusChild, nullptr);
    JoinClanCorps(officer, nullptr);
  }
  if (unattached) {
    daimyou* clan = IsValidPtr(parent) && SharesBloodline(officer, parent) ? parent->GetClan() : nullptr;
    MakeUnattached(officer, clan);
    if (!noFamilyOffer) SetAppearanceMark(officer, 1);
  }
  const bushou* father = officer->father;
  if (IsValidPtr(father) && IsValidPtr(father->spouse) && !IsValidPtr(officer->mother)) {
    officer->mother = father->spouse;
  }
  LogAppearance(officer);
}

}  // namespace

int32_t GetAppearanceMark(const bushou* officer) {
  const int32_t i = officer != nullptr ? officer->GetIndex() : -1;
  return i >= 0 && i < bushou::kCapacity ? g_appearanceMarks[i] : 0;
}

void SetAppearanceMark(bushou* officer, int32_t value) {
  const int32_t i = officer != nullptr ? officer->GetIndex() : -1;
  if (i >= 0 && i < bushou::kCapacity) g_appearanceMarks[i] = static_cast<int16_t>(value);
}

bool IsAcceptableParent(const bushou* officer, const bushou* candidate) {
  if (officer == nullptr || candidate == nullptr) return false;
  const daimyou* clan = candidate->GetClan();
  if (clan == nullptr || IsValidPtr(candidate->GetTribe())) return false;
  CWorldDatabase* world = GetWorldDatabase();
  const play_data* play = world != nullptr ? world->play_data : nullptr;
  if (play != nullptr && play->player == candidate && !IsClanLord(candidate)) return false;
  const bushou* lord = clan->lord;
  return lord != nullptr && IsKin(candidate, lord, 0, 0) && SharesBloodline(officer, lord);
}

void MonthlyOfficerAppearance() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return;
  const bool noFamilyOffer = SystemData::GetInstance().GetCurrentOptions().Get(kOptionNoFamilyOffer) != 0;
  const int16_t year = static_cast<int16_t>(world->play_data->current_date.year);
  for (int32_t i = 0; i < bushou::kCapacity; ++i) {
    bushou* officer = world->GetBushou(i);
    if (!IsValidPtr(officer)) continue;
    g_appearanceMarks[i] = 0;
    if (officer->status != kStatusUnborn || year < officer->birth_year) continue;
    ComeIntoPlay(officer, noFamilyOffer);
  }
}
