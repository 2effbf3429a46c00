#include "game/data/records/officer_defeat.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/corps_headquarters.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kParamLossThreshold = 998;
constexpr int32_t kParamLossCount = 999;
constexpr int32_t kParamLoyaltyFirm = 154;
constexpr int32_t kParamLoyaltyLow = 155;
constexpr int32_t kNoPost = 5;
constexpr int32_t kLogLeftAfterDefeat = 212;
constexpr int32_t kMessageLeftUs = 70818;
constexpr int32_t kMessageLeftThem = 70819;
constexpr int32_t kReportLeavers = 3;
constexpr int32_t kTutorialLeavers = 68;
constexpr int32_t kHighestNameId = 3331;
constexpr int32_t kCastleNames = 350;
constexpr int32_t kHighestCastleType = 5;

int32_t LiveCorps(const daimyou* clan) {
  int32_t n = 0;
  for (const WeakRef<gundan>& ref : clan->corps_list) n += ref.Get() != nullptr ? 1 : 0;
  return n;
}

int32_t ServiceYears(const bushou* o, int32_t year) { return std::max(1, year - o->service_date.year + 1); }

bool InFirstList(const bushou* o, const bushou* lord) {
  for (auto* n = o->person_list1.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<bushou*>::value(n) == lord) return true;
  }
  return false;
}

const char16_t* Expand(int32_t message, const MsgArgs& args) {
  return MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(message), args, 0);
}

castle* ProvinceCastle(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  const province* own = world != nullptr ? world->GetProvince(index - bushou::kHeadOfficerFirst) : nullptr;
  return IsValidPtr(own) ? own->controlling_castle : nullptr;
}

bool IsHeadIndex(int32_t index) { return index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd; }

}  // namespace

// The dated renames of the sample world: castle 2 keeps its name and is
// rebuilt as a castle of type 2 from the fifth month of 1563; a scenario
// starts it as the type-1 castle it was.
const RenameScheduleRow RenameSchedule[] = {
    {2, 1, {2, 1}, {2, 2}, 1563, 5, {2, 1}},
};
const int32_t kRenameScheduleRows = static_cast<int32_t>(std::size(RenameSchedule));

void LoseOfficersAfterDefeat(daimyou* loser, daimyou* conqueror) {
  CWorldDatabase* world = GetWorldDatabase();
  if (!IsValidPtr(loser) || world == nullptr || world->play_data == nullptr) return;
  play_data& play = *world->play_data;
  const GameDate& now = play.current_date;
  const GameDate& snap = loser->highest_castle_date;
  const int32_t days = ((now.year - snap.year) * 12 + now.month - snap.month) * 30 + now.day - snap.day;
  const int32_t liveCorps = LiveCorps(loser);
  const int32_t threshold = GetScriptParam5(kParamLossThreshold, liveCorps, loser->highest_castle_count, days,
                                            GetScriptParam(kParamLoyaltyFirm), GetScriptParam(kParamLoyaltyLow));
  bushou* lord = loser->lord;
  std::vector<bushou*> candidates;
  ForEachClanOfficer(loser, [&](bushou* o) {
    if (!IsValidPtr(o) || GetShokubun(o, 0) != kNoPost) return;
    if (IsKin(lord, o, 0, 0) || IsFlag34Set(o) || InFirstList(o, lord)) return;
    if (GetLoyalty(o) <= threshold) candidates.push_back(o);
  });
  if (candidates.empty()) return;
  const int32_t n = GetScriptParam5(kParamLossCount, static_cast<int32_t>(candidates.size()), threshold,
                                    SumCorpsValue(loser), liveCorps, GetScriptParam(kParamLoyaltyLow));
  if (n <= 0) return;
  const int32_t year = now.year;
  std::stable_sort(candidates.begin(), candidates.end(), [year](const bushou* a, const bushou* b) {
    const int32_t la = GetLoyalty(a);
    const int32_t lb = GetLoyalty(b);
    if (la != lb) return la < lb;
    return ServiceYears(a, year) < ServiceYears(b, year);
  });
  if (static_cast<int32_t>(candidates.size()) > n) candidates.resize(static_cast<size_t>(n));
  daimyou* player = GetPlayerRelated(play);
  vlib::ptr_list<bushou*> leavers;
  for (bushou* o : candidates) {
    MsgArgs args;
    args.objects[0] = o;
    args.objects[1] = loser;
    if (loser == player) AddLogData(kLogLeftAfterDefeat, args, o, nullptr);
    WorldScreens().PostLogMessageAbout(o, Expand(kMessageLeftUs, args));
    WorldUi().AddToMonthlyReport(kReportLeavers, &o, 1);
    LeaveClan(o, nullptr, 0, 0, nullptr, 0);
    leavers.push_back(o);
  }
  if (loser == player) {
    WorldScreens().ShowTutorialPopUp(kTutorialLeavers);
  } else if (conqueror != nullptr && conqueror == player) {
    std::vector<bushou*> none;
    bushou* reporter = ChooseReportingOfficer(GetPlayerEntry(play), none, nullptr);
    MsgArgs args;
    args.objects[0] = reporter;
    args.objects[1] = conqueror->lord;
    args.objects[2] = loser;
    WorldScreens().PostLogMessageAbout(reporter, Expand(kMessageLeftThem, args));
    WorldScreens().ShowTutorialPopUp(kTutorialLeavers);
  }
  OfferLeavingOfficers(leavers, loser, conqueror);
}

bool ApplyDatedRenames(int32_t year, int32_t month) {
  const int32_t phase = WorldApp().CurrentPhaseKind();
  if (phase != -1 && phase != 2) return false;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  bool applied = false;
  for (int32_t i = 0; i < kRenameScheduleRows; ++i) {
    const RenameScheduleRow& e = RenameSchedule[i];
    if (e.year < 0 || year < e.year || (year == e.year && month < e.month)) continue;
    if (e.kind == 0) {
      bushou* o = world->GetBushou(e.target);
      if (!IsValidPtr(o)) continue;
      if (e.after[0] >= 0 && e.after[0] <= kHighestNameId) o->family_name_id = static_cast<int16_t>(e.after[0]);
      if (e.after[1] >= 0 && e.after[1] <= kHighestNameId) o->given_name_id = static_cast<int16_t>(e.after[1]);
      applied = true;
    } else if (e.kind == 1) {
      castle* c = world->GetCastle(e.target);
      if (c == nullptr) continue;
      c->index = e.after[0] >= 0 && e.after[0] < kCastleNames ? e.after[0] : -1;
      if (e.after[1] >= 0 && e.after[1] <= kHighestCastleType) c->castle_class = e.after[1];
      applied = true;
    } else {
      applied = true;
    }
  }
  return applied;
}

bool RestoreInitialNames() {
  const int32_t phase = WorldApp().CurrentPhaseKind();
  if (phase != -1 && phase != 2) return false;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (int32_t i = 0; i < kRenameScheduleRows; ++i) {
    const RenameScheduleRow& e = RenameSchedule[i];
    if (e.kind == 0) {
      bushou* o = world->GetBushou(e.target);
      if (!IsValidPtr(o)) continue;
      if (e.base[0] >= 0 && e.base[0] <= kHighestNameId) o->family_name_id = static_cast<int16_t>(e.base[0]);
      if (e.base[1] >= 0 && e.base[1] <= kHighestNameId) o->given_name_id = static_cast<int16_t>(e.base[1]);
    } else if (e.kind == 1) {
      castle* c = world->GetCastle(e.target);
      if (c == nullptr) continue;
      c->index = e.base[0] >= 0 && e.base[0] < kCastleNames ? e.base[0] : -1;
      if (e.base[1] >= 0 && e.base[1] <= kHighestCastleType) c->castle_class = e.base[1];
    }
  }
  return true;
}

castle* GetResidenceCastle(const bushou* officer) {
  if (!IsValidPtr(officer)) return nullptr;
  const int32_t index = officer->GetIndex();
  if (IsHeadIndex(index)) return ProvinceCastle(index);
  if (IsTribeMember(officer)) return nullptr;
  const daimyou* clan = officer->GetClan();
  if (IsValidPtr(clan) && clan->lord == officer) return clan->home_castle;
  castle* own = officer->GetCastle();
  if (IsValidPtr(own)) return own;
  if (const unit* u = officer->location.GetUnit()) return u->GetLocationCastle();
  if (const ninmu* duty = officer->location.GetDuty()) return duty->GetCastle();
  return nullptr;
}

castle* bushou::GetActingCastle() const {
  if (!IsValid()) return nullptr;
  const int32_t index = GetIndex();
  if (IsHeadIndex(index)) return ProvinceCastle(index);
  if (IsTribeMember(this)) return nullptr;
  if (!fief_list.empty()) {
    const province* first = vlib::ptr_list<province*>::value(fief_list.begin());
    return IsValidPtr(first) ? first->controlling_castle : nullptr;
  }
  gundan* own = corps.Get();
  if (IsValidPtr(current_unit)) {
    castle* at = current_unit->GetLocationCastle();
    if (IsValidPtr(at) && at->corps.Get() == own) return at;
  }
  if (IsValidPtr(own) && own->leader != this) return GetLeaderCastle(own);
  return GetResidenceCastle(this);
}
