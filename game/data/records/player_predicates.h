#pragma once
// Whether an officer, castle, corps or clan belongs to the player or to
// the player's command. Everything is decided from the player's officer
// (the play data's player entry), his clan, his corps and his posts; every
// predicate answers false while there is no player's officer unless said
// otherwise. (IsPlayerBushou: player_context.h; IsLedByPlayer:
// play_queries.h.)

#include <cstdint>

class bushou;
class castle;
class daimyou;
class gundan;

// ---- Officers ----
// The player has a clan and the officer's clan is it.
bool IsInPlayerClan(const bushou* officer);
// The player is his clan's lord and the officer is of his clan.
bool IsPlayerClanMember(const bushou* officer);
// The player leads a corps and the officer serves it.
bool IsInPlayerCorps(const bushou* officer);
// The player is a castle lord and the officer acts from his castle.
bool SharesCastleWithPlayerLord(const bushou* officer);
// The player is the officer's father (real or adoptive, counting).
bool IsChildOfPlayer(const bushou* officer);
// Scope 0 the player's whole command, 1 his clan, 2 his corps.
bool IsUnderPlayerCommand(const bushou* officer, int32_t scope);

// ---- Clans and corps ----
bool IsPlayerClan(const daimyou* clan);
// A valid clan led by the player's officer.
bool IsPlayerLedClan(const daimyou* clan);
bool BelongsToPlayerClan(const gundan* corps);
// The corps' clan is set and led by the player (the corps must not be
// null).
bool IsOfPlayerClan(const gundan* corps);
// The corps is the player's corps (asked without a player as well).
bool IsPlayerCorps(const gundan* corps);
// The player's led corps exists and is valid.
bool IsPlayerCorpsValid();
// The clan the player leads is at war with the clan.
bool IsAtWarWithPlayer(const daimyou* clan);
// Some district of some castle of the player's corps may be taken by it
// under the rule type of the mode.
bool PlayerCorpsHasActionableDistrict(int32_t mode);

// ---- Castles ----
// A live castle whose owner clan the player leads.
bool IsPlayerCastle(const castle* target);
// Its owner clan is the player's clan.
bool IsOwnedByPlayerClan(const castle* target);
// Its corps is alive and led by the player.
bool IsPlayerCorpsCastle(const castle* target);
// Its castle lord (its lord, else its district's head officer) is the
// player.
bool IsPlayerCastleLord(const castle* target);
// The player acts from the castle.
bool IsPlayerSeat(const castle* target);
