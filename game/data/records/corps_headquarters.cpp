// A corps' headquarters move, the heir choice with its family warning, the
// leaving officers' proposals, the construction duty's outcome and small
// helpers of the strategy rules.

#include "game/data/records/corps_headquarters.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/list_order.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_helpers.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/castle_preparation.h"
#include "game/data/records/castle_owner.h"
#include "game/data/records/castle_reach.h"
#include "game/data/records/clan_economy.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/facility_values.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_timing.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/officer_faces.h"
#include "game/system/game_options.h"
#include "game/system/msg_tag_expander.h"

namespace {

// Texts of the headquarters move.
constexpr int32_t kMsgPickSeatLord = 70796;
constexpr int32_t kMsgPickSeatLeader = 70797;
constexpr int32_t kMsgOutOfReachOneNotLord = 70798;
constexpr int32_t kMsgOutOfReachOneLord = 70799;
constexpr int32_t kMsgOutOfReachManyNotLord = 70800;
constexpr int32_t kMsgOutOfReachManyLord = 70801;
constexpr int32_t kMsgSeatMoved = 70802;
constexpr int32_t kPickTitle = 67774;
// The main UI parts closed while the player picks a castle.
constexpr uint32_t kPickPartsMask = 1534;
// The heir list window and its question.
constexpr int32_t kHeirListKind = 13;
constexpr int32_t kHeirListLayout = 33;
constexpr int32_t kHeirTitle = 67766;
constexpr int32_t kHeirOtherFamilyQuestion = 20097;
// Leaving officers.
constexpr int32_t kLeavingCountParam = 1000;
constexpr int32_t kLeavingProposalKind = 5;
// Construction duty outcome: the officer flag of a duty led from a mission.
constexpr uint64_t kMissionFlag = 1ull << 28;
constexpr int32_t kFacesOption = 42;
constexpr int32_t kRelocationStatistic = 3;

using CastleList = vlib::ptr_list<castle*>;
using OfficerList = vlib::ptr_list<bushou*>;

const char16_t* Expand(int32_t message, const MsgArgs& args) {
  return MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(message), args, 0);
}

void PostAbout(bushou* about, int32_t message, const MsgArgs& args) {
  WorldScreens().PostLogMessageAbout(about, Expand(message, args));
}

int32_t CountLiveCorps(const daimyou* clan) {
  int32_t n = 0;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    if (entry.Get() != nullptr) ++n;
  }
  return n;
}

int32_t CountCastles(const gundan* corps) { return static_cast<int32_t>(corps->castle_list.size()); }

bool Contains(const OfficerList& list, const bushou* officer) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (OfficerList::value(n) == officer) return true;
  }
  return false;
}

void AppendOfficers(const OfficerList& list, std::vector<bushou*>& out) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (bushou* officer = OfficerList::value(n)) out.push_back(officer);
  }
}

castle* ReturnCastle(gundan* corps, castle* from) { return FindReturnCastle(corps, from, &from->map_location); }

// The player picks among the candidates with the map in its choosing mode;
// each candidate shows the officer who would move there.
castle* PlayerPicksSeat(gundan* corps, bushou* leader, castle* oldCastle) {
  const bool lord = IsClanLord(leader);
  MsgArgs args;
  args.objects[0] = corps;
  args.objects[1] = oldCastle;
  args.objects[2] = leader;
  PostAbout(leader, lord ? kMsgPickSeatLord : kMsgPickSeatLeader, args);
  CastleList candidates;
  CollectHeadquartersCandidates(oldCastle, candidates);
  if (candidates.empty()) return nullptr;
  std::vector<castle*> shown;
  for (auto* n = candidates.begin(); n != nullptr; n = n->next) {
    castle* c = CastleList::value(n);
    shown.push_back(c);
    const gundan* owner = c->corps.Get();
    if (owner == nullptr || !IsValidPtr(owner->leader)) continue;
    c->pick_marker = owner->leader == leader ? -1 : static_cast<int16_t>(leader->GetIndex());
  }
  WorldScreens().CloseParts(kPickPartsMask);
  castle* chosen = WorldScreens().PickCastle(shown, kPickTitle);
  if (!IsValidPtr(chosen) || std::find(shown.begin(), shown.end(), chosen) == shown.end()) chosen = nullptr;
  if (chosen == nullptr) chosen = ReturnCastle(corps, oldCastle);
  for (castle* c : shown) c->pick_marker = -1;
  WorldScreens().OpenParts(kPickPartsMask);
  return chosen;
}

// The castles of the corps other than the old seat that the leader cannot
// command from the new one.
void ReportOutOfReach(gundan* corps, bushou* leader, daimyou* clan, castle* oldCastle, castle* seat) {
  std::vector<castle*> reach;
  CollectCommandRange(leader, reach, nullptr, seat);
  std::vector<castle*> outside;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    castle* c = CastleList::value(n);
    if (!IsValidPtr(c) || c == oldCastle) continue;
    if (std::find(reach.begin(), reach.end(), c) == reach.end()) outside.push_back(c);
  }
  if (outside.empty()) return;
  const bool lord = IsClanLord(leader);
  if (lord && seat->corps.Get() != corps) return;
  MsgArgs args;
  args.objects[0] = corps;
  args.objects[2] = leader;
  int32_t message = 0;
  if (outside.size() == 1) {
    args.objects[1] = outside.front();
    message = lord ? kMsgOutOfReachOneLord : kMsgOutOfReachOneNotLord;
  } else {
    args.numbers[0] = static_cast<int32_t>(outside.size());
    message = lord ? kMsgOutOfReachManyLord : kMsgOutOfReachManyNotLord;
  }
  (void)clan;
  PostAbout(leader, message, args);
}

}  // namespace

void CollectHeadquartersCandidates(const castle* oldCastle, vlib::ptr_list<castle*>& out) {
  out.clear();
  if (!IsValidPtr(oldCastle)) return;
  const gundan* corps = oldCastle->corps.Get();
  if (corps == nullptr || !IsValidPtr(corps->leader) || !IsValidPtr(corps->clan)) return;
  auto add = [&](const gundan* from) {
    for (auto* n = from->castle_list.begin(); n != nullptr; n = n->next) {
      castle* c = CastleList::value(n);
      if (IsValidPtr(c) && c != oldCastle) out.push_back(c);
    }
  };
  if (IsClanLord(corps->leader) && CountCastles(corps) == 1) {
    for (const WeakRef<gundan>& entry : corps->clan->corps_list) {
      if (const gundan* other = entry.Get()) add(other);
    }
  } else {
    add(corps);
  }
}

void MoveHeadquarters(castle* oldCastle, castle* wanted, int32_t quiet) {
  if (!IsValidPtr(oldCastle)) return;
  gundan* corps = oldCastle->corps.Get();
  if (!IsValidPtr(corps)) return;
  bushou* leader = corps->leader;
  daimyou* clan = corps->clan;
  if (!IsValidPtr(leader) || !IsValidPtr(clan) || !IsCorpsLeaderSeat(oldCastle)) return;
  const bool lord = IsClanLord(leader);
  if (CountCastles(corps) < 2 && (!lord || CountLiveCorps(clan) < 2)) return;

  castle* seat = nullptr;
  if (!IsLedByPlayer(corps) || IsValidPtr(wanted) || quiet != 0) {
    seat = IsValidPtr(wanted) ? wanted : ReturnCastle(corps, oldCastle);
  } else {
    seat = PlayerPicksSeat(corps, leader, oldCastle);
  }
  if (!IsValidPtr(seat)) return;

  if (IsPlayerClan(clan) && quiet == 0) {
    MsgArgs args;
    args.objects[0] = corps;
    args.objects[1] = oldCastle;
    args.objects[2] = seat;
    args.objects[3] = leader;
    PostAbout(leader, kMsgSeatMoved, args);
  }
  gundan* seatCorps = seat->corps.Get();
  if (seatCorps != corps && lord) {
    if (IsCorpsLeaderSeat(seat)) {
      if (seatCorps != nullptr) corps->MergeInto(seatCorps);
    } else {
      MoveCorpsToCastle(corps, seat);
    }
  }
  if (lord) {
    SetBaseDeputy(leader->GetCastle(), nullptr);
    clan->home_castle = seat;
  }
  std::vector<bushou*> moving;
  AppendOfficers(oldCastle->staff[0], moving);
  for (const WeakRef<unit>& entry : oldCastle->unit_list) {
    if (const unit* group = entry.Get()) AppendOfficers(group->officers, moving);
  }
  MoveOfficersToCastle(moving, seat, 0);
  TransferHoldings(oldCastle, seat);
  SetBaseDeputy(seat, leader);
  corps->RefreshReach();

  if (quiet == 0 && IsPlayerBushou(clan->lord)) ReportOutOfReach(corps, leader, clan, oldCastle, seat);
}

int32_t RelocateHomeCastle(daimyou* clan, castle* target) {
  if (!IsValidPtr(clan) || !IsValidPtr(target)) return 0;
  gundan* first = clan->GetFirstCorps();
  castle* home = clan->home_castle;
  if (!IsValidPtr(first) || !IsValidPtr(clan->lord) || !IsValidPtr(home)) return 0;
  SpendFundsCounted(first, CalcRelocationDistanceValue(clan, target, 0), kRelocationStatistic);
  ResetPolicy(home);
  ResetPolicy(target);
  for (auto* n = home->controlled_provinces.begin(); n != nullptr; n = n->next) {
    province* district = vlib::ptr_list<province*>::value(n);
    if (IsValidPtr(district)) CancelSelectedBuild(district);
  }
  std::vector<bushou*> moving;
  AppendOfficers(home->staff[0], moving);
  if (target->corps.Get() != first) TransferToCorps(target, first, 0);
  clan->home_castle = target;
  if (!moving.empty()) MoveOfficersToCastle(moving, target, 0);
  SetBaseDeputy(target, clan->lord);
  home->lord = nullptr;
  RefreshCastleCache(home);
  home->MarkChanged();
  CountRelocation();
  clan->RefreshCorpsReach();
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    if (gundan* corps = entry.Get(); IsValidPtr(corps)) RefreshIncomeFigures(corps);
  }
  return 1;
}

int32_t ChooseHeirWithConfirm(vlib::ptr_list<bushou*>& candidates, gundan* corps, vlib::ptr_list<bushou*>& out,
                              bushou* leaving, vlib::ptr_list<bushou*>* out2) {
  if (!IsValidPtr(corps) || !IsValidPtr(leaving) || candidates.empty()) return 0;
  daimyou* clan = corps->clan;
  if (!IsValidPtr(clan)) return 0;
  int32_t same = 0;
  for (auto* n = candidates.begin(); n != nullptr && same == 0; n = n->next) {
    const bushou* c = OfficerList::value(n);
    if (IsValidPtr(c) && c->family_group == leaving->family_group) same = 1;
  }
  for (;;) {
    out.clear();
    bushou* chosen = WorldScreens().ChooseOfficerFromList(candidates, kHeirListKind, kHeirListLayout, kHeirTitle,
                                                          clan, leaving, same);
    if (!IsValidPtr(chosen) || !Contains(candidates, chosen)) return 0;
    out.push_back(chosen);
    OfficerList others;
    for (auto* n = clan->hime_list.begin(); n != nullptr; n = n->next) {
      bushou* member = OfficerList::value(n);
      if (IsValidPtr(member) && member->family_group != chosen->family_group) others.push_back(member);
    }
    if (out2 != nullptr) {
      out2->clear();
      for (auto* n = others.begin(); n != nullptr; n = n->next) out2->push_back(OfficerList::value(n));
    }
    if (others.empty()) return 0;
    MsgArgs args;
    args.objects[0] = chosen;
    if (WorldScreens().AskLogQuestionAbout(chosen, Expand(kHeirOtherFamilyQuestion, args))) return 1;
  }
}

void OfferLeavingOfficers(const vlib::ptr_list<bushou*>& leaving, daimyou* clanA, daimyou* clanB) {
  if (clanB == nullptr || !IsValidPtr(clanB->lord) || leaving.empty()) return;
  bushou* lord = clanB->lord;
  OfficerList collected;
  for (auto* n = leaving.begin(); n != nullptr; n = n->next) {
    bushou* officer = OfficerList::value(n);
    if (officer == nullptr) continue;
    if (Contains(officer->person_list1, lord) || Contains(lord->person_list1, officer)) continue;
    if (IsBlockedWith(officer, lord)) continue;
    collected.push_back(officer);
  }
  const int32_t n = GetScriptParam1(kLeavingCountParam, static_cast<int32_t>(leaving.size()));
  if (collected.empty() || n <= 0) return;
  SortPtrListByKey(collected, [](const bushou* o) { return IndexOf(o); }, std::less<>());
  std::map<bushou*, int32_t> totals;
  BuildAbilityTotalMap(totals, collected);
  SortByMappedTotal(collected, totals);
  gundan* first = clanB->GetFirstCorps();
  const int32_t value = clanA != nullptr ? clanA->GetIndex() : -1;
  int32_t made = 0;
  for (auto* node = collected.begin(); node != nullptr && made < n; node = node->next, ++made) {
    WorldAi().CreateCorpsProposal(first, kLeavingProposalKind, value, OfficerList::value(node));
  }
}

bool CheckWorkOutcome(ninmu* duty, int32_t* out, int32_t forceDone, int32_t forceStop) {
  if (!IsValidPtr(duty) || duty->GetSubtype() != 1) return false;
  const auto* work = static_cast<const ninmu_construction*>(duty);
  CWorldDatabase* world = GetWorldDatabase();
  castle* target = world != nullptr ? world->GetCastle(work->castle_index) : nullptr;
  if (!IsValidPtr(target) || !IsValidPtr(target->GetOwnerClan())) return false;
  gundan* corps = duty->GetCorps();
  if (!IsValidPtr(corps)) return false;
  const bushou* first = duty->members.empty() ? nullptr : OfficerList::value(duty->members.begin());
  const int32_t mode = first != nullptr && (first->flags & kMissionFlag) != 0 ? 1 : 2;
  int32_t reason = 0;
  // The running work is the duty itself: its slots are not asked again.
  CheckCastleWorks(target, corps, 1, &reason, nullptr, mode, 0, &duty->members);
  int32_t code = 0;
  if (reason == 1 || reason == 3 || forceDone != 0) {
    code = reason == 1 || forceDone != 0 ? 1 : 3;
  } else if (forceStop != 0 || reason == 5) {
    code = 4;
  } else {
    return false;
  }
  if (out != nullptr) *out = code;
  return true;
}

void ReduceRemaining(ninmu* duty, int32_t amount) {
  if (duty == nullptr || !duty->IsSubtype(5)) return;
  auto* timed = static_cast<ninmu_timed*>(duty);
  const int64_t left = static_cast<int64_t>(timed->remaining) - amount;
  timed->remaining = static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

void SortOfficersByRate(daimyou* scorer, daimyou* target, vlib::ptr_list<bushou*>& list) {
  const bool toClan = IsValidPtr(target);
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    bushou* officer = OfficerList::value(n);
    if (!IsValidPtr(officer)) continue;
    const int32_t rate = toClan ? CalcEnvoyRelationRate(scorer, target, officer) : CalcPetitionRate(officer);
    officer->sort_key = std::clamp(rate, -32768, 32767);
  }
  SortOfficersByCachedValue(list);
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (bushou* officer = OfficerList::value(n)) officer->sort_key = -1;
  }
}

void ValidateFacesByOption() {
  const int32_t option = SystemData::GetInstance().GetCurrentOptions().Get(kFacesOption);
  if (option != 1 && option != 2) ValidateHistoricalFaces();
}

void ClearPlanningMark(play_data* data) {
  if (data == nullptr || data->planning_mark != 1) return;
  data->planning_mark = 0;
  PlanningNoticeValue() = 0;
  GetGameStateRecord()->state_flag = 0;
}

bool FindBestOfficerAt(int32_t ability, int32_t minimum, const ObjectRef& place, bushou** out) {
  const OfficerList* officers = nullptr;
  if (place.Kind() == ObjectRefKindId::Castle) {
    if (const castle* c = place.GetCastle()) officers = &c->staff[0];
  } else if (place.Kind() == ObjectRefKindId::Unit) {
    if (const unit* u = place.GetUnit()) officers = &u->officers;
  }
  bushou* best = nullptr;
  int32_t bestValue = minimum - 1;
  if (officers != nullptr) {
    for (auto* n = officers->begin(); n != nullptr; n = n->next) {
      bushou* officer = OfficerList::value(n);
      if (!IsValidPtr(officer)) continue;
      const int32_t value = GetAbility(officer, ability, 0);
      if (value > bestValue) {
        bestValue = value;
        best = officer;
      }
    }
  }
  if (out != nullptr) *out = best;
  return best != nullptr;
}

void HandOverPendingList(daimyou* clan, int32_t n) {
  if (clan == nullptr || clan->second_objects.empty()) return;
  HandPendingListToCorps(clan->second_objects, clan->GetFirstCorps(), n);
  clan->ClearSecondList();
}

void ReleaseCastleTargets(const vlib::ptr_list<castle*>& castles, const void* none, int32_t reason, int32_t keep,
                          int32_t a, int32_t b) {
  if (none != nullptr) return;
  (void)reason;
  for (auto* n = castles.begin(); n != nullptr; n = n->next) {
    if (castle* c = CastleList::value(n)) ReleaseCorpsTarget(c, nullptr, 1, a, b);
  }
  if (keep != 0) return;
  std::vector<castle*> copy;
  for (auto* n = castles.begin(); n != nullptr; n = n->next) copy.push_back(CastleList::value(n));
  for (castle* c : copy) {
    if (c != nullptr) EndPreparation(c, 0, 0, b);
  }
}
