#include "game/data/records/officer_affiliation.h"

#include <algorithm>

#include "game/base/object_ref.h"
#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/officer_heirs.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_memories.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_release.h"
#include "game/data/records/officer_status.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/treasure_holdings.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"
#include "game/data/records/world_access.h"
#include "game/system/game_options.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr uint64_t kFlagReleased = uint64_t{1} << 24;
constexpr uint64_t kFlagReleaseKept = uint64_t{1} << 25;
constexpr uint64_t kFlagOnMission = uint64_t{1} << 28;
constexpr uint64_t kFlagsDepartureState = uint64_t{3} << 24;
constexpr uint64_t kFlagsBits20to23 = uint64_t{15} << 20;

// Officer 1564's tribe goes to officer 1567 when he is among its members.
constexpr int32_t kTribeHeirFrom = 1564;
constexpr int32_t kTribeHeirTo = 1567;

// The officer through whom the player hears of envoys called home.
constexpr int32_t kEnvoyNoticeVoice = 2794;
constexpr int32_t kSoundEnvoyWithdrawn = 224;
constexpr int32_t kMessageEnvoyWithdrawn = 61520;
constexpr int32_t kLogEnvoyWithdrawn = 184;

constexpr int32_t kParamHostageGapDays = 632;
constexpr int32_t kLogHostagesReturned = 295;
constexpr int32_t kLogHostageSent = 128;
constexpr int32_t kLogHostageTaken = 296;
constexpr int32_t kLogHostageMonths = 129;

constexpr int32_t kParamDemotionRanks = 180;
constexpr int32_t kForcedRank = 5;
constexpr int32_t kMaxMerit = 65535;

// The first officers of group 7 (generated daughters) and the option that
// brings due kin into play on their own.
constexpr int32_t kDaughterFirst = 4863;
constexpr int32_t kDaughterLast = 4982;
constexpr int32_t kOptionKinOnTheirOwn = 71;

constexpr int32_t kMessageCorpsLeaderLeft = 20606;

// The submission kind of an officer entering a clan.
constexpr int32_t kMemoryEnteredClan = 12;

bushou* PlayerOfficer() {
  play_data* play = CurrentPlayData();
  return play != nullptr ? GetPlayerEntry(*play) : nullptr;
}

daimyou* PlayerClan() {
  play_data* play = CurrentPlayData();
  return play != nullptr ? GetPlayerRelated(*play) : nullptr;
}

const GameDate& EmptyDate() {
  static const GameDate empty(0, 1, 1, 0);
  return empty;
}

void LogForLord(int32_t kind, const MsgArgs& args, daimyou* clan) {
  bushou* lord = clan->lord;
  castle* home = clan->home_castle;
  if (IsValidPtr(home)) {
    const int32_t at[2] = {home->map_location.x, home->map_location.y};
    AddLogDataAt(kind, args, at, lord, nullptr);
  } else {
    AddLogData(kind, args, lord, nullptr);
  }
}

// The tribe he leaves: a leader hands it to a member, a member leaves his
// slot.
void LeaveTribe(bushou* officer, tribe* group, bool leads) {
  if (!leads) {
    for (bushou*& member : group->members) {
      if (member == officer) {
        member = nullptr;
        break;
      }
    }
    return;
  }
  bushou* heir = nullptr;
  if (officer->GetIndex() == kTribeHeirFrom) {
    for (bushou* member : group->members) {
      if (IsValidPtr(member) && member->GetIndex() == kTribeHeirTo) heir = member;
    }
  }
  if (heir == nullptr) {
    for (bushou* member : group->members) {
      if (IsValidPtr(member) && member != officer) {
        heir = member;
        break;
      }
    }
  }
  group->head = heir;
  if (heir == nullptr) return;
  for (bushou*& member : group->members) {
    if (member == heir) {
      member = nullptr;
      break;
    }
  }
}

void MarkMainFiefCastle(const bushou* officer) {
  province* fief = officer->GetMainFief();
  castle* at = fief != nullptr ? fief->controlling_castle : nullptr;
  if (at != nullptr) at->MarkChanged();
}

}  // namespace

bool IsLordSeat(const castle* target) {
  const daimyou* clan = GetOwnerClan(target);
  return clan != nullptr && IsValidPtr(clan->lord) && clan->lord->GetCastle() == target;
}

void ReleaseFromService(bushou* officer, const ObjectRef* location, int32_t cause) {
  if (officer == nullptr) return;
  officer->flags &= ~kFlagReleaseKept;
  officer->flags |= kFlagReleased;
  LeaveClan(officer, location, 1, 0, nullptr, cause);
}

void LeaveClan(bushou* officer, const ObjectRef*, int32_t, int32_t b, bushou* related, int32_t) {
  if (!IsValidPtr(officer)) return;
  const bool isPlayer = officer == PlayerOfficer();
  daimyou* clan = officer->GetClan();
  const bool isLord = clan != nullptr && clan->lord == officer;

  tribe* group = nullptr;
  bool leads = false;
  CWorldDatabase* world = GetWorldDatabase();
  if (IsValidPtr(officer->GetTribe()) && world != nullptr && world->GetBushouRange(officer) == 0) {
    group = officer->GetTribe();
    leads = group->head == officer;
  }

  daimyou* placeClan = officer->location.GetClan();
  if (placeClan == nullptr) placeClan = clan;
  if (isLord && b == 0 && IsValidPtr(placeClan) && (placeClan->clan_flags & 1u) == 0) {
    ChooseSuccessor(officer, nullptr, nullptr);
  }

  LeaveService(officer, nullptr, 1);
  if (isPlayer && isLord) WorldScreens().RefreshCommandBar();

  if (group != nullptr) LeaveTribe(officer, group, leads);

  if (IsValidPtr(related) && IsValidPtr(related->GetClan())) {
    NotifyKin(related->GetClan()->lord, officer, nullptr);
  }
  DissolveMarriages(officer);

  officer->corps.Clear();
  officer->PostLoad();
  officer->location.Clear();
  officer->status_date = EmptyDate();
  officer->PostLoadForward();
  RefreshMapHud();
}

void EnterClan(bushou* officer, daimyou* clan, int32_t skipLeave, int32_t meet) {
  if (officer == nullptr) return;
  castle* own = officer->GetCastle();
  if (own != nullptr) own->MarkChanged();
  if (officer == PlayerOfficer()) return;

  LeaveService(officer, GetJoinPlace(officer, clan), 0);

  if (meet != 0 && IsValidPtr(clan)) {
    std::vector<bushou*> spouses;
    ForEachClanOfficer(clan, [&](bushou* member) {
      if (member != officer && IsSpouseOf(member, officer)) spouses.push_back(member);
    });
    for (bushou* member : spouses) {
      if (!IsValidPtr(member) || !IsValidPtr(officer)) continue;
      ForgetSpouse(member, officer);
      ForgetSpouse(officer, member);
    }
  }

  if (skipLeave == 0 && officer->GetIndexGroup() == 8) LeaveClan(officer, nullptr, 1, 0, nullptr, 0);

  if (IsValidPtr(clan) && IsValidPtr(clan->lord)) {
    RecordOfficerMemory(clan->lord, officer, nullptr, kMemoryEnteredClan, GameDate(0, 1, 1, 0), -1, nullptr);
  }
}

void EnterClanAsGroup(daimyou* clan, const vlib::ptr_list<bushou*>& officers) {
  std::vector<bushou*> list;
  for (auto* n = officers.begin(); n != nullptr; n = n->next) list.push_back(vlib::ptr_list<bushou*>::value(n));
  for (bushou* officer : list) {
    if (!IsValidPtr(officer)) continue;
    DemoteMerit(officer, 0);
    daimyou* own = officer->GetClan();
    vlib::ptr_list<kahou*> all;
    for (auto* n = officer->treasures.begin(); n != nullptr; n = n->next) all.push_back(vlib::ptr_list<kahou*>::value(n));
    if (!all.empty()) HandOverTreasures(officer, all, own != nullptr ? own->lord : nullptr, 0, 0);
    EnterClan(officer, clan, 0, 1);
  }
}

void PlaceAtNewClanCastle(bushou* officer, castle* target, int32_t keepCorps, int32_t notify) {
  if (officer == nullptr || !IsValidPtr(target) || officer->status != kStatusDead) return;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  const int32_t index = officer->GetIndex();
  const bool waiting = world->unlinkedFemaleList.contains(officer);
  const bool generatedDaughter = index >= kDaughterFirst && index <= kDaughterLast;
  const play_data* play = world->play_data;
  const int32_t year = play != nullptr ? play->current_date.year : 0;
  const bool onTheirOwn = SystemData::GetInstance().GetCurrentOptions().Get(kOptionKinOnTheirOwn) != 0;
  daimyou* clan = target->GetOwnerClan();

  if ((!generatedDaughter && !waiting) || (onTheirOwn && officer->death_year <= year)) {
    world->RegisterOfficer(officer);
    castle* seat = nullptr;
    if (IsLordSeat(target)) {
      seat = target;
    } else if (clan != nullptr && IsValidPtr(clan->lord)) {
      seat = clan->lord->GetCastle();
    }
    officer->status = kStatusRetainer;
    officer->flags &= ~uint64_t{1};
    if (seat != nullptr) {
      seat->AddOfficer(1, officer);
      officer->SetLocationCastle(seat);
      if (keepCorps == 0) {
        ObjectRef place;
        place.SetCastle(seat);
        officer->JoinClanCorpsAt(seat->corps.Get(), place, 0);
      }
    }
    if (notify != 0 && play != nullptr && officer->GetClan() == GetPlayerRelated(*play)) {
      WorldScreens().QueueNewOfficerReport(officer);
    }
  } else if (clan != nullptr && (officer->family_group == clan->family_id || SharesBloodline(officer, clan->lord))) {
    JoinClanAsChild(officer, clan);
    officer->status = kStatusHime;
    world->RegisterOfficer(officer);
  } else {
    officer->status = kStatusHime;
    world->RegisterAvailableOfficer(officer);
  }
  officer->flags &= ~kFlagsDepartureState;
}

void WithdrawEnvoy(bushou* officer, int32_t mode, int32_t silent) {
  if (officer == nullptr) return;
  DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  daimyou* player = PlayerClan();
  for (int32_t i = 0; i < DiplomacyMatrix::kClans; ++i) {
    for (int32_t j = i; j < DiplomacyMatrix::kClans; ++j) {
      gaikou_relation* relation = matrix->relation[i][j];
      if (!IsValidPtr(relation)) continue;
      int32_t side = -1;
      if (relation->sides[0].emissary == officer) side = 0;
      if (relation->sides[1].emissary == officer) side = 1;
      if (side < 0) continue;
      daimyou* clan = relation->GetClan(side);
      daimyou* other = relation->GetClan(1 - side);
      if (mode == 0 && clan != nullptr && clan == player) {
        if (silent == 0) {
          WorldApp().PlaySound(kSoundEnvoyWithdrawn);
          CWorldDatabase* world = GetWorldDatabase();
          bushou* voice = world != nullptr ? world->GetBushou(kEnvoyNoticeVoice) : nullptr;
          MsgArgs args;
          args.objects[0] = voice;
          args.objects[1] = clan->lord;
          args.objects[2] = other;
          WorldScreens().PostLogMessageAbout(
              voice, MsgTagExpander::GetInstance().ExpandWithArgs(kMessageEnvoyWithdrawn, args, 0));
        }
        MsgArgs log;
        log.objects[0] = other;
        LogForLord(kLogEnvoyWithdrawn, log, clan);
      }
      relation->sides[side].emissary = nullptr;
      relation->sides[side].date_a = EmptyDate();
      relation->sides[side].side_flag = 0;
      if (clan != nullptr && clan == player) WorldScreens().RefreshRelationMarker(relation, 0);
      officer->duty.Clear();
      officer->flags &= ~kFlagOnMission;
    }
  }
}

void DissolveHostageExchange(bushou* officer, int32_t kind) {
  if (!IsValidPtr(officer)) return;
  daimyou* own = officer->GetClan();
  CWorldDatabase* world = GetWorldDatabase();
  if (!IsValidPtr(own) || world == nullptr) return;
  DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  gaikou_relation* relation = nullptr;
  for (auto* n = world->clanList.begin(); n != nullptr && relation == nullptr; n = n->next) {
    gaikou_relation* r = matrix->GetPair(own, vlib::ptr_list<daimyou*>::value(n));
    if (IsValidPtr(r) && (r->sides[0].marriage_officer == officer || r->sides[1].marriage_officer == officer)) {
      relation = r;
    }
  }
  if (relation == nullptr) return;
  daimyou* a = relation->GetClan(0);
  daimyou* b = relation->GetClan(1);
  if (!IsValidPtr(a) || !IsValidPtr(b)) return;
  if (!IsValidPtr(relation->sides[0].marriage_officer) || !IsValidPtr(relation->sides[1].marriage_officer)) return;

  const int32_t days = GetScriptParam(kParamHostageGapDays);
  relation->sides[0].marriage_officer = nullptr;
  relation->sides[1].marriage_officer = nullptr;
  play_data* play = world->play_data;
  if (play != nullptr) {
    GameDate next;
    next.FromDays(DateToDays(play->current_date) + days);
    relation->state_start = next;
  }
  RefreshRelationCache(a, b);
  RefreshRelationCache(b, a);

  daimyou* player = PlayerClan();
  if (player == nullptr || (a != player && b != player)) return;
  daimyou* otherClan = a == player ? b : a;
  const int32_t months = days / 30;
  MsgArgs args;
  args.objects[0] = otherClan;
  args.numbers[0] = months;
  int32_t log = kLogHostagesReturned;
  if (kind == 1 || kind == 2) {
    args.objects[0] = officer;
    args.objects[1] = otherClan;
    log = kind == 1 ? kLogHostageSent : kLogHostageTaken;
  }
  args.objects[2] = player->lord;
  AddLogData(log, args, GetPlayerAdviser(), otherClan->lord);
  MsgArgs months_args;
  months_args.objects[0] = otherClan;
  months_args.numbers[0] = months;
  AddLogData(kLogHostageMonths, months_args, GetPlayerAdviser(), nullptr);
}

void DemoteMerit(bushou* officer, int32_t forced) {
  if (officer == nullptr || !officer->corps.IsAlive()) return;
  const int32_t rank = (forced != 0 ? kForcedRank : GetMibunRank(officer)) - GetScriptParam(kParamDemotionRanks);
  CWorldDatabase* world = GetWorldDatabase();
  const mibun* record = world != nullptr ? world->GetMibun(std::max(rank, 0)) : nullptr;
  if (record != nullptr && record->IsValid()) {
    if (record->merit_threshold <= kMaxMerit) officer->merit = record->merit_threshold;
  } else {
    officer->merit = 0;
  }
  for (int32_t& part : officer->merit_year) part = 0;
}

void ForgetSpouse(bushou* officer, const bushou* other) {
  if (officer == nullptr) return;
  if (officer->spouse == other) officer->spouse = nullptr;
  officer->concubines.erase(std::remove(officer->concubines.begin(), officer->concubines.end(), other),
                            officer->concubines.end());
  MarkMainFiefCastle(officer);
}

void ClearSecondarySpouses(bushou* officer) {
  if (!IsValidPtr(officer)) return;
  officer->concubines.clear();
  MarkMainFiefCastle(officer);
}

void DissolveMarriages(bushou* officer) {
  if (!IsValidPtr(officer)) return;
  std::vector<bushou*> spouses;
  if (IsValidPtr(officer->spouse)) spouses.push_back(officer->spouse);
  for (bushou* other : officer->concubines) {
    if (IsValidPtr(other)) spouses.push_back(other);
  }
  for (bushou* other : spouses) {
    ForgetSpouse(officer, other);
    ForgetSpouse(other, officer);
  }
  std::vector<bushou*> remaining;
  for (bushou* other : spouses) {
    if (other->status == kStatusHime) {
      LeaveClan(other, nullptr, 1, 0, nullptr, 0);
    } else {
      remaining.push_back(other);
    }
  }
  static constexpr int32_t kFamilyFactors[] = {0, 3, 4, 5, 7, 8, 9, 10, 14, 16, 17, 19};
  for (bushou* other : remaining) {
    for (int32_t factor : kFamilyFactors) RefreshLoyaltyFactor(other, factor, 0, 0, nullptr);
  }
}

void LeaveService(bushou* officer, castle* target, int32_t died) {
  if (officer == nullptr) return;
  if (IsCorpsLeader(officer)) {
    gundan* corps = officer->corps.Get();
    MergeCorps(corps, nullptr, 0);
    daimyou* player = PlayerClan();
    if (player != nullptr && officer->GetClan() == player) {
      MsgArgs args;
      args.objects[0] = officer;
      WorldScreens().PostLogMessageAbout(
          officer, MsgTagExpander::GetInstance().ExpandWithArgs(kMessageCorpsLeaderLeft, args, 0));
      WorldScreens().CloseMainMenus();
    }
  }
  if (IsCastleLord(officer)) SetBaseDeputy(officer->GetCastle(), nullptr, 0, 0);

  daimyou* clan = officer->GetClan();
  bushou* lord = clan != nullptr ? clan->lord : nullptr;
  if (died == 0) {
    DemoteMerit(officer, 0);
    if (officer->treasures.size() > 1) {
      kahou* kept = GetBestTreasure(officer);
      vlib::ptr_list<kahou*> others;
      for (auto* n = officer->treasures.begin(); n != nullptr; n = n->next) {
        kahou* t = vlib::ptr_list<kahou*>::value(n);
        if (t != kept) others.push_back(t);
      }
      HandOverTreasures(officer, others, lord, 0, 0);
    }
  } else if ((officer->flags & kFlagsDepartureState) != (uint64_t{2} << 24) && !officer->treasures.empty()) {
    vlib::ptr_list<kahou*> all;
    for (auto* n = officer->treasures.begin(); n != nullptr; n = n->next) all.push_back(vlib::ptr_list<kahou*>::value(n));
    HandOverTreasures(officer, all, lord, 0, 0);
  }

  OnOfficerDeparture(officer, 2);

  std::vector<province*> fiefs;
  for (auto* n = officer->fief_list.begin(); n != nullptr; n = n->next) fiefs.push_back(vlib::ptr_list<province*>::value(n));
  for (province* fief : fiefs) AssignFiefHolder(fief, nullptr, 0, 0, 0);

  ReleaseOptions all;
  all.mode = 2;
  for (uint8_t& leave : all.leave) leave = 1;
  ReleasePosts(officer, all);

  UpdateClanRelationsTo(officer, died);
  CWorldDatabase* world = GetWorldDatabase();
  if (died != 0 && world != nullptr) world->ReleaseBushou(officer);

  if (died != 0) {
    SetStatus(officer, kStatusDead, nullptr);
  } else {
    ObjectRef place;
    if (target != nullptr) place.SetCastle(target);
    SetStatus(officer, kStatusRonin, &place);
  }
  RefreshLoyaltyFactor(officer, -1, 0, 0, nullptr);
  officer->status_date = EmptyDate();
  officer->flags &= ~kFlagsBits20to23;
}

void MoveOfficersToCastle(const std::vector<bushou*>& officers, castle* target, int32_t keepPosts) {
  if (officers.empty()) return;
  if (target == nullptr || target->GetOwnerClan() == nullptr) {
    bushou* first = officers.front();
    if (!IsValidPtr(first)) return;
    if (keepPosts != 0) {
      target = first->GetActingCastle();
    } else {
      castle* own = first->GetCastle();
      target = FindReturnCastle(first->corps.Get(), own != nullptr ? own->ai_linked_castle : nullptr);
    }
  }
  if (target == nullptr || target->GetOwnerClan() == nullptr) {
    // Joining anew leaves service, whose status change moves him again
    // without a castle: that inner move finds none either and stops here
    // rather than recurse without end.
    static bool rejoining = false;
    if (rejoining) return;
    rejoining = true;
    for (bushou* officer : officers) {
      if (IsValidPtr(officer)) EnterClan(officer, nullptr, 1, 0);
    }
    rejoining = false;
    return;
  }
  for (bushou* officer : officers) {
    if (!IsValidPtr(officer)) continue;
    if (keepPosts == 0) {
      castle* lordOf = IsCastleLord(officer) ? officer->GetCastle() : nullptr;
      if (lordOf != nullptr && lordOf != target) SetBaseDeputy(lordOf, nullptr, 0, 0);
      std::vector<province*> fiefs;
      for (auto* n = officer->fief_list.begin(); n != nullptr; n = n->next) {
        fiefs.push_back(vlib::ptr_list<province*>::value(n));
      }
      for (province* fief : fiefs) AssignFiefHolder(fief, nullptr, 0, 0, 0);
    }
    officer->assigned_province = nullptr;
  }
  gundan* corps = target->corps.Get();
  for (bushou* officer : officers) {
    if (officer == nullptr) continue;
    officer->SetCorps(corps);
    officer->PostLoad();
  }
  for (bushou* officer : officers) {
    if (IsValidPtr(officer) && !IsValidPtr(officer->location.GetUnit())) {
      RemoveFromGroup(officer, 0, 0);
    }
  }
  ReleaseOptions some;
  some.leave[1] = 1;  // the duty he is on
  some.leave[5] = 1;  // a duty of subtype 1
  some.leave[6] = 1;  // his proposal
  for (bushou* officer : officers) {
    if (!IsValidPtr(officer)) continue;
    RefreshLoyaltyFactor(officer, 9, 0, 0, nullptr);
    RefreshLoyaltyFactor(officer, 20, 0, 0, nullptr);
    ReleasePosts(officer, some);
  }
}

void ReleaseForeignProvinceDeputies() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (province* district : world->province_table) {
    if (district == nullptr || district->controlling_castle == district->home_castle) continue;
    bushou* deputy = district->left_behind;
    if (deputy == nullptr) continue;
    const int32_t post = GetShokubun(deputy, 1);
    if (post != 6 && post != 7) continue;
    const daimyou* ruling = GetOwnerClan(district->controlling_castle);
    const castle* home = district->home_castle;
    const daimyou* homeClan = GetOwnerClan(home) != nullptr ? home->owner_clan : nullptr;
    // Left behind in enemy ground he holds out while the two sides fight;
    // once the land is at peace he has nothing left to hold there.
    if (ruling == homeClan || AreAtWar(ruling, homeClan)) continue;
    if (post == 6) MoveToCastle(deputy, nullptr, 0);
    deputy->assigned_province = nullptr;
    district->left_behind = nullptr;
  }
}

void OfficerDie(bushou* officer, int32_t flag) {
  // Death is the departure that leaves no place to go to: a lord's clan
  // passes to his successor first, and his service ends with status 13.
  LeaveClan(officer, nullptr, flag, 0, nullptr, 0);
}
