#pragma once
// The small read-only accessors of the strategy layer over the play data,
// the army units and typed references. None of them fails: a missing or
// dead object answers null. Their order of preference (leader override
// first or owner corps first) is what callers rely on.

#include <cstdint>

#include "game/data/records/play_queries.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/base/object_ref.h"

class bushou;
class castle;
class daimyou;
class gundan;
class CWorldObject;
class kind32;
class kind34;
class kind43;
class kuni;
class play_data;
class province;
class tribe;

// (The officer tests and the play-data and player queries the accessors
// build on: game/data/records/play_queries.h.)

// ---- Army units (an army is the unit itself; null answers null) ----

// The first officer of the officer list.
bushou* GetCommander(const unit* u);
// Officer n (0-based) of the officer list; null past its end.
bushou* GetOfficerAt(const unit* u, int32_t n);
// (GetPurpose, GetTargetCastle and GetCommandClan: record_links.h.)
// The location's castle (kind 2) / tribe (kind 15), without a liveness
// test; else null.
castle* GetStationCastle(const unit* u);
tribe* GetStationTribe(const unit* u);
// The target's district (kind 9); else null.
province* GetTargetProvince(const unit* u);
// The clan that raised the unit: the owner corps' clan when the reference
// resolves and the clan is alive; else the live leader override's clan.
daimyou* GetCorpsClan(const unit* u);
daimyou* GetCommandClanOf(const unit* army);
// The live leader override; else the owner corps, replaced by the corps it
// supports (purpose 2, support target alive and not led by the player).
gundan* GetCommandingCorps(const unit* u);
// The owner corps first: when it is not alive, the leader override as
// stored; else the support rule of GetCommandingCorps.
gundan* GetOwningCorps(const unit* u);
gundan* GetOwningCorpsOf(const unit* army);
gundan* GetCommandingCorpsOf(const unit* army);
// The districts on the unit's way, the next one first.
using UnitRefList = vlib::saved_list<const void*, &vlib::MainListPool>;
UnitRefList* GetRefList(unit* u);
UnitRefList* GetRefListOrNull(unit* u);
// The first district of the way; when that is the current district and
// the unit stands in it, the next one that is not; null when the way runs
// out.
province* GetNextWaypoint(const unit* u);
gundan* GetLeaderOverride(const unit* u);
daimyou* GetLeaderOverrideClan(const unit* u);
// The owner corps while its reference resolves, and that corps' clan.
gundan* GetOwnerCorps(const unit* u);
daimyou* GetOwnerClan(const unit* u);
// The old province of the unit's current district.
kuni* GetCurrentKuni(const unit* u);
// The first node of the officer list (null for an empty list or no unit).
vlib::ptr_list<bushou*>::node* OfficersBegin(const unit* u);
vlib::ptr_list<bushou*>::node* OfficersBegin(const castle* c);

// ---- Old provinces ----

// The old province of a district (its one-byte index 0-71).
kuni* GetKuni(const province* district);
// The old province of the district the castle stands in.
kuni* GetKuni(const castle* c);

// ---- Typed references ----

// Kind 3: the old province of the live unit's current district; other
// kinds: the old province of the reference's castle's district.
kuni* GetKuni(const ObjectRef& ref);
// Kind 3: the stored pointer without the serial test.
unit* GetUnitUnchecked(const ObjectRef& ref);
// Kind 6: the corps while the reference is live.
gundan* GetCorpsIfKind6(const ObjectRef& ref);
// Kind 21 / kind 24: the reference's value; any other kind the shared
// nothing value (district 0xFFFF). Never null.
const ObjectRef::Slot* GetProvinceSlotValue(const ObjectRef& ref);
const ObjectRef::Mark* GetProvinceMarkValue(const ObjectRef& ref);
// Kind 1: the stored officer; kind 7 during a field battle: the first
// officer of a battle unit that is alive; else null.
bushou* GetOfficer(const ObjectRef& ref);
// Some active unit has purpose 3 and targets the reference's district.
bool IsProvinceTargeted(const ObjectRef& ref);

// The district of a stored 16-bit index (null for 1,883 and above).
province* ProvinceByIndexField(uint16_t index);
// The controlling castle of the district of *index when it is alive.
castle* ControllingCastleOfIndex(const uint16_t* index);
// End i (0 or 1) of a road link; null outside.
province* GetRoadLinkEnd(const kind34* link, int32_t i);
// A remark's named speaker i (0-4); null outside.
bushou* GetRemarkSpeaker(const kind43* remark, int32_t i);
// Entry i of a kind-32 record's first object array (0-7) / second object
// array (0-2); null outside.
CWorldObject* GetKind32FirstSlot(const kind32* record, int32_t i);
CWorldObject* GetKind32SecondSlot(const kind32* record, int32_t i);
