#pragma once
// The services of the world records that the world refresh, the start of
// play and regional play call: cached values of the strategy objects,
// units' stations and routes, the start values, relations and the
// officers' appearance. Their rules are not built yet: each gives its
// "none" answer (record_stubs.cpp). (What the refresh asks of the map,
// the HUD, the AI, the events, the lists and the rules goes through the
// links of world_links.h.)

#include <cstdint>
#include <vector>

class CWorldObject;
class bushou;
class castle;
class daimyou;
class gundan;
class kind13;
class kind17;
class gaikou_relation;
class kuni;
class province;
class seisaku;
class tribe;
class unit;

// ---- Strategy objects: cached values ----
// (The records' own refreshes: daimyou.h, castle.h, gundan.h,
// province.h, type_tables.h.)
void RecomputeCastleRuleValues(castle* target);
void RegisterKind17(kind17* record);
void RefreshStaffSummary(castle* target);
// A district that goes to its holder's second list instead of his fiefs.
bool IsSecondListFief(const bushou* holder, const province* district);
void AddHolderSecondFief(bushou* holder, province* district);
// A district the castle keeps out of its second district list.
bool IsExcludedFromCastle(const castle* home, const province* district);

// ---- Units and routes ----
void UpdatePlayDataSummaries();
// The ordinal (1-4) of a unit among a district's stationed units, 0 none.
int32_t GetStationOrdinal(const unit* u);
void SetStationOrdinal(unit* u, int32_t ordinal);
// The district at which a placed unit stands or from which it moves (null
// unless its placed flag is set and it is on the map), and the setting or
// clearing of that flag.
province* GetPlacedProvince(const unit* u);
void SetPlaced(unit* u, int32_t placed);
// The old provinces the route graph reaches from one old province, with
// a value for each, in the graph's order for the mode.
struct KuniRoute {
  kuni* other = nullptr;
  int32_t value = 0;
};
void QueryKuniRoutes(kuni* from, int32_t mode, std::vector<KuniRoute>& out);

// ---- Start of play ----
int32_t CalcCastleValue(const castle* target);
void SetCastleValue(castle* target, int32_t value);
int32_t CalcCorpsValue(const gundan* corps);
void SetCorpsValues(gundan* corps, int32_t value);
void CacheClanLeader(daimyou* clan);
void ClanEraStep(daimyou* clan, int32_t mode);
void OfficerStartStep(bushou* officer, int32_t mode);
void CorpsStartStep(gundan* corps);
void PlayerRelatedClanStep();
void OfficersStartValues();
void ClansStartValues();
void RechooseAllFiefTasks();
void RegroupOfficer(bushou* officer, int32_t a, int32_t b);
bool HoldsFirstListedDuty(const bushou* officer);
void SetKind13Flag0(kind13* record);

// ---- Relations ----
// The relation applied again between its clans with its state, value and
// emissaries.
void ReapplyRelation(gaikou_relation* relation);
void ClearRelationCache(daimyou* clan);
bool HasRelation(const daimyou* a, const daimyou* b);
void CreateRelation(daimyou* a, daimyou* b, int32_t value);
// The clan's related clans and its identifier.
int32_t GetClanIdentifier(const daimyou* clan);

// ---- Officer appearance ----
// A family member comes of age the way a waiting officer appears
// (MakeOfficerAppear, setup_data_steps.h): flag asks for the player's log
// entries (kinds 44-48) of an officer tied to him, notice for the
// coming-of-age notice; with option 71 he takes his place at the castle
// chosen for him. 1 when he became a retainer there.
int32_t ComeOfAge(bushou* officer, int32_t flag, int32_t notice);
// The castle an appearing officer enters (null for none); moveOnly tells
// whether he only moves there.
castle* FindAppearanceCastle(bushou* officer, bool* moveOnly);
void MakeFreeOfficer(bushou* officer);
void MoveOfficerTo(bushou* officer, castle* target);
void RefreshCastleAfterMove(castle* former);
void JoinCastleAsRetainer(bushou* officer, castle* target);
void RefreshLocationAndDuty(bushou* officer);
bool ServesClanLord(const bushou* officer);
int32_t GetMinimumMerit();
void ReviewUnlinkedFemaleOfficers(bushou* lord);
bool LordKnowsOfficer(const bushou* lord, const bushou* officer);
void SetClanLordCastle(daimyou* clan, castle* target);
bool HasTargetReference(const bushou* officer);
// The proposal area's copy of the player clan's prestige and its second
// 16-bit value.
void StoreProposalPrestige(int32_t value);
void StoreProposalSecondValue(int32_t value);

// ---- Regional play ----
// The clan's own list of castles (its weak references that are alive).
void CollectClanOwnCastles(daimyou* clan, std::vector<castle*>& out);

// ---- Records in texts ----
// The message-tag slot group of a world object's record kind and its
// index; false for a kind that has no group.
bool GetMessageTagSlot(const CWorldObject* object, int32_t* group, int32_t* index);

// ---- Names in texts ----
// (The officers' and castles' names: record_names.h; the clan whose lord
// holds a title: clan_values.h.)
// Region n's name (12 regions); the region of the home castle of the
// player's lord clan (-1 for none).
const char16_t* GetRegionName(int32_t region);
int32_t GetPlayerHomeRegion();
