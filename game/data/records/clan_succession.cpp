#include "game/data/records/clan_succession.h"

#include <algorithm>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_economy.h"
#include "game/data/records/corps_reorganisation.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_release.h"
#include "game/data/records/officer_status.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/trait_notices.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/data/records/world_rules.h"

namespace {

// The rank whose merit threshold a lord and a lord who left start from.
constexpr int32_t kLordMeritRank = 5;
// A merit floor is applied only while it fits the 16-bit figure the rank
// table was made for.
constexpr int32_t kMeritFloorLimit = 0xFFFF;
// The proposal code of a duty ended because its holder became lord.
constexpr int32_t kProposalEndedBySuccession = 4;
// The decision of a deployed unit whose only member leaves to become lord.
constexpr int32_t kDecisionMemberSucceeds = 6;
// The new lord's trait notice.
constexpr int32_t kSuccessionTrait = 48;
// Prestige recomputed after a change of lord.
constexpr int32_t kPrestigeModeLordChange = 2;
constexpr uint64_t kLordWhoLeft = uint64_t{1} << 0;

// The loyalty factors every officer of the clan recomputes after the lord
// changed, then the one about the lord himself (7 for the old lord, 6 for
// the others) and the kin factor.
constexpr int32_t kLordFactors[] = {0, 1, 3, 14, 16, 20};
constexpr int32_t kFactorOldLord = 7;
constexpr int32_t kFactorNewLord = 6;
constexpr int32_t kFactorLordsKin = 12;
// The factors a marriage changes: the household, the spouse and the kin.
constexpr int32_t kMarriageFactors[] = {0, 4, 3};

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

void Refresh(bushou* officer, int32_t factor) { RefreshLoyaltyFactor(officer, factor, 0, 0, nullptr); }

void MarkMainFiefCastleChanged(const bushou* officer) {
  province* fief = officer->GetMainFief();
  castle* at = fief != nullptr ? fief->controlling_castle : nullptr;
  if (at != nullptr) at->MarkChanged();
}

void RaiseMeritTo(bushou* officer, int32_t floor) {
  if (floor <= kMeritFloorLimit && officer->merit < floor) officer->SetMerit(floor);
}

int32_t KinMeritFloor(const play_data& play) { return play.kin_min_merit; }

// He is kin of his clan's lord (the lord himself counts).
bool IsKinOfOwnLord(const bushou* officer) {
  const daimyou* clan = officer->GetClan();
  return clan != nullptr && clan->lord != nullptr && IsKin(officer, clan->lord, 0, 0);
}

// The heir is brought to the lord's castle and cut loose from what he
// held: his corps handed over, his proposal ended, his posts and group.
void PlaceHeir(bushou* heir, bushou* lord, daimyou* clan, const play_data& play) {
  castle* heirCastle = heir->GetCastle();
  castle* lordCastle = lord->GetCastle();
  gundan* heirCorps = heir->corps.Get();
  gundan* lordCorps = lord->corps.Get();

  if (heir->status == kStatusChild) {
    ObjectRef at;
    at.SetCastle(lordCastle);
    SetStatus(heir, kStatusRetainer, &at);
    heir->SetServiceDate(play.current_date);
  }
  if (IsCorpsLeader(heir) && heirCorps != nullptr && heirCorps != lordCorps) MergeCorps(heirCorps, lordCorps, 0);
  MoveToCastle(heir, lordCastle, 0);
  if (heir->submission != nullptr && heir->submission->IsValid()) {
    WithdrawProposal(heir->submission, kProposalEndedBySuccession);
  }
  DropProposals(heir);

  clan->SetLord(heir);
  clan->SetDate(play.current_date);
  clan->hime_list.remove(heir);
  if (lordCorps != nullptr) SetLeader(lordCorps, heir);
  ReleaseOptions keepCastle;
  keepCastle.mode = 1;
  ReleasePosts(heir, keepCastle);

  if (heirCastle != lordCastle) {
    unit* group = heir->location.Kind() == ObjectRefKindId::Unit ? heir->location.GetUnit() : nullptr;
    if (group != nullptr && group->IsValid() && group->IsDeployed() && group->officers.size() == 1) {
      group->Decide(kDecisionMemberSucceeds, 0);
    } else {
      RemoveFromGroup(heir, 1, 0);
    }
  }
  for (int32_t i = 0; i < bushou::kLoyaltyEntries; ++i) {
    heir->loyalty_block[i] = 0;
    heir->loyalty_timers[i] = 255;
  }
  heir->w9 = 0;
  heir->flags &= ~kLordWhoLeft;
}

// The leaving lord hands over his treasures and titles and is marked as a
// lord who left.
void RetireLord(bushou* lord, bushou* heir) {
  HandOverTreasures(lord, lord->treasures, heir, 0, 0);
  lord->SetFlag0(1);
  TransferCourtTitle(nullptr, nullptr, lord, 1, 1);
}

// Kept family members of another bloodline than the heir's leave the
// family list; a kept one also loses his corps.
void PruneFamilyList(daimyou* clan, const bushou* heir) {
  for (bushou* member : CopyOf(clan->hime_list)) {
    if (!Valid(member) || member->GetClan() != clan || SharesBloodline(member, heir)) continue;
    clan->hime_list.remove(member);
    if (member->status == kStatusHime) {
      member->corps.Clear();
      member->PostLoad();
    }
  }
}

void RaiseMeritFloors(daimyou* clan, const play_data& play) {
  const int32_t lordFloor = GetMibunThreshold(kLordMeritRank);
  std::vector<bushou*> members;
  ForEachClanOfficer(clan, [&](bushou* o) { members.push_back(o); });
  for (bushou* member : members) {
    if (!Valid(member)) continue;
    if (IsClanLord(member) || (member->flags & kLordWhoLeft) != 0) {
      RaiseMeritTo(member, lordFloor);
      continue;
    }
    const daimyou* own = member->GetClan();
    const bushou* lord = own != nullptr ? own->lord : nullptr;
    if (lord != nullptr && (IsKin(member, lord, 0, 0) || IsSpouseOf(member, lord))) {
      RaiseMeritTo(member, KinMeritFloor(play));
    }
  }
}

}  // namespace

void Succeed(bushou* lord, bushou* heir, int32_t, int32_t) {
  play_data* play = CurrentPlayData();
  daimyou* clan = lord != nullptr ? lord->GetClan() : nullptr;
  if (!IsValidPtr(clan) || play == nullptr || !Valid(heir)) return;

  PlaceHeir(heir, lord, clan, *play);
  RetireLord(lord, heir);
  PruneFamilyList(clan, heir);
  RefreshClanFamily(heir);
  OnLordChange(lord, heir, clan);

  std::vector<bushou*> members;
  ForEachClanOfficer(clan, [&](bushou* o) { members.push_back(o); });
  for (bushou* member : members) {
    if (member == heir || !Valid(member)) continue;
    for (int32_t factor : kLordFactors) Refresh(member, factor);
    Refresh(member, member == lord ? kFactorOldLord : kFactorNewLord);
    if (IsKin(lord, member, 0, 0)) Refresh(member, kFactorLordsKin);
  }
  if (play->player == lord) play->SetPlayerOfficer(heir);

  daimyou* heirClan = heir->GetClan();
  if (heirClan != nullptr) {
    RaiseMeritFloors(heirClan, *play);
    RecalcPrestige(heirClan, kPrestigeModeLordChange, 0, u"", 0);
    if (IsValidPtr(heirClan) && heirClan->lord == play->player) AnnounceTraitFor(heir, kSuccessionTrait, 0);
  }
}

void MarryOfficers(bushou* man, bushou* woman, int32_t secondWife) {
  if (!Valid(man) || !Valid(woman)) return;
  daimyou* formerClan = woman->GetClan();

  woman->spouse = man;
  MarkMainFiefCastleChanged(woman);
  if (woman->status == kStatusHime) {
    woman->corps.Clear();
    woman->PostLoad();
  }
  auto& herOthers = woman->concubines;
  if (std::find(herOthers.begin(), herOthers.end(), man) != herOthers.end()) {
    herOthers.erase(std::remove(herOthers.begin(), herOthers.end(), man), herOthers.end());
    MarkMainFiefCastleChanged(woman);
  }
  if (secondWife != 0) {
    man->AddConcubine(woman);
  } else {
    man->spouse = woman;
    MarkMainFiefCastleChanged(man);
  }
  for (bushou* o : {man, woman}) {
    for (int32_t factor : kMarriageFactors) Refresh(o, factor);
  }

  if (IsValidPtr(formerClan)) {
    formerClan->hime_list.remove(woman);
    if (formerClan != man->GetClan()) {
      if (secondWife != 0) return;
      if (woman->status == kStatusRetainer) {
        ObjectRef at;
        at.SetCastle(man->GetCastle());
        woman->JoinClanCorpsAt(man->corps.Get(), at, 0);
      }
    }
  }
  const play_data* play = CurrentPlayData();
  const int32_t floor = play != nullptr ? KinMeritFloor(*play) : 0;
  const bool manIsLordsKin = IsKinOfOwnLord(man);
  if (woman->status == kStatusRetainer && manIsLordsKin && woman->merit < floor) woman->SetMerit(floor);
  if (manIsLordsKin && man->merit < floor) man->SetMerit(floor);
}
