// The end of a clan: its destruction when it loses its last castle, and
// its annexation by another clan without a war; and the release of the
// claims (posts) a clan holds.

#include <algorithm>
#include <list>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/game_endings.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_owner.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/officer_release.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_pacts.h"
#include "game/data/records/relation_reinforcement.h"
#include "game/data/records/relation_sides.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kLogPlayerSawFall = 124;
constexpr int32_t kLogClanFell = 125;
constexpr int32_t kTurnBackDecision = 4;
constexpr int32_t kClanTargetKind = 1;
constexpr int32_t kLastingProposalType = 300;
constexpr int32_t kPactTruceFlag = 1;
constexpr int32_t kRelativeStatus = 6;
constexpr int32_t kGameOverSound = 109;
constexpr uint32_t kGameOverMessage = 120036;
constexpr int32_t kGameOverPicture = 66446;
constexpr uint32_t kUnificationCheckBit = 1u << 2;
constexpr int32_t kShogunTitle = 1;
constexpr int32_t kStripAllTitles = 2;
constexpr int32_t kKeepBestTitle = 1;
constexpr int32_t kReinforcementEndedByMerger = 8;
constexpr int16_t kUnderConstruction = 2;
constexpr int16_t kBuilt = 3;

bool IsLive(const daimyou* clan) { return clan != nullptr && clan->IsValid(); }

bushou* LordOf(const daimyou* clan) { return IsLive(clan) ? clan->lord : nullptr; }

std::vector<gundan*> CorpsOf(const daimyou* clan) {
  std::vector<gundan*> out;
  for (const WeakRef<gundan>& ref : clan->corps_list) {
    if (gundan* corps = ref.Get()) out.push_back(corps);
  }
  return out;
}

std::vector<castle*> CastlesOf(const daimyou* clan) {
  std::vector<castle*> out;
  for (gundan* corps : CorpsOf(clan)) {
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      castle* c = vlib::ptr_list<castle*>::value(n);
      if (c != nullptr && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
  }
  return out;
}

// The clan's status-6 relatives, from its member list and its list of
// relatives (each once).
std::vector<bushou*> RelativesOf(const daimyou* clan) {
  std::vector<bushou*> out;
  auto take = [&out](bushou* o) {
    if (o != nullptr && o->status == kRelativeStatus && std::find(out.begin(), out.end(), o) == out.end()) {
      out.push_back(o);
    }
  };
  const vlib::ptr_list<bushou*>& members = clan->GetCheckedMemberList();
  for (auto* n = members.begin(); n != nullptr; n = n->next) take(vlib::ptr_list<bushou*>::value(n));
  for (auto* n = clan->hime_list.begin(); n != nullptr; n = n->next) take(vlib::ptr_list<bushou*>::value(n));
  return out;
}

std::vector<gaikou_relation*> RelationsOf(CWorldDatabase& world, const daimyou* clan) {
  std::vector<gaikou_relation*> out;
  for (auto* n = world.relationList.begin(); n != nullptr; n = n->next) {
    gaikou_relation* r = vlib::ptr_list<gaikou_relation*>::value(n);
    if (r != nullptr && r->IsValid() && (r->sides[0].clan == clan || r->sides[1].clan == clan)) out.push_back(r);
  }
  return out;
}

// Step 2: the record of the fall. The conqueror's clan may be gone or
// have no valid lord: then nothing of its lord is read.
void LogFall(daimyou* fallen, gundan* conqueror, daimyou* conquerorClan, bushou* lord) {
  bushou* player = GetPlayerBushou();
  daimyou* playerClan = GetPlayerClan();
  bushou* conquerorLord = LordOf(conquerorClan);
  const bool seen = (playerClan != nullptr && fallen == playerClan) ||
                    (conquerorLord != nullptr && player != nullptr && conquerorLord == player) ||
                    (IsLive(playerClan) && AreFriendlyClans(fallen, playerClan));
  MsgArgs args;
  args.objects[0] = conqueror;
  args.objects[1] = fallen;
  AddLogData(seen ? kLogPlayerSawFall : kLogClanFell, args, lord, conquerorLord);
}

// Step 3: reinforcements end on both sides; D's armies placed with the
// other clan turn back.
void EndReinforcementsOf(CWorldDatabase& world, daimyou* fallen) {
  for (gaikou_relation* r : RelationsOf(world, fallen)) {
    daimyou* side0 = r->sides[0].clan;
    daimyou* side1 = r->sides[1].clan;
    ClearReinforcement(r, side0);
    ClearReinforcement(r, side1);
    daimyou* other = side0 == fallen ? side1 : side0;
    if (other == nullptr) continue;
    std::vector<unit*> placed;
    for (auto* n = world.unitList.begin(); n != nullptr; n = n->next) {
      unit* army = vlib::ptr_list<unit*>::value(n);
      if (!IsValidPtr(army)) continue;
      const gundan* owner = army->GetOwnerCorps();
      const castle* at = army->GetLocationCastle();
      if (owner != nullptr && owner->clan == fallen && at != nullptr && at->GetOwnerClan() == other) {
        placed.push_back(army);
      }
    }
    for (unit* army : placed) army->Decide(kTurnBackDecision, 0);
  }
}

// Step 4: the proposals aimed at the clan and those its officers carry.
void CancelProposalsOf(CWorldDatabase& world, daimyou* fallen) {
  DropProposalsOfClan(kClanTargetKind, fallen->GetIndex());
  const kind21* shown = WorldScreens().ShownProposal();
  std::vector<kind21*> carried;
  for (auto* n = world.kind21List.begin(); n != nullptr; n = n->next) {
    kind21* p = vlib::obj_list<kind21*>::value(n);
    if (p == nullptr || p == shown || !p->IsValid() || p->officer == nullptr) continue;
    if (p->GetTypeId() == kLastingProposalType) continue;
    if (p->officer->GetClan() == fallen) carried.push_back(p);
  }
  for (kind21* p : carried) WithdrawProposal(p, 1);
}

// Step 6: a tribe forgets the clan in the first of its entries naming it.
void ForgetInTribes(CWorldDatabase& world, const daimyou* fallen) {
  for (int32_t i = 0; i < tribe::kCapacity; ++i) {
    tribe* t = world.GetTribe(i);
    if (t == nullptr) continue;
    for (tribe::Standing& entry : t->standings) {
      if (entry.clan != fallen) continue;
      entry.clan = nullptr;
      entry.date.Clear();
      break;
    }
  }
}

// Step 9: the lord's court titles go, through the first title he holds.
void StripLordTitles(CWorldDatabase& world, bushou* lord) {
  if (!IsValidPtr(lord)) return;
  for (int32_t i = 0; i < title::kCapacity; ++i) {
    title* t = world.GetKind19(i);
    if (t == nullptr || !t->IsValid() || t->holder != lord) continue;
    TransferCourtTitle(t, nullptr, lord, t->byte2 == 0 ? kStripAllTitles : kKeepBestTitle, 0);
    return;
  }
}

// Step 12: the player lost his last clan.
void ShowGameOver() {
  WorldScreens().CloseMainMenus();
  WorldApp().PlaySound(kGameOverSound);
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.Reset();
  WorldUi().ShowModalMessage(expander.Run(kGameOverMessage), kGameOverPicture);
}

bool LeadsAnotherClan(CWorldDatabase& world, const daimyou* fallen, const bushou* officer) {
  for (auto* n = world.clanList.begin(); n != nullptr; n = n->next) {
    const daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    if (clan != fallen && IsLive(clan) && clan->lord == officer) return true;
  }
  return false;
}

// Step 13: the corps disbanded; relatives tied to them through their corps
// reference let go.
void DisbandCorpsOf(CWorldDatabase& world, daimyou* fallen) {
  const std::vector<gundan*> corps = CorpsOf(fallen);
  for (gundan* c : corps) c->Disband();
  for (int32_t i = 0; i < bushou::kCapacity; ++i) {
    bushou* o = world.GetBushou(i);
    if (o == nullptr || o->status != kRelativeStatus || o->corps.object == nullptr) continue;
    if (std::find(corps.begin(), corps.end(), o->corps.object) == corps.end()) continue;
    o->corps.Clear();
    o->PostLoad();
  }
}

// Step 18: the realm united, or the events told that the world changed.
void CheckUnification(play_data& play) {
  if (play.ending_started != 0) return;
  if ((play.play_flags & kUnificationCheckBit) != 0) {
    daimyou* winner = nullptr;
    const int32_t ending = FindConquestWinner(&winner);
    if (ending >= 1 && ending <= 3 && winner != nullptr) {
      if (CWorldDatabase* world = GetWorldDatabase()) world->StartEnding(ending, winner);
    }
    return;
  }
  WorldEvents().RequestRecheck();
}

}  // namespace

void daimyou::Destroy(daimyou* fallen, gundan* conqueror, castle* fallenCastle, bushou* /*lord*/, int32_t log,
                      int32_t keepLists) {
  CWorldDatabase* world = GetWorldDatabase();
  if (fallen == nullptr || conqueror == nullptr || world == nullptr) return;
  bushou* const lord = fallen->lord;
  daimyou* const conquerorClan = conqueror->clan;
  play_data* play = world->play_data;

  if (log != 0 && fallenCastle != nullptr) LogFall(fallen, conqueror, conquerorClan, lord);
  EndReinforcementsOf(*world, fallen);
  CancelProposalsOf(*world, fallen);

  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* other = vlib::ptr_list<daimyou*>::value(n);
    if (other != fallen && IsLive(other)) EndPactBetween(fallen, other, 0, 1, 0, kPactTruceFlag, 1);
  }
  const int32_t index = fallen->GetIndex();
  for (int32_t other = 0; other < kCapacity; ++other) DeleteRelation(index, other);

  ForgetInTribes(*world, fallen);
  for (int32_t i = 0; i < kCapacity; ++i) {
    daimyou* other = world->GetDaimyou(i);
    if (other != nullptr && other != fallen) other->other_clans.remove(fallen);
  }
  ClearUnitClanRefs(fallen);
  ReleaseClaims(fallen);
  StripLordTitles(*world, lord);

  for (bushou* relative : RelativesOf(fallen)) {
    bushou* player = GetPlayerBushou();
    if (player != nullptr && (relative->father == player || relative->adoptive_father == player)) continue;
    LeaveClan(relative, nullptr, 1, 0, nullptr, 0);
  }

  if (keepLists == 0 && play != nullptr) play->clans.remove(fallen);

  bushou* player = GetPlayerBushou();
  const bool lordIsPlayer = IsValidPtr(lord) && lord == player;
  const bool gameOver = lordIsPlayer && !LeadsAnotherClan(*world, fallen, lord);
  if (gameOver) ShowGameOver();
  // The player's officer is let go; the log of his clan stays to be read.
  if (lordIsPlayer && play != nullptr) play->player = nullptr;

  if (keepLists == 0) DisbandCorpsOf(*world, fallen);

  world->RemoveClan(fallen);
  fallen->Reset();
  if (play != nullptr) fallen->end_date = play->current_date;

  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    if (IsLive(clan)) clan->ValidateAttackTargets(0);
  }

  WorldEvents().NotifyClanFell(fallen, conquerorClan, fallenCastle);

  if (gameOver) {
    WorldApp().EnterGameOver();
    return;
  }
  if (play != nullptr) CheckUnification(*play);
}

void daimyou::ReleaseClaims(daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsLive(clan)) return;
  const bool shogunate = GetTitleOwnerClan(kShogunTitle) == clan;
  for (int32_t i = 0; i < kind20::kCapacity; ++i) {
    kind20* claim = world->GetKind20(i);
    if (claim == nullptr || !claim->IsValid()) continue;
    const bool released = shogunate ? IsLive(claim->holder) : claim->holder == clan;
    if (!released) continue;
    claim->holder = nullptr;
    claim->term.Clear();
  }
}

void daimyou::Annex(daimyou* absorbing, daimyou* absorbed, int32_t transferValue, int32_t report) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsLive(absorbing) || !IsLive(absorbed)) return;
  gundan* main = absorbing->GetFirstCorps();
  gundan* merged = absorbed->GetFirstCorps();
  if (main == nullptr || merged == nullptr) return;
  bushou* newLord = absorbing->lord;
  bushou* oldLord = absorbed->lord;
  if (!IsValidPtr(newLord) && !IsValidPtr(oldLord)) return;

  for (gaikou_relation* r : RelationsOf(*world, absorbed)) {
    for (RelationSide& side : r->sides) {
      if (side.reinforce_state == 0 || side.reinforce_state == 1) {
        EndReinforcement(r, side.clan, kReinforcementEndedByMerger, 1, 0);
      }
    }
  }

  for (gundan* corps : CorpsOf(absorbed)) {
    if (corps != merged) corps->MergeInto(merged);
  }
  for (bushou* relative : RelativesOf(absorbed)) LeaveClan(relative, nullptr, 1, 0, nullptr, 0);

  // The old lord keeps his most valuable treasure (the first of equals).
  if (IsValidPtr(oldLord) && oldLord->treasures.size() > 1) {
    kahou* best = nullptr;
    for (auto* n = oldLord->treasures.begin(); n != nullptr; n = n->next) {
      kahou* k = vlib::ptr_list<kahou*>::value(n);
      if (k != nullptr && (best == nullptr || k->value > best->value)) best = k;
    }
    vlib::ptr_list<kahou*> given;
    for (auto* n = oldLord->treasures.begin(); n != nullptr; n = n->next) {
      kahou* k = vlib::ptr_list<kahou*>::value(n);
      if (k != best) given.push_back(k);
    }
    HandOverTreasures(oldLord, given, newLord, 0, 0);
  }
  if (IsValidPtr(oldLord)) TransferCourtTitle(nullptr, nullptr, oldLord, kKeepBestTitle, 0);

  std::vector<int32_t> excluded;
  absorbing->CollectExcludedFacilities(excluded);
  const std::vector<castle*> castles = CastlesOf(absorbed);
  for (castle* c : castles) {
    if (!IsValidPtr(c)) continue;
    for (int32_t slot = 0; slot < castle::kSlots; ++slot) {
      const bool lost = c->slot_state[slot] == kUnderConstruction ||
                        (c->slot_state[slot] == kBuilt &&
                         std::find(excluded.begin(), excluded.end(), c->slot_facility[slot]) != excluded.end());
      if (lost) ClearFacilitySlots(c, 1u << slot, 0);
    }
  }

  // The movers: the staff first, then the castle lords, then the old lord.
  castle* seat = IsValidPtr(newLord) ? newLord->GetCastle() : nullptr;
  std::vector<bushou*> movers;
  std::vector<bushou*> castleLords;
  auto seen = [&](const bushou* o) {
    return std::find(movers.begin(), movers.end(), o) != movers.end() ||
           std::find(castleLords.begin(), castleLords.end(), o) != castleLords.end();
  };
  for (castle* c : castles) {
    bushou* castleLord = c->lord;
    if (castleLord == nullptr && c->province_index >= 0) {
      castleLord = world->GetBushou(bushou::kHeadOfficerFirst + c->province_index);
    }
    for (auto* n = c->staff[0].begin(); n != nullptr; n = n->next) {
      bushou* o = vlib::ptr_list<bushou*>::value(n);
      if (o == nullptr || o == oldLord || seen(o)) continue;
      (o == castleLord ? castleLords : movers).push_back(o);
    }
  }
  movers.insert(movers.end(), castleLords.begin(), castleLords.end());
  if (oldLord != nullptr && !seen(oldLord)) movers.push_back(oldLord);

  ObjectRef place;
  place.SetCastle(seat);
  for (bushou* o : movers) o->JoinClanCorpsAt(main, place, 1);
  MoveOfficersToCastle(movers, seat, 0);

  TransferStore(merged, main, 3);
  for (castle* c : castles) ChangeOwner(c, main, 0, 0, transferValue, 0, 0);

  if (report != 0 && absorbing == GetPlayerClan()) WorldScreens().ShowNewOfficerReport(movers);
}
