#pragma once
// Officers leaving and entering clans, and what hangs on them when they
// do: a tribe they lead or serve in, their envoy and hostage posts, their
// marriages, their fiefs, treasures and posts, and where they stay after.

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
struct ObjectRef;

// ---- Leaving and entering a clan ----
// The release mark (flag bit 24, bit 25 cleared), then the departure.
void ReleaseFromService(bushou* officer, const ObjectRef* location, int32_t cause);
// The departure from his clan: a lord's successor chosen (unless b), his
// service ended, his tribe handed on, kin told, marriages ended and his
// location cleared. Nothing for a null or invalid officer.
void LeaveClan(bushou* officer, const ObjectRef* location, int32_t a, int32_t b, bushou* related, int32_t cause);
// The officer enters the clan: his posts handed over at the clan's joining
// place, marriages across the clan forgotten (meet), a generated male kin
// leaves his old clan first (unless skipLeave), and he submits to the
// clan's lord. The player's officer is never moved.
void EnterClan(bushou* officer, daimyou* clan, int32_t skipLeave, int32_t meet);
// Every valid listed officer gives up his treasures and enters the clan.
void EnterClanAsGroup(daimyou* clan, const vlib::ptr_list<bushou*>& officers);
// A status-13 officer of a new clan placed at its lord's seat, or left
// unattached with status 6.
void PlaceAtNewClanCastle(bushou* officer, castle* target, int32_t keepCorps, int32_t notify);
// The castle is the seat of its clan's lord.
bool IsLordSeat(const castle* target);

// ---- Clean-ups ----
// Every clan pair whose side he is the envoy of loses him (side 1 wins when
// he is both); mode 0 tells the player's clan unless silent.
void WithdrawEnvoy(bushou* officer, int32_t mode, int32_t silent);
// The hostage exchange he is part of ends, with the relation's next date
// moved on by script parameter 632's days; kind 0-2 picks the player's log.
void DissolveHostageExchange(bushou* officer, int32_t kind);

// ---- Merit and marriages ----
// His merit lowered to the threshold of his rank (5 when forced) less
// script parameter 180's ranks; this year's merit parts cleared.
void DemoteMerit(bushou* officer, int32_t forced);
// Every marriage of his ends: both sides forget each other, a spouse of
// status 6 leaves her clan, the others' family loyalty is recomputed.
void DissolveMarriages(bushou* officer);
// The officer forgets the other as spouse and as secondary spouse.
void ForgetSpouse(bushou* officer, const bushou* other);
void ClearSecondarySpouses(bushou* officer);

// ---- Service and castles ----
// The officer leaves service (or dies): his corps handed over, his castle,
// fiefs, posts and treasures given up, his status 3 at the castle (13
// without a place when died).
void LeaveService(bushou* officer, castle* target, int32_t died);
// The officers go to the castle (null or unowned: the castle the first
// officer acts from with keepPosts, else his return castle), serving its
// corps; without a usable castle each enters his clan anew.
void MoveOfficersToCastle(const std::vector<bushou*>& officers, castle* target, int32_t keepPosts);
// Officers left behind in districts now ruled by another castle leave
// them when the ruling clan and the district's home clan are not at war;
// one left away from his home area (post class 6) goes back to a castle.
void ReleaseForeignProvinceDeputies();
