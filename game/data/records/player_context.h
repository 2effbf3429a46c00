#pragma once
// The player's place in the world, asked from every subsystem: his
// officer, clan, corps and castle, whether he leads them, the adviser who
// speaks to him, and the clan of highest prestige. Without a play-data
// record every query answers null (the adviser: officer 2794).

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;

// The officer who advises when nobody else can.
inline constexpr int32_t kFallbackAdviser = 2794;

// The player's officer as the play data holds it (possibly null or dead).
bushou* GetPlayerBushou();
bool IsPlayerBushou(const bushou* officer);
// His clan (through his corps); null without an officer.
daimyou* GetPlayerClan();
// His corps while he is valid and the reference resolves.
gundan* GetPlayerCorps();
// His clan while he is valid and its lord.
daimyou* GetPlayerLordClan();
// His corps while he is valid and leads it.
gundan* GetPlayerLedCorps();
// The lord of his clan; null without officer or clan.
bushou* GetPlayerClanLord();
// His castle while he is valid.
castle* GetPlayerCastle();
// His castle while he is its castle lord.
castle* GetPlayerCastleIfLord();

// Officer 2794 unless the officer is a valid corps leader with a valid
// corps; then the corps' pick.
bushou* GetAdviser(const bushou* officer, const vlib::ptr_list<bushou*>* exclude,
                   const vlib::ptr_list<bushou*>* candidates);
bushou* GetPlayerAdviser();
// The candidate (given, else every officer of the corps, castle by castle)
// with the highest key: bit 31 three years of service or more, bits 16-30
// intelligence + politics, bits 0-15 the years of service; the first of
// equal keys. Officers of index ranges 1 and 3, tribe members, the leader,
// the excluded and (walking the corps) the leader's younger kin are
// passed over. Officer 2794 without a winner.
bushou* PickAdviser(const gundan* corps, const vlib::ptr_list<bushou*>* exclude,
                    const vlib::ptr_list<bushou*>* candidates);
// The ranking key of one candidate (service years counted from the
// service year, the first year included).
uint32_t AdviserKey(const bushou* candidate);
// The clan of highest prestige (the first of equal ones in world order),
// the player's lord clan left out unless include_player; null for none.
daimyou* GetTopIshinClan(int32_t include_player);
