#pragma once
// The world rules that the event statements call (and the command screens
// with them): clans founded, absorbed and merged, joint operations, stores
// and home castles, relations between clans (alliances, marriages,
// ceasefires, subordination, ties), posts and clan records, officers taken
// out of and brought into play, sent, bound and married, corps merged and
// castles changing owner. Each checks its own input; none fails loudly.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class CWorldObject;
class bushou;
class castle;
class daimyou;
class gaikou_relation;
class gundan;
class title;
class kind20;
class province;
struct GameDate;

// ---- Clans ----
// 1 when the officer leads a live corps of an existing clan and is not its
// lord, the old clan then prepared for the split (its relations' open
// terms end first, even when the answer is 0).
int32_t PrepareIndependence(bushou* officer);
// While a clan is split or founded.
bool IsClanSplitting();
// The new clan of the officer with his corps and the castle as home: the
// unused clan record with that number (-1 or none free: the first never
// used), the current date its founding date. Without a free record
// nothing changes.
void FoundNewClan(bushou* officer, castle* home, int32_t clanNumber, int32_t flag);
// The officer's unattached female kin of his family (waiting with status
// 6, or serving his clan with option 71) drawn into his clan's female
// members; those waiting also join its corps.
void GatherKinIntoClan(bushou* officer);
// The clan's live corps references.
int32_t CountValidRefsAt656(const daimyou* clan);
// The clan's first and second settable values through their setters (which
// refuse invalid values).
void SetClanSettableValue(daimyou* clan, int32_t which, int32_t value);
// The home castle moves (the castles' links, facilities and the map).
void MoveHomeCastle(castle* oldHome, castle* newHome);
void LinkHomeCastle(castle* home, castle* target, int32_t flag);
// The joint operation n with a role for an officer and a castle; the group
// form with count pairs.
void StartJointOperation(int32_t n, int32_t role, int32_t officer, int32_t castleIndex);
void StartJointOperationGroup(int32_t n, int32_t count, const int32_t* officers, const int32_t* castles);
// The role 0-3 of a castle or an officer in operation n.
int32_t GetOperationRole(const castle* target, int32_t n);
int32_t GetOperationRole(const bushou* officer, int32_t n);
// Stores of a corps' base or a castle: added, taken, handed over.
void AddToStore(CWorldObject* base, int32_t amount, int32_t code);
void TakeFromStore(CWorldObject* base, int32_t amount, int32_t code);
void TransferStore(gundan* from, gundan* to, int32_t code);

// ---- Relations between clans ----
void MakeAlliance(daimyou* a, daimyou* b, int32_t days, bushou* husband, bushou* wife);
bool WouldAcceptAlliance(daimyou* a, daimyou* b);
bool WouldAcceptMarriage(daimyou* a, daimyou* b);
bool WouldAcceptSubordination(daimyou* a, daimyou* b, int32_t flag);
void SetRelationState(daimyou* a, daimyou* b, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5);
void MakeCeasefire(daimyou* a, daimyou* b, int32_t days, int32_t flag);
void BreakLink(daimyou* a, daimyou* b);
void MakeSubordinate(daimyou* a, daimyou* b, int32_t flag);
void SendRecordItem(bushou* from, bushou* to, int32_t record, const GameDate& date, int32_t count);

// ---- Posts and records ----
void GrantClanRecord(daimyou* clan, kind20* record);
void RevokeClanRecord(daimyou* clan);
// A line of the clan's log of a kind with a text.
void AddClanLogLine(daimyou* clan, int32_t a, int32_t kind, const char16_t* text);

// ---- Officers ----
// Out of play (status 13 without dying).
void RemoveOfficer(bushou* officer);
// Into play at a castle with a value; place-only keeps his clan.
void BringOfficerIntoPlay(bushou* officer, castle* target, int32_t value, int32_t placeOnly);
// Sends an officer in a mode to a castle; finishes his move.
void SendOfficer(bushou* officer, int32_t mode, castle* target);
void FinishOfficerMove(bushou* officer, int32_t flag);
// Into a corps with a place (none: no place): status 7 when he changes
// clan, had no corps or had status 1.
void MoveToCorps(bushou* officer, gundan* corps, castle* place, int32_t flag);
// The corps merges into target (none: the clan's main corps, or for the
// main corps the nearest other corps): its castles, officers, money,
// reserve and units go over and it is removed; merging the main corps
// makes the other corps merge into it. quiet goes to every castle
// transfer.
void MergeCorps(gundan* corps, gundan* target, int32_t quiet);
void BindRetainer(bushou* lord, bushou* officer, int32_t a, int32_t b);
void ApplyOfficerRelations(daimyou* clan, const vlib::ptr_list<bushou*>& officers,
                           const vlib::ptr_list<daimyou*>& clans);
bool CanMarry(const bushou* man, const bushou* woman);
void MarryOfficers(bushou* man, bushou* woman, int32_t secondWife);
void DissolveMarriage(bushou* officer, int32_t flag);
void DissolveSecondLink(bushou* officer);
void ApplyOfficerChange(bushou* officer, int32_t a, int32_t b, int32_t c);
// The officer's four ability setters, his value field.
void SetAbilities(bushou* officer, int32_t a, int32_t b, int32_t c, int32_t d);
void SetOfficerValue(bushou* officer, int32_t value);
// The spouse link between two officers dropped (both ways by two calls).
void DropRelative(bushou* officer, bushou* other);
// The officer becomes the fief holder of the district (none: nobody).
void AssignFiefHolder(province* district, bushou* officer, int32_t a, int32_t b, int32_t c);
void AddToPlacementList(castle* target, int32_t list, bushou* officer);
void AddClanMember(daimyou* clan, bushou* officer);
// The first fief and his standing: 0 clan lord, 1 its first qualifying
// fief holds a castle, 2 no qualifying fief, 3 the first qualifying fief
// lies in the home area, 4 no fiefs.
province* GetFiefStanding(const bushou* officer, int32_t* standing);

// ---- Castles and units ----
void ChangeCastleOwner(castle* target, gundan* corps, int32_t value);
// The castle's group refreshed and established again; the castle that
// results (null when none is valid).
castle* ResetCastleGroup(castle* target);
// The officer (null: nobody) becomes the castle's lord: only an officer of
// the castle's corps whose rank may hold a castle. The castle's district
// takes him as holder (mode and keepPolicy go on to it), the loyalty of
// the new and the old lord and of the officers placed there follows, the
// district's tasks end, and a castle left without a lord loses its policy
// unless keepPolicy.
void SetBaseDeputy(castle* target, bushou* officer, int32_t mode = 0, int32_t keepPolicy = 0);
void SetCastleLevel(castle* target, int32_t level);
void SetTreasureValue(int32_t record, int32_t value);
