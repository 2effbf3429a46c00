#pragma once
// Links between world records that the rules ask through instead of
// reading pointers: the lord of an officer's clan, the leader of his corps,
// his duty's clan, a castle's region, a clan's n-th corps ... Each knows
// its special cases (stale weak references answer none) and none fails:
// where there is no answer it is null or 0.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gaikou_relation;
class gundan;
class kind21;
class kuni;
class mibun;
class ninmu;
class province;
class region;
class unit;
struct LordsOrderSlot;
struct ObjectRef;

// ---- Officers ----
// The lord of the officer's clan; null without clan.
bushou* GetClanLord(const bushou* officer);
// The leader of his corps while the corps reference is alive.
bushou* GetCorpsLeader(const bushou* officer);
// The location pointer when it names a castle (kind 2), without a
// liveness test.
castle* GetLocationCastleRaw(const bushou* officer);
// Whether his fief list / treasure list has an element.
bool HasFiefs(const bushou* officer);
bool HasItems(const bushou* officer);
// His duty reference as a duty of subtype 1 (construction) / 2 (policy)
// while it is alive and valid.
ninmu* GetConstructionDuty(const bushou* officer);
ninmu* GetSubtype2Duty(const bushou* officer);
// The duty pointer when its kind is 5 (clan), 22 (relation) or 12.
daimyou* GetDutyClan(const bushou* officer);
gaikou_relation* GetDutyRelation(const bushou* officer);
kind21* GetDutyKind12Record(const bushou* officer);
// With a duty of kind 2 at a valid castle: the first of that castle's five
// order slots that is set (type below 50) and names the officer.
LordsOrderSlot* GetLordsOrderSlot(const bushou* officer);
// The rank record of a retainer (status 7) of a valid clan: the rank
// record of his status rank 0-6; null for anyone else.
mibun* GetMibunRecord(const bushou* officer);
// Null for his own clan's lord; else the first of his fiefs that lies in
// the home area of the clan owning its controlling castle.
province* GetHomeAreaFief(const bushou* officer);
// Whether that fief exists and is valid.
bool HoldsHomeAreaFief(const bushou* officer);
// The proposal record attached to the officer, as stored.
kind21* GetSubmitRecord(const bushou* officer);

// ---- Castles ----
// The lord as stored (possibly null or dead).
bushou* GetLordRaw(const castle* c);
// The leader of the owning corps while its reference is alive and the
// corps is valid.
bushou* GetCorpsLeader(const castle* c);
// The district the castle stands in, its old province, and that old
// province's region.
province* GetCastleProvince(const castle* c);
kuni* GetCastleKuni(const castle* c);
region* GetCastleRegion(const castle* c);

// ---- Old provinces ----
// The first castle of the old province's castle list whose main flag is
// set; the corps holding it (reference alive) and its owner clan.
castle* GetMainCastle(const kuni* record);
gundan* GetMainCastleCorps(const kuni* record);
daimyou* GetMainCastleOwnerClan(const kuni* record);
// ---- Clans and corps ----
castle* GetHomeCastle(const daimyou* clan);
// The corps at position n (0-based) of the corps list while its reference
// is alive; null past the end or for a stale entry.
gundan* GetCorpsAt(const daimyou* clan, int32_t n);
// The number of treasures of a valid clan's valid lord.
int32_t CountLordItems(const daimyou* clan);
// A corps' clan's lord; null without clan.
bushou* GetLinkedLeader(const gundan* corps);
// The record's leader field as stored: a clan's lord, a corps' leader.
bushou* GetOwnerObject(const daimyou* clan);
bushou* GetOwnerObject(const gundan* corps);
// The castle the corps targets in the war plans; null without one.
castle* GetLinkedCastle(const gundan* corps);

// ---- Armies (an army is the unit itself; null answers none) ----
// The army's purpose: -1 none, 0-8.
int32_t GetPurpose(const unit* u);
// The target's castle (kind 2); else null.
castle* GetTargetCastle(const unit* u);
// The clan the unit fights for: the leader override's clan when the
// override and its clan are alive; else the owner corps' clan (null when
// the owner reference does not resolve). War tests compare this clan.
daimyou* GetCommandClan(const unit* u);

// ---- References ----
// The reference a record keeps as its target: an officer's location
// (a castle, a unit, a duty ...).
void CopyTargetRef(const bushou* officer, ObjectRef* out);
// Kind 2: the castle itself when valid; else the area castle of the
// reference's district (kind 9 the district, kind 3 the unit's, kind 15 the
// tribe's) when valid; else the reference's castle.
castle* ResolveCastle(const ObjectRef& ref);
// Kind 9: the district's controlling castle, else its area castle; any
// other kind the reference's castle.
castle* ResolveControllingCastle(const ObjectRef& ref);

// ---- Clan officer walks ----
template <class T>
struct WeakRef;
// The first castle node of the corps a clan's corps-list entry names; null
// (an empty walk) when the entry is stale.
vlib::shared_linked_list<const void*>::node* CorpsCastlesBegin(const WeakRef<gundan>& entry);
// The filter of the clan officer walk: a valid officer who is no province
// head officer (2980-4862), whose clan is valid and, with a castle given,
// whose castle it is.
bool ClanOfficerAccepts(const bushou* officer, const castle* at);

// ---- Duties ----
// The corps of the duty's castle while its reference is alive, and that
// corps' clan.
gundan* GetCastleCorps(const ninmu* duty);
daimyou* GetCastleClan(const ninmu* duty);

// ---- Lord's-order slots ----
class lords_order;
// The order-type record of the slot's type byte read signed (null outside
// 0-49).
lords_order* GetOrderType(const LordsOrderSlot& slot);
// With a set, valid target district: its controlling castle / its area
// castle.
castle* GetTargetCastle(const LordsOrderSlot& slot);
castle* GetTargetAreaCastle(const LordsOrderSlot& slot);
// With a valid target district whose controlling castle is valid: that
// castle's owning clan / its corps while the reference is alive.
daimyou* GetTargetClan(const LordsOrderSlot& slot);
gundan* GetTargetCorps(const LordsOrderSlot& slot);
// The castle of the target corps' valid leader, when the corps is valid.
castle* GetTargetLeaderCastle(const LordsOrderSlot& slot);

// The castle of a clan's lord or a corps' leader; null without one.
castle* GetLeaderCastle(const daimyou* clan);
castle* GetLeaderCastle(const gundan* corps);
