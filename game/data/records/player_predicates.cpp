#include "game/data/records/player_predicates.h"

#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"

namespace {

// The player's officer as stored; null without play data.
const bushou* Player() { return GetPlayerBushou(); }

const daimyou* PlayerClanOf(const bushou* player) { return player != nullptr ? player->GetClan() : nullptr; }

const gundan* CorpsOf(const bushou* officer) { return officer != nullptr ? officer->corps.Get() : nullptr; }

}  // namespace

// ---- Officers ----

bool IsInPlayerClan(const bushou* officer) {
  const daimyou* clan = PlayerClanOf(Player());
  return clan != nullptr && officer != nullptr && officer->GetClan() == clan;
}

bool IsPlayerClanMember(const bushou* officer) {
  const bushou* player = Player();
  return player != nullptr && IsClanLord(player) && officer != nullptr && officer->GetClan() == PlayerClanOf(player);
}

bool IsInPlayerCorps(const bushou* officer) {
  const bushou* player = Player();
  return player != nullptr && IsCorpsLeader(player) && CorpsOf(player) != nullptr && CorpsOf(player) == CorpsOf(officer);
}

bool SharesCastleWithPlayerLord(const bushou* officer) {
  const bushou* player = Player();
  return player != nullptr && IsCastleLord(player) && officer != nullptr && player->GetCastle() == officer->GetCastle();
}

bool IsChildOfPlayer(const bushou* officer) {
  const bushou* player = Player();
  return player != nullptr && GetParentTie(officer, player) != 0;
}

bool IsUnderPlayerCommand(const bushou* officer, int32_t scope) {
  const bushou* player = Player();
  if (player == nullptr) return false;
  switch (scope) {
    case 0:
      if (IsClanLord(player)) return IsPlayerClanMember(officer);
      if (IsCorpsLeader(player)) return IsInPlayerCorps(officer);
      if (IsCastleLord(player)) return SharesCastleWithPlayerLord(officer);
      return officer == player;
    case 1:
      return officer != nullptr && PlayerClanOf(player) == officer->GetClan();
    case 2:
      if (IsClanLord(player) || IsCorpsLeader(player)) return IsInPlayerCorps(officer);
      if (IsCastleLord(player)) return SharesCastleWithPlayerLord(officer);
      return officer == player;
    default:
      return false;
  }
}

// ---- Clans and corps ----

bool IsPlayerClan(const daimyou* clan) {
  const bushou* player = Player();
  return player != nullptr && clan != nullptr && clan == PlayerClanOf(player);
}

bool IsPlayerLedClan(const daimyou* clan) {
  const bushou* player = Player();
  return player != nullptr && IsValidPtr(clan) && clan->lord == player;
}

bool BelongsToPlayerClan(const gundan* corps) {
  const bushou* player = Player();
  return player != nullptr && corps != nullptr && corps->clan != nullptr && corps->clan == PlayerClanOf(player);
}

bool IsOfPlayerClan(const gundan* corps) {
  const bushou* player = Player();
  return player != nullptr && corps->clan != nullptr && corps->clan->lord == player;
}

bool IsPlayerCorps(const gundan* corps) { return corps == GetPlayerCorps(); }

bool IsPlayerCorpsValid() {
  CWorldDatabase* world = GetWorldDatabase();
  const play_data* p = world != nullptr ? world->play_data : nullptr;
  return p != nullptr && IsValidPtr(GetPlayerRefTarget(*p));
}

bool IsAtWarWithPlayer(const daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  const play_data* p = world != nullptr ? world->play_data : nullptr;
  return p != nullptr && AreAtWar(GetPlayerRelated(*p), clan);
}

bool PlayerCorpsHasActionableDistrict(int32_t mode) {
  CWorldDatabase* world = GetWorldDatabase();
  const play_data* p = world != nullptr ? world->play_data : nullptr;
  const gundan* corps = p != nullptr ? GetPlayerRefTarget(*p) : nullptr;
  if (!IsValidPtr(corps)) return false;
  for (auto* c = corps->castle_list.begin(); c != nullptr; c = c->next) {
    const castle* at = vlib::ptr_list<castle*>::value(c);
    if (at == nullptr) continue;
    for (auto* n = at->controlled_provinces.begin(); n != nullptr; n = n->next) {
      const province* district = vlib::ptr_list<province*>::value(n);
      if (CanBeTakenBy(corps, district, IsHeldByCastleLord(district) ? 1 : 0, mode != 0 ? 1 : 0, 0, 0)) return true;
    }
  }
  return false;
}

// ---- Castles ----

bool IsPlayerCastle(const castle* target) {
  const bushou* player = Player();
  if (player == nullptr || target == nullptr || !target->IsValid()) return false;
  const daimyou* owner = target->GetOwnerClan();
  return owner != nullptr && owner->lord == player;
}

bool IsOwnedByPlayerClan(const castle* target) { return target != nullptr && target->IsPlayersClan(); }

bool IsPlayerCorpsCastle(const castle* target) {
  const bushou* player = Player();
  const gundan* corps = target != nullptr ? target->corps.Get() : nullptr;
  return player != nullptr && corps != nullptr && corps->leader == player;
}

bool IsPlayerCastleLord(const castle* target) {
  const bushou* player = Player();
  return player != nullptr && target != nullptr && target->GetCastleLord() == player;
}

bool IsPlayerSeat(const castle* target) {
  const bushou* player = Player();
  return player != nullptr && target != nullptr && player->GetCastle() == target;
}
