#pragma once
// Services of other subsystems that the world refresh and the start of
// play call: the strategy objects' cached values, the map pieces, the
// strategic AI, the event system, the information lists, the map HUD and
// the proposal screens. Each has the least body its callers need until its
// subsystem fills it in.

#include <cstdint>
#include <vector>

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
void RebuildClanPairMatrix();
void RegisterKind17(kind17* record);
void RefreshStaffSummary(castle* target);
// A district that goes to its holder's second list instead of his fiefs.
bool IsSecondListFief(const bushou* holder, const province* district);
void AddHolderSecondFief(bushou* holder, province* district);
// A district the castle keeps out of its second district list.
bool IsExcludedFromCastle(const castle* home, const province* district);

// ---- Rules ----
void RefreshUnitMovement(unit* u);
void RegisterIncomingUnits(unit* u);
void UpdatePlayDataSummaries();
// Every valid corps' daily step, then the global step, with the mode.
void RefreshCorpsState(int32_t mode);
// The ordinal (1-4) of a unit among a district's stationed units, 0 none.
int32_t GetStationOrdinal(const unit* u);
void SetStationOrdinal(unit* u, int32_t ordinal);
bool IsUnitAtDistrict(const unit* u, const province* district);
// The district the unit heads for (null for none), and its clearing.
province* GetUnitHeading(const unit* u);
void ClearUnitHeading(unit* u);
// The route value of the road between two districts, asked of the
// strategy map (strategy_map_link.h).
bool LookupRouteValue(int32_t from, int32_t to, int32_t* value);
// The old provinces the route graph reaches from one old province, with
// a value for each, in the graph's order for the mode.
struct KuniRoute {
  kuni* other = nullptr;
  int32_t value = 0;
};
void QueryKuniRoutes(kuni* from, int32_t mode, std::vector<KuniRoute>& out);

// ---- Map pieces and map ----
// A new piece of the manager's free list for a district (null when none).
void* TakeProvincePiece(int32_t kind);
void PlaceUnitPieces(int32_t mode);
void PruneMapPieces();
void SetMapPiecePoints(void* piece, const float* first, const float* second);
// Grid cell of a world point, asked of the strategy map; false when it is
// off the map.
bool MapWorldToGrid(float x, float z, int32_t out[2]);
// The map HUD's steps; each does nothing while the HUD does not exist.
void MapHudResetTracked();
// Hands the HUD the play data's saved HUD value.
void MapHudPassSavedValue(int32_t mode);
void MapHudStartStep();

// ---- AI, events and lists ----
void EvaluateCorps(gundan* corps, int32_t mode);
void RunAiPreStartPlanning(gundan* corps);
void ClearListMarks(int32_t row);
void RebuildEventLinks();
void RebuildListRows();
void SettlePastEvents();
void ReadFlowScriptsAndStart();
void ClearSelectedEventStartMarks();
void ProposalStartStep(bool tutorials);
void RunApplicationPostStart();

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
// Makes sure a relation exists between the two clans.
void EnsureRelation(daimyou* a, daimyou* b);
// The clan's related clans and its identifier.
int32_t GetClanIdentifier(const daimyou* clan);

// ---- Officer appearance ----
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
void ShowAdviserNotice(bushou* adviser, int32_t face, int32_t messageId);
void OpenAppearanceWindow(bushou* officer, int32_t flag);
void AddToMonthlyReport(int32_t list, bushou* const* officers, int32_t count);
void SetClanLordCastle(daimyou* clan, castle* target);
bool HasTargetReference(const bushou* officer);
// The proposal area's copy of the player clan's prestige and its second
// 16-bit value.
void StoreProposalPrestige(int32_t value);
void StoreProposalSecondValue(int32_t value);

// ---- Regional play ----
void EndClanRelation(int32_t a, int32_t b);
// The clan's own list of castles (its weak references that are alive).
void CollectClanOwnCastles(daimyou* clan, std::vector<castle*>& out);
void MoveOfficersToCastle(const std::vector<bushou*>& officers, castle* target);
// The map highlight's sub-region, second and region lists emptied and
// the highlight submitted again.
void ClearMapHighlightRegions();
