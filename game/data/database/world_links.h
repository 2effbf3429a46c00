#pragma once
// What the world (its records, database, saves and rules) asks of the
// layers above it: the strategy map, the field battle, the AI, the events,
// the screens and the HUD, the UI toolkit and the application. The world
// lies below them, so each of those layers hands its object of these
// virtuals down once at start-up; until then every call gives the answer
// of a world without that layer (null, 0, false, nothing done), which is
// also what the layer's own services answer while they are not built.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/base/shared_linked_list.h"

class ActionCandidateList;
class BushouEditStore;
class SaveArchive;
class bushou;
class castle;
class daimyou;
class district_action;
class facility;
class gaikou_relation;
class gundan;
class kind21;
class logdata;
class lords_order;
class ninmu;
class province;
class unit;
struct BattleForecast;
struct BattleUnitEntry;
struct DistrictActionContext;
struct KassenInfo;
struct ObjectRef;
struct LordsOrderSlot;
struct RoadSegment;

// ---- The strategy map ----
class WorldMapLink {
 public:
  virtual ~WorldMapLink() = default;
  // The map highlight redrawn in full at its next update.
  virtual void FlagHighlightRedraw() {}
  // World points (x, terrain height, z, 1); false (out untouched) when there
  // is none.
  virtual bool GridToWorld(int32_t /*x*/, int32_t /*y*/, float /*out*/[4]) { return false; }
  virtual bool DistrictPoint(int32_t /*district*/, float /*out*/[4]) { return false; }
  virtual bool DistrictSlotPoint(int32_t /*district*/, int32_t /*slot*/, float /*out*/[4]) { return false; }
  virtual uint32_t MapObjectState(const void* /*object*/) { return 0; }
  virtual bool MapObjectPoint(const void* /*object*/, float /*out*/[4]) { return false; }
  virtual bool PieceHasPosition(const void* /*piece*/) { return false; }
  virtual bool PiecePoint(const void* /*piece*/, float /*out*/[4]) { return false; }
  // The grid cell of a world point; false when it is off the map.
  virtual bool WorldToGrid(float /*x*/, float /*z*/, int32_t /*out*/[2]) { return false; }
  // The map's data of a game folder read before the map's scene exists (the
  // districts' anchor table, the map's size and roads); false when the
  // folder holds no usable map data.
  virtual bool LoadMapData(const std::string& /*gameFolder*/) { return false; }
  // The route value of the road between two districts (by index); false
  // when they have none.
  virtual bool RouteValue(int32_t /*from*/, int32_t /*to*/, int32_t* /*value*/) { return false; }
  // The road between two districts (by index, either way round) as the
  // map keeps it; null when they have none.
  virtual const RoadSegment* FindRoadSegment(int32_t /*a*/, int32_t /*b*/) { return nullptr; }
  // The map's sample at a world point lies below the map's reference value.
  virtual bool SampleBelowReference(float /*x*/, float /*z*/) { return false; }
  // The kind of the map region a district lies in; -1 when unknown.
  virtual int32_t DistrictRegionKind(int32_t /*district*/) { return -1; }
  // The map's region entry of a district has state 1.
  virtual bool RegionState(int32_t /*district*/) { return false; }
  // The world length of a number of map cells.
  virtual float CellsToWorld(int32_t /*cells*/) { return 0.0f; }
  virtual void RefreshHighlight() {}
  // The districts (by index) highlighted on the map in two colours for a
  // duration factor, in the highlight's mode.
  virtual void QueueProvinceHighlight(const int32_t* /*districts*/, int32_t /*count*/, uint32_t /*colour*/,
                                      uint32_t /*secondColour*/, float /*duration*/, int32_t /*mode*/) {}
  // The highlight's sub-region, second and region lists emptied and the
  // highlight submitted again.
  virtual void ClearHighlightRegions() {}
  virtual void RequestRedraw() {}
  // The piece manager: its lock (taken only while it runs on its own
  // thread), pieces handed back (null ignored) and taken.
  virtual bool PiecesThreaded() { return false; }
  virtual void LockPieces() {}
  virtual void UnlockPieces() {}
  virtual void ReleasePiece(void* /*piece*/) {}
  // A new piece of the manager's free list for a district (kind 0 marker,
  // 1 label); a castle's piece.
  virtual void* TakeProvincePiece(int32_t /*kind*/) { return nullptr; }
  virtual void* CreateCastlePiece(castle* /*target*/) { return nullptr; }
  virtual void PlaceUnitPieces(int32_t /*mode*/) {}
  virtual void PrunePieces() {}
  virtual void SetPiecePoints(void* /*piece*/, const float* /*first*/, const float* /*second*/) {}
  // The map camera brought to a castle's map position at a zoom distance
  // and level, keeping its two angles (the endings show the land from
  // there).
  // The map's caches of unit and castle positions built anew (after a
  // load).
  virtual void RefreshMapCaches() {}
  virtual void MoveCameraToCastle(const castle* /*target*/, float /*distance*/, int32_t /*zoom*/) {}
  // Engagements on the map: a map effect started at a map cell for an
  // object (its sounds played as it starts), the effects of an object
  // stopped, a unit's loss figure shown (style, delay in frames), a trait
  // notice over the subject, the camera taken to a map cell (the view
  // saved first).
  virtual void StartMapEffect(const void* /*object*/, int32_t /*effect*/, float /*scale*/, int32_t /*sound1*/,
                              int32_t /*sound2*/, int32_t /*toggle*/, const int32_t* /*cell*/) {}
  virtual void ForgetMapObject(const void* /*object*/) {}
  virtual void ShowUnitLoss(unit* /*army*/, int32_t /*amount*/, int32_t /*style*/, int32_t /*delay*/) {}
  virtual void ShowTraitNotice(int32_t /*trait*/, bushou* /*officer*/, const ObjectRef& /*subject*/) {}
  virtual void FocusCameraOnCell(const int32_t* /*cell*/) {}
  // The camera taken to a district (zoomed in one level from the widest);
  // every effect running on the map stopped, its sounds faded out.
  virtual void FocusCameraOnDistrict(const province* /*district*/) {}
  virtual void StopMapEffects(int32_t /*fadeMs*/) {}
  // The zoom level of the active map camera's distance; -1 without one.
  virtual int32_t CameraZoomLevel() { return -1; }
};

// ---- The field battle ----
class WorldBattleLink {
 public:
  virtual ~WorldBattleLink() = default;
  // The battle scene manager's state number; whether a battle state exists.
  virtual int32_t FieldStateNumber() { return 0; }
  virtual bool StateExists() { return false; }
  // The first officer of a live battle unit a kind-7 reference holds.
  virtual bushou* LiveUnitFirstOfficer(void* /*object*/) { return nullptr; }
  // The battle manager forgets a record that held a battle handle.
  virtual void ForgetHandle(void* /*handle*/) {}
  // Every entry of the table linking battle objects to world records null.
  virtual void ClearLinkTable() {}
  // The map effect pushed onto the field's effect queue at the point.
  virtual void PushMapEffect(int32_t /*effect*/, const float* /*point*/) {}
  // The same at a scale (the field effects draw at their own size for
  // now).
  virtual void PushScaledMapEffect(int32_t effect, const float* point, float /*scale*/) { PushMapEffect(effect, point); }
  // The same for a timed effect: when the effect table marks it timed, it
  // replaces the one timed effect, which ends after durationMs.
  virtual void PushTimedMapEffect(int32_t /*effect*/, const float* /*point*/, int32_t /*durationMs*/) {}
  // Entry 0-25 of the battle's name list; null while there is none.
  virtual const char16_t* NameListEntry(int32_t /*entry*/) { return nullptr; }
  // Whether the officer serves a unit of the side opposing the player's in
  // the current field battle.
  virtual bool IsOpposingOfficer(const bushou* /*officer*/) { return false; }
  // The state of a field-battle unit an object slot holds; 0 without one.
  virtual int32_t UnitState(const void* /*unit*/) { return 0; }
  // The object tag of a field-battle unit (printed into out, 64 units);
  // 0, printing nothing, without a battle unit.
  virtual int32_t UnitTag(const void* /*unit*/, uint8_t /*selector*/, int32_t /*altColour*/, char16_t* /*out*/) {
    return 0;
  }
  // The field battle requested for the prepared sides; 0 when none can be
  // set up.
  virtual int32_t RequestFieldBattle(KassenInfo& /*info*/, const std::vector<BattleUnitEntry*>& /*sideA*/,
                                     const std::vector<BattleUnitEntry*>& /*sideB*/, daimyou* /*clanA*/,
                                     daimyou* /*clanB*/, bushou* /*chiefA*/, bushou* /*chiefB*/) {
    return 0;
  }
};

// ---- The AI: script parameters, the strategic AI, proposals ----
// What the war planners of the strategic AI answer: the figure of each
// planned entry and the plan's two troop figures.
struct WarPlanEstimate {
  std::vector<int32_t> figures;
  int32_t troops[2] = {0, 0};
};
// The defence estimate of a castle: its two unit lists and four figures.
struct DefenceEstimate {
  std::vector<unit*> units[2];
  int32_t figures[4] = {0, 0, 0, 0};
};
// What the war-planning evaluation of a corps against a castle writes:
// ten values, the castles of its route with an int each, three further
// fields.
struct WarPlanRouteEntry {
  castle* target = nullptr;
  int32_t value = 0;
};
struct WarPlanSummary {
  int32_t values[10] = {};
  std::vector<WarPlanRouteEntry> entries;
  int32_t extra[3] = {};
  void Reset() { *this = WarPlanSummary(); }
};
// One force of an operation with its days to the target and its route.
struct OperationForce {
  const void* force = nullptr;  // a unit, or a planned castle
  int32_t days = 360;
  std::vector<province*> route;
};
// The best route found from one start province to the target.
struct OperationRoute {
  int32_t days = -1;
  std::vector<province*> route;
};
class WorldAiLink {
 public:
  virtual ~WorldAiLink() = default;
  virtual void EvaluateCorps(gundan* /*corps*/, int32_t /*mode*/) {}
  // The weights of the proposals of the corps recomputed.
  virtual void RecomputeProposalWeights(gundan* /*corps*/) {}
  virtual void PreStartPlanning(gundan* /*corps*/) {}
  // The facility type (0-49) the castle should build next after those
  // chosen; -1 for none.
  virtual int32_t ChooseFacilityToBuild(castle* /*target*/, int32_t /*mode*/, int32_t /*arg*/,
                                        const std::vector<const facility*>& /*chosen*/) {
    return -1;
  }
  // The corps' attack target castles, in order (none without the AI), and
  // the attack planner asked for a plan of the corps against the castle
  // with the partner corps (false without the AI).
  virtual void CollectCorpsTargets(gundan* /*corps*/, std::vector<castle*>& /*out*/) {}
  virtual bool PlanCorpsAttack(gundan* /*corps*/, castle* /*target*/, gundan* /*partner*/) { return false; }
  // The AI's test of a castle as a target of the corps.
  virtual bool IsAttackTarget(const gundan* /*corps*/, const castle* /*target*/, int32_t /*mode*/) { return false; }
  // The attack planner for the corps against the castle (limit 0: none),
  // and the defence planner for the corps and the castle; false (the plan
  // empty) when nothing can be planned.
  virtual bool PlanAttack(const gundan* /*corps*/, const castle* /*target*/, int32_t /*mode*/, int32_t /*limit*/,
                          WarPlanEstimate* /*out*/) {
    return false;
  }
  virtual bool PlanDefence(const gundan* /*corps*/, const castle* /*target*/, int32_t /*kind*/, int32_t /*flag*/,
                           WarPlanEstimate* /*out*/) {
    return false;
  }
  virtual bool EstimateDefence(const castle* /*target*/, int32_t /*flag*/, DefenceEstimate* /*out*/) { return false; }
  // The war-planning evaluation of the corps against the castle (the two
  // pass flags choose its passes; planned forces may be none): the route
  // castles and the summary filled.
  // The route search for the clan from the target province toward the
  // start provinces with the option pair; the routes found by province.
  virtual void SearchOperationRoutes(const province* /*target*/, const daimyou* /*clan*/,
                                     const std::vector<province*>& /*starts*/, int32_t /*first*/,
                                     int32_t /*second*/, std::map<const province*, OperationRoute>& /*found*/) {}
  virtual void EvaluateWarPlan(gundan* /*corps*/, castle* /*target*/, std::vector<WarPlanRouteEntry>& /*route*/,
                               WarPlanSummary& /*summary*/, int32_t /*pass_a*/, int32_t /*pass_b*/,
                               const void* /*planned*/) {}
  // The castles the AI's castle query built from the castle with clans a
  // and b yields, in order (none without the AI).
  virtual void RunCastleQuery(castle* /*target*/, daimyou* /*a*/, daimyou* /*b*/, std::vector<castle*>& /*out*/) {}
  // The armies gathered around the castle and their margin of the type
  // (negative: the attackers prevail); 0 without the AI.
  virtual int32_t ArmyMarginAroundCastle(castle* /*target*/, int32_t /*type*/) { return 0; }
  // The clans of the armies gathered around the castle, one entry per
  // army (none without the AI).
  virtual void CollectArmyClansAroundCastle(castle* /*target*/, std::vector<daimyou*>& /*out*/) {}
  // A district from which the player can answer a plot against the
  // target; null without the AI.
  virtual province* FindCounterProvince(province* /*target*/) { return nullptr; }
  // The pending retainer proposals (but the one shown) that the proposal
  // rules still accept are refreshed after a castle changed owner.
  virtual void RecheckPendingProposals() {}
  // The strategy layer's relation rule for a route: whether clan c's
  // armies may pass the district (with the query's own and second clans
  // and the flag); false without the AI.
  virtual bool RouteRelationPasses(daimyou* /*c*/, province* /*district*/, daimyou* /*own*/, daimyou* /*second*/,
                                   int32_t /*flag*/) {
    return false;
  }
  // The proposal manager announces the live proposals of category 0-24.
  virtual void AnnounceCategory(int32_t /*category*/, int32_t /*flag*/) {}
  // The announcement category 0-24 of a proposal kind; -1 for none.
  virtual int32_t ProposalCategory(int32_t /*kind*/) { return -1; }
  // The AI's target of a fief task of the type (5, 9 or 10) for the
  // district; -1 when it finds none.
  virtual int32_t PickFiefTaskTarget(province* /*district*/, int32_t /*type*/) { return -1; }
  // The construction the AI plans at the castle: a new facility with a free
  // slot for it, and a slot to upgrade (-1 each when none).
  virtual void PlanConstruction(castle* /*target*/, int32_t* facility, int32_t* freeSlot, int32_t* upgradeSlot) {
    *facility = *freeSlot = *upgradeSlot = -1;
  }
  // The district the AI would attack from the district; null for none.
  virtual province* ChooseWarTarget(province* /*district*/) { return nullptr; }
  // Statistic n of the AI's castle statistics (0 the first; 1 the one the
  // castle's upgrades are weighed by); 0 without the AI.
  virtual int32_t CastleStatistic(castle* /*target*/, int32_t /*n*/) { return 0; }
  // Whether retainers may make proposals now.
  virtual bool AreProposalsOpen() { return false; }
  // A live proposal of the village-work types (27-29) names the slot of
  // the district.
  virtual bool HasDevelopProposal(const province* /*district*/, int32_t /*slot*/) { return false; }
  // The proposal manager's next proposal: its candidates emptied, its
  // subjects set (the officer, the district alone, the clan), and the
  // proposal of the kind filed. (The candidate pick: WorldScreensLink.)
  virtual void ClearCandidates() {}
  virtual void SetSubmitTarget(bushou* /*officer*/) {}
  virtual void SetSubmitProvinces(province* /*district*/) {}
  virtual void SetSubmitClan(daimyou* /*clan*/) {}
  virtual void CreateSubmit(int32_t /*kind*/, bushou* /*officer*/, gundan* /*corps*/) {}
  // The unit as the next proposal's subject; whether the corps has a
  // proposal of the kind pending; the manager's pre-check for an officer.
  virtual void SetSubmitUnit(unit* /*army*/) {}
  virtual bool HasPendingProposal(const gundan* /*corps*/, int32_t /*kind*/) { return false; }
  virtual bool ProposalPreCheck(bushou* /*officer*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) { return false; }
  // The strategic AI sends a withdrawing unit away from the district.
  virtual void OrderWithdrawal(unit* /*army*/, province* /*from*/, gundan* /*corps*/) {}
  // A proposal of type 0 with the sub-kind and value for the corps, the
  // officer its target, when the proposal manager allows it.
  virtual void CreateCorpsProposal(gundan* /*corps*/, int32_t /*subKind*/, int32_t /*value*/, bushou* /*officer*/) {}
};

// ---- The events ----
class WorldEventsLink {
 public:
  virtual ~WorldEventsLink() = default;
  // The event engine's state in a save; true (nothing moved) without one.
  virtual bool SerializeEngine(SaveArchive& /*archive*/) { return true; }
  // The timed events on a change of day.
  virtual void CheckTimedEvents(int32_t /*noTick*/) {}
  virtual void RebuildLinks() {}
  // The engine re-checks its event lists on its next update.
  virtual void RequestRecheck() {}
  // The clan fell to the conquering clan at the castle (either may be null).
  virtual void NotifyClanFell(daimyou* /*fallen*/, daimyou* /*conqueror*/, castle* /*at*/) {}
  virtual void SettlePast() {}
  virtual void ReadFlowScriptsAndStart() {}
  virtual void ClearSelectedStartMarks() {}
  // The event engine's own test of the end of the game, run instead of the
  // conquest check while the play data's flag bit 2 is clear.
  virtual void RunEndHook() {}
};

// ---- The screens and the HUD ----
class daimyou;
class facility;
class ninmu;
class seisaku;
class title;
// What the policy report window shows of an enacted policy: the policy,
// its clan and corps, the officers who carried it out, the level, and the
// clan's power before and after when the policy touches it.
struct PolicyReport {
  seisaku* policy = nullptr;
  daimyou* clan = nullptr;
  gundan* corps = nullptr;
  std::vector<bushou*> members;
  int32_t level = 0;
  bool power_tracked = false;
  int32_t power_before = 0;
  int32_t power_after = 0;
};
// A message of the strategy map about a district: the message, its
// officer tags, district, clan and number tags, a picture (-1 none).
struct MapNotice {
  int32_t message = -1;
  bushou* officers[2] = {nullptr, nullptr};
  province* district = nullptr;
  daimyou* clan = nullptr;
  int32_t number = 0;
  int32_t picture = -1;
};
// The main map's talk window as a rule fills it: the opening arguments
// (style 5 and five flags), the speaker's line with his face image, and
// for the two-line form a second speaker with his line and face image.
struct TalkWindowLines {
  int32_t arguments[6] = {5, 1, 1, 1, 0, 0};
  bushou* speaker = nullptr;
  std::u16string text;
  int32_t face = -1;
  bushou* second = nullptr;  // null: the one-line window
  std::u16string second_text;
  int32_t second_face = -1;
};
class WorldScreensLink {
 public:
  virtual ~WorldScreensLink() = default;
  // The new officer waits in the new-officer report queue.
  virtual void QueueNewOfficerReport(bushou* /*officer*/) {}
  // The new officers of the year shown, one introduction window each.
  virtual void ShowNewOfficerReport(const std::vector<bushou*>& /*officers*/) {}
  // A talk message spoken by the officer.
  virtual void ShowTalk(bushou* /*speaker*/, const char16_t* /*text*/, int32_t /*talkId*/) {}
  // Shows the text as a message about the officer, for the trait.
  virtual void ShowMessageAbout(const char16_t* /*text*/, bushou* /*about*/, int32_t /*trait*/) {}
  // Opens the talk window with the lines, runs it and destroys it.
  virtual void RunTalkWindow(const TalkWindowLines& /*lines*/) {}
  // The army-planning controller's first and second totals and its flag
  // for the attack being dispatched.
  virtual void DepartureTotals(int32_t* first, int32_t* second, int32_t* flag) { *first = *second = *flag = 0; }
  // The relation's marker on the map redrawn (value as the map wants it).
  virtual void RefreshRelationMarker(const gaikou_relation* /*relation*/, int32_t /*value*/) {}
  // The main UI's menus closed.
  virtual void CloseMainMenus() {}
  // The plans the army planner finds for a request of the corps against
  // the target, put on a plan list of its own that is then discarded: how
  // many there were (0 without the screens).
  virtual int32_t CountArmyPlans(gundan* /*corps*/, const ObjectRef& /*target*/) { return 0; }
  // The proposal manager's candidate pick: the corps' officer the ordering
  // criterion puts first among those the criteria admit; null for none.
  virtual bushou* PickCandidateBushou(gundan* /*corps*/, int32_t /*order*/, int32_t /*c1*/, int32_t /*c2*/,
                                      int32_t /*c3*/, int32_t /*lordsOrder*/, int32_t /*a*/, int32_t /*b*/,
                                      int32_t /*c*/, int32_t /*d*/) {
    return nullptr;
  }
  // The main map UI's message queue takes a notice with the district
  // attached; the map focuses on the district (durationMs) and shows a
  // message window; the focus ends.
  virtual void PostMapNotice(const MapNotice& /*notice*/) {}
  // The main map UI's message queue takes a message of the kind naming the
  // officer at the castle.
  virtual void PostMapMessage(int32_t /*kind*/, bushou* /*officer*/, castle* /*place*/) {}
  virtual void FocusMapOn(const province* /*district*/, int32_t /*durationMs*/) {}
  virtual void ShowMapMessage(const MapNotice& /*notice*/) {}
  virtual void EndMapFocus(int32_t /*durationMs*/) {}
  // The main UI's log panels: a record leaving the store, a new one.
  virtual void DropLogRecord(logdata* /*record*/) {}
  virtual void AddLogNotice(logdata* /*record*/) {}
  virtual void QueueLogMessage(logdata* /*record*/) {}
  // The main UI takes a clan relation off its diplomacy display.
  virtual void DropRelation(const gaikou_relation* /*relation*/) {}
  // A reinforcement request for the player's dialog (the asking corps,
  // the castle, the soldiers and whether it is a defence), and one handed
  // to a computer ally's dispatch.
  // The army list of the planning screens prepared for the clan.
  virtual void PrepareArmyList(const daimyou* /*clan*/) {}
  virtual void QueueReinforcementRequest(gundan* /*from*/, castle* /*target*/, int32_t /*size*/,
                                         int32_t /*defend*/) {}
  virtual void DispatchAllyReinforcement(gundan* /*ally*/, gundan* /*from*/, castle* /*target*/,
                                         int32_t /*size*/, int32_t /*defend*/) {}
  // The map HUD's steps; each does nothing while the HUD does not exist.
  virtual void HudResetTracked() {}
  virtual void HudPassSavedValue(int32_t /*mode*/) {}
  virtual void HudStartStep() {}
  // The HUD's entry of an officer who changed corps.
  virtual void HudRefreshOfficer(bushou* /*officer*/) {}
  // The selection records of the command layer and the map HUD; null while
  // those layers do not exist.
  virtual ObjectRef* CommandSelection() { return nullptr; }
  virtual ObjectRef* HudSelection() { return nullptr; }
  // The proposal screens after a load; the special action name of a
  // proposal (0 when it has none).
  virtual void CheckProposalsAfterLoad() {}
  // The retainer proposal the proposal screen shows now; null for none.
  virtual kind21* ShownProposal() { return nullptr; }
  virtual void RecordPlayerProposal303() {}
  virtual int32_t SpecialActionName(const kind21* /*record*/, const char16_t** /*text*/) { return 0; }
  virtual void ProposalStartStep(bool /*tutorials*/) {}
  // Whether castles may open their own lord's orders in this game.
  virtual bool IsOwnOrderUnlocked() { return false; }
  // Notices and windows of the start of play.
  virtual void ShowAdviserNotice(bushou* /*adviser*/, int32_t /*face*/, int32_t /*messageId*/) {}
  virtual void OpenAppearanceWindow(bushou* /*officer*/, int32_t /*flag*/) {}
  // The officer editor's store (null while the editor has none) and its
  // loading of downloadable officer n into the record.
  virtual BushouEditStore* OfficerEditStore() { return nullptr; }
  virtual bool LoadDlcOfficer(int32_t /*n*/, bushou* /*target*/) { return false; }
  // The endings: every open window of the main UI closed, the selection
  // layer and the map HUD's root layer hidden.
  virtual void CloseMainUiForEnding() {}
  // Giving up the player's officer: the map HUD's parts of the mask shown,
  // the main UI's sub-panels, message list (window 423) and the HUD
  // refreshed; the map scene's command run when the command phase is
  // current and the scene accepts it; the command bar refreshed.
  virtual void ShowHudParts(uint32_t /*mask*/) {}
  virtual void RefreshAfterPlayerLeft() {}
  virtual void RunMapCommand(int32_t /*command*/) {}
  virtual void RefreshCommandBar() {}
  // The main UI's proposal manager: a duty's marker added or dropped (mode
  // 1: its work is finished), and the proposal screens refreshed for a
  // kind; nothing while the manager does not exist.
  virtual void AddDutyMarker(ninmu* /*duty*/) {}
  virtual void RemoveDutyMarker(ninmu* /*duty*/, int32_t /*mode*/) {}
  // The id of the main UI's current mode record; 0 without one.
  virtual int32_t CurrentModeId() { return 0; }
  virtual void RefreshProposalScreens(int32_t /*kind*/) {}
  // The modal windows of the player's finished work: the construction
  // report (the castle's development taken before the work is applied),
  // the castle development dialog and the policy report; a tutorial
  // pop-up.
  virtual void TakeDevelopmentBefore(castle* /*target*/) {}
  virtual void OpenConstructionReport(castle* /*target*/, facility* /*type*/, int32_t /*level*/) {}
  virtual void OpenDevelopmentDialog(castle* /*target*/) {}
  virtual void OpenPolicyReport(const PolicyReport& /*report*/) {}
  // The modal report of policies cancelled for debt: the adviser speaks
  // the first text, the second lists the effects lost.
  virtual void OpenDebtReport(bushou* /*adviser*/, const std::u16string& /*lostText*/) {}
  virtual void ShowTutorialPopUp(int32_t /*id*/) {}
  // The castle commands' test that the corps may take over the castle's
  // running work.
  virtual bool CanTakeOverWork(castle* /*target*/, gundan* /*corps*/) { return false; }
  // The player's finished facility work shown on the map: the main UI's
  // parts of the mask closed and opened again, the camera taken over a
  // world point and back (durationMs), a confirmation pause and a plain
  // pause (ms).
  virtual void CloseParts(uint32_t /*mask*/) {}
  virtual void OpenParts(uint32_t /*mask*/) {}
  virtual bool MoveCameraTo(const float* /*point*/, int32_t /*durationMs*/) { return false; }
  virtual void MoveCameraBack(int32_t /*durationMs*/) {}
  virtual void ShowConfirmWindow(int32_t /*ms*/) {}
  virtual void Pause(int32_t /*ms*/) {}
  // The map message window about an officer: a text shown, and a yes/no
  // question (true: yes).
  virtual void PostLogMessageAbout(bushou* /*about*/, const char16_t* /*text*/) {}
  virtual bool AskLogQuestionAbout(bushou* /*about*/, const char16_t* /*text*/) { return false; }
  // The battle forecast shown for the player to confirm an attack (true:
  // confirmed); the start of the battle announced.
  virtual bool ConfirmBattle(const BattleForecast& /*forecast*/) { return false; }
  virtual void AnnounceBattleStart(const province* /*district*/, bushou* /*playerChief*/, bushou* /*enemyChief*/) {}
  // A field battle recorded as a contest between the two clans (the clans
  // of each side, the number of the losers' armies); the progress of the
  // corps' active proposals of the kind advanced.
  virtual void RecordBattleContest(const province* /*district*/, daimyou* /*winner*/, daimyou* /*loser*/,
                                   const std::vector<daimyou*>& /*winners*/, const std::vector<daimyou*>& /*losers*/,
                                   int32_t /*loserCount*/) {}
  virtual void AdvanceCorpsProposalProgress(gundan* /*corps*/, int32_t /*kind*/, int32_t /*amount*/) {}
  // The prisoner treatment window over the captives of the player's corps;
  // spared holds the window's result.
  virtual void DecidePrisoners(const vlib::ptr_list<bushou*>& /*captives*/, gundan* /*corps*/, int32_t /*forced*/,
                               bushou* /*reporter*/, int32_t /*flag*/, vlib::ptr_list<bushou*>& /*spared*/) {}
  // The officer result notice of a kind (0 the player's spared captives,
  // 2 officers parted from the player's clan, 4 officers fallen in
  // battle): an officer added (clan lords and modes without notices are
  // skipped by the notice), the notice shown modally (mode 1, or 0 for
  // the parted), kept for later while notices are deferred, or the notice
  // of kind 0 shown and emptied.
  virtual void AddOfficerResultNotice(bushou* /*officer*/, int32_t /*kind*/) {}
  virtual void ShowOfficerResultNotice(int32_t /*mode*/, int32_t /*kind*/) {}
  virtual void ShowFirstOfficerResultNotice() {}
  // The modal scene of an officer who dies in battle.
  virtual void ShowDeathScene(bushou* /*officer*/) {}
  // The lord's-order result window: its lines, the officer who carried
  // the order out and its picture; the castle markers and the lord's-order
  // screen told that a slot changed.
  virtual void OpenLordsOrderResult(const std::vector<std::u16string>& /*lines*/, bushou* /*officer*/,
                                    int32_t /*picture*/) {}
  virtual void TellLordsOrderSlot(const LordsOrderSlot* /*slot*/) {}
  // The castle markers told that a district changed.
  virtual void TellCastleMarkers(const province* /*district*/) {}
  // The proposal markers of a category refreshed.
  virtual void RefreshProposalMarkers(int32_t /*category*/) {}
  // Opens the corps proposal of the kind for the corps (mode 1).
  virtual void OpenCorpsProposal(int32_t /*mode*/, gundan* /*corps*/, int32_t /*kind*/) {}
  // The map header shows the player's prestige text (none: nothing shown)
  // and its trend (1 rising, 0 falling, -1 unchanged).
  virtual void ShowPrestigeNotice(const char16_t* /*text*/, int32_t /*trend*/) {}
  // The court's offer of a title for a donation to the player's clan (a
  // modal talk window); accepting donates.
  virtual void OpenCourtOffer(daimyou* /*clan*/, title* /*record*/, int32_t /*price*/, int32_t /*completes*/) {}
  // The player picks a castle of the candidates on the map (its choosing
  // mode) in a list window with the title; null when he cancels.
  virtual castle* PickCastle(const std::vector<castle*>& /*candidates*/, int32_t /*titleMessage*/) { return nullptr; }
  // The player picks an officer of the list in the data-list window of the
  // kind and layout, the choice checked with the corps-leader notices of
  // (clan, leaving lord, same family); null when he cancels.
  virtual bushou* ChooseOfficerFromList(const vlib::ptr_list<bushou*>& /*list*/, int32_t /*listKind*/,
                                        int32_t /*layout*/, int32_t /*titleMessage*/, daimyou* /*clan*/,
                                        bushou* /*leaving*/, int32_t /*same*/) {
    return nullptr;
  }
};

// ---- The UI toolkit ----
class WorldUiLink {
 public:
  virtual ~WorldUiLink() = default;
  // The HUD's log state in a save: cleared before a read, moved unless
  // the archive carries fixed data.
  virtual void ClearHudLogState() {}
  virtual bool SerializeHudLogState(SaveArchive& /*archive*/) { return true; }
  // A message-log line of kind 22.
  virtual void PostLogMessage(const char16_t* /*text*/) {}
  // The information lists' marks of a row (-1 all) and their rows.
  virtual void ClearListMarks(int32_t /*row*/) {}
  virtual void RebuildListRows() {}
  // The monthly report's list of officers.
  virtual void AddToMonthlyReport(int32_t /*list*/, bushou* const* /*officers*/, int32_t /*count*/) {}
  // The modal message window over the map with an image; returns when the
  // player has closed it.
  virtual void ShowModalMessage(const char16_t* /*text*/, int32_t /*image*/) {}
  // Forces the pad cursor on and answers its former state (-1 when there
  // is no pad cursor); RestorePadCursor puts a former state back.
  virtual int32_t ForcePadCursorOn() { return -1; }
  virtual void RestorePadCursor(int32_t /*state*/) {}
};

// ---- The application ----
class WorldAppLink {
 public:
  virtual ~WorldAppLink() = default;
  // The phase stack in a save's trailer.
  virtual void SerializePhases(SaveArchive& /*archive*/) {}
  virtual void GoToPhase(int32_t /*number*/) {}
  virtual int32_t PlaySound(int32_t /*entry*/) { return 0; }
  // The officer's voice line of the type.
  virtual void PlayVoice(bushou* /*officer*/, int32_t /*type*/) {}
  // The officer's voice of the id.
  virtual void PlayVoiceId(bushou* /*officer*/, int32_t /*voice*/) {}
  // A sound entry played at a world position; -1 when nothing plays.
  virtual int32_t PlaySoundAt(int32_t /*entry*/, float /*x*/, float /*y*/, float /*z*/) { return -1; }
  // The user data folder with its trailing separator; false without one.
  virtual bool UserDataFolder(std::string& /*out*/) { return false; }
  // The save layer's frame step: the timed map effect counts down.
  virtual void TimedMapEffectStep() {}
  virtual void PostStart() {}
  // A playing sound's channel stopped with a fade.
  virtual void StopSoundChannel(int32_t /*channel*/, int32_t /*fadeMs*/) {}
  // The sound facade's eight channels and its other outputs stopped and
  // its music flag cleared; a fade of the whole sound manager with the
  // music flag set again.
  virtual void StopAllSounds() {}
  // The game is over for the player: the game-over phase.
  virtual void EnterGameOver() {}
  virtual void FadeSoundsAndResumeMusic(int32_t /*fadeMs*/) {}
  // The kind of the current game phase; -1 without one.
  virtual int32_t CurrentPhaseKind() { return -1; }
  // The game clock runs again (playSound: with its sound).
  virtual void ResumeClock(int32_t /*playSound*/) {}
};

// ---- The strategy rules (for the database and the saves below them) ----
// A trait of a castle's staff: the trait, its level and its holders.
struct CastleTraitEntry {
  int32_t trait = -1;
  int32_t level = 5;
  std::vector<bushou*> officers;
};
class WorldRulesLink {
 public:
  virtual ~WorldRulesLink() = default;
  // The unit taken off every list of the map's unit registry.
  virtual void RemoveFromUnitRegistry(unit* /*target*/) {}
  virtual void RefreshUnitMovement(unit* /*target*/) {}
  // Whether the unit stands at the district.
  virtual bool IsUnitAtDistrict(const unit* /*target*/, const province* /*district*/) { return false; }
  virtual void RegisterIncomingUnits(unit* /*target*/) {}
  // Whether the unit may take a castle's placed-unit slot.
  virtual bool CanBePlaced(const unit* /*target*/) { return false; }
  // Every valid corps' daily step, then the global step, with the mode.
  virtual void RefreshCorpsState(int32_t /*mode*/) {}
  // Whether the clan may enact or raise the policy now (the policy rules'
  // enactment check at the current level, every flag clear).
  virtual bool IsPolicyEnactable(const daimyou* /*clan*/, const seisaku* /*policy*/) { return false; }
  // The clan's derived values recomputed in their fixed order (the partial
  // form leaves out the steps only a full refresh runs).
  virtual void RefreshClan(daimyou* /*clan*/, bool /*partial*/) {}
  // The monthly upkeep of every policy the clan holds, enacts or raises.
  virtual int32_t CalcPolicyUpkeep(const daimyou* /*clan*/, int32_t /*flag*/) { return 0; }
  // The object sets refreshed after relations between clans changed.
  virtual void RefreshObjectSetsAfterDiplomacy() {}
  // The siege estimate of the forces against the castle (plan_form for
  // planned forces): its five values.
  virtual void EstimateSiege(const castle* /*target*/, const std::vector<OperationForce>& /*forces*/,
                             int32_t /*a*/, int32_t /*b*/, int32_t /*c*/, int32_t /*plan_form*/,
                             int32_t (&values)[5]) {
    for (int32_t& v : values) v = 0;
  }
  // A unit's days along its own route to the province, and whether it
  // already stands in contact with the castle.
  virtual int32_t UnitDaysAlongRoute(const unit* /*army*/, const province* /*target*/) { return 360; }
  virtual bool IsUnitInContactWith(const unit* /*army*/, const castle* /*target*/) { return false; }
  // The monthly record passes the start of a campaign runs silently: the
  // corps' upkeep and the castles' food.
  virtual void MonthlyCorpsUpkeep(int32_t /*silent*/) {}
  virtual void MonthlyCastleFood(int32_t /*silent*/) {}
  // Days a fief task of the type takes in the district (its acting
  // officer's duty aptitude); 0 without the rules.
  virtual int32_t TaskDuration(const province* /*district*/, int32_t /*type*/) { return 0; }
  // The district development order's keys the rules define: 0 whether the
  // district passes their development test (1), 1 its counted slot
  // surplus, 2 its slot count; 0 without the rules.
  virtual int32_t DevelopmentSortKey(const province* /*district*/, int32_t /*key*/) { return 0; }
  // The candidates a district asks for before any duty type's (1 when it
  // added its war target, the types' rules then skipped), and those of one
  // duty type for a context; none without the rules.
  virtual int32_t AddPriorityCandidates(ActionCandidateList& /*list*/, province* /*district*/) { return 0; }
  virtual void AddTypeCandidates(ActionCandidateList& /*list*/, district_action* /*type*/,
                                 const DistrictActionContext& /*context*/) {}
  // The report line of completion effect 0-2 of a lord's order (the
  // values before and after for an ability); empty without the rules.
  // The duty ends when its subtype matches (ninmu::End with its three
  // arguments); nothing without the rules.
  virtual void EndDuty(ninmu* /*duty*/, int32_t /*subtype*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
  // The traits of the castle's staff whose effect is the skill, grouped as
  // the trait rules group them: each trait held with its level (0-4 in
  // force, 5 not) and its holders; none without the rules.
  virtual void QueryCastleTraits(castle* /*target*/, int32_t /*skill*/, std::vector<CastleTraitEntry>& /*out*/) {}
  virtual std::u16string LordsOrderEffectText(const lords_order* /*type*/, int32_t /*effect*/, int32_t /*amount*/,
                                              int32_t /*before*/, int32_t /*after*/) {
    return {};
  }
};

WorldMapLink& WorldMap();
// Whether the map has handed its link down (a world read without the map,
// as by the file tools, does without the map's data).
bool IsWorldMapLinked();
WorldBattleLink& WorldBattle();
WorldAiLink& WorldAi();
WorldEventsLink& WorldEvents();
WorldScreensLink& WorldScreens();
WorldUiLink& WorldUi();
WorldAppLink& WorldApp();
WorldRulesLink& WorldRules();

// Each layer hands its link down once at start-up (null restores the empty
// one).
void SetWorldMapLink(WorldMapLink* link);
void SetWorldBattleLink(WorldBattleLink* link);
void SetWorldAiLink(WorldAiLink* link);
void SetWorldEventsLink(WorldEventsLink* link);
void SetWorldScreensLink(WorldScreensLink* link);
void SetWorldUiLink(WorldUiLink* link);
void SetWorldAppLink(WorldAppLink* link);
void SetWorldRulesLink(WorldRulesLink* link);
