#pragma once
// Operations of the world records that the officer values, posts and
// status changes call, whose own rules are built with their subsystems.
// Until then each gives its "none" answer (record_stubs.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"

struct MapCell;

class CWorldObject;
class bushou;
class gundan;
class castle;
class daimyou;
class province;
class tribe;
struct ObjectRef;

// ---- Officers ----
// Moves a valid officer to the castle (null: out of every castle) through
// the list move of the officers (MoveOfficersToCastle).
void MoveToCastle(bushou* officer, castle* target, int32_t keep_posts);
// Moves the officer to the location (a castle, or a clan for a hime).
void MoveTo(bushou* officer, const ObjectRef* location);
// The switches of ReleasePosts: a mode 0-2, then unit, duty group,
// envoy role, court role, two further groups, pending submission and
// district-head post.
struct ReleaseOptions {
  int32_t mode = 0;
  uint8_t leave[8] = {};
};
void ReleasePosts(bushou* officer, const ReleaseOptions& options);
// Releases the officer or unit from its unit or duty group.
void RemoveFromGroup(CWorldObject* object, int32_t first, int32_t second);
// Attaches the officer to the clan's first live corps (null: to no corps);
// his dependent children follow (MoveDependentChildren).
void JoinClanCorps(bushou* officer, daimyou* clan);
void DropCourtRole(bushou* officer);
// The castle of the clan where the officer should go from his current
// place (null: none yet).
castle* GetJoinPlace(const bushou* officer, const daimyou* clan);
// The castle an officer of the corps returns to, from his castle's linked
// castle (null: none yet).
castle* FindReturnCastle(gundan* corps, castle* linked);
// The departure hook of the court rules (mode 2: he leaves service).
void OnOfficerDeparture(bushou* officer, int32_t mode);
// His clan's relations to him brought up to date after he left or died.
void UpdateClanRelationsTo(bushou* officer, int32_t died);
// (A family member coming of age, ComeOfAge: record_services.h.)
// The officer who reports to the player about the listed officers (null
// until built).
bushou* ChooseReportingOfficer(bushou* player, const std::vector<bushou*>& officers, CWorldObject* about);
// (The heir taking the clan over, Succeed: clan_succession.h.)
// The family data of the officer's clan refreshed after a change.
void RefreshClanFamily(bushou* officer);
// The clan's own data (its name and crest records) follows a change of
// lord (no old lord for a new clan).
void OnLordChange(bushou* oldLord, bushou* newLord, daimyou* clan);
// (The trait's notice, AnnounceTraitFor: trait_notices.h.)
// (The figure siblings are ordered by, GetBirthOrder: officer_values.h.)
// (The clan picks its lord's record toward the other clan,
// PickLordRecord: relation_sides.h.)
// The image belongs to a face of downloadable content (false until built).
bool IsContentFaceImage(int32_t image);
// The content that supplies a face of 4000-4999; -1 when none is installed
// (and until built).
int32_t GetFaceContentId(int32_t face);
// The edit face's slot is registered in the face registration table
// (false until built).
bool IsFaceSlotRegistered(int32_t face);
// Withdraws the proposals about him.
void DropProposals(bushou* officer);
// After a member left it: a castle whose lord left loses him, a unit is
// refreshed, an emptied duty ends.
void RefreshLocation(const ObjectRef& location);
// Every running entry of the world's action list acted by the officer is
// set to state 1.
void StopActionsOf(const bushou* officer);
// Some retainer proposal of the player's corps about an officer of
// another clan than the officer's lists him among the candidates of an
// unblocked candidate list.
bool IsListedByPlayerProposal(const bushou* officer);
// The count of entry `index` in the reference's count range (officers:
// the per-skill counts of his traits; castles: those of their officers).
int32_t CountInRefRange(const ObjectRef& ref, int32_t index, int32_t flag);

// ---- Districts and tribes ----
// (A district's soldiers, GetSoldiers and CalcSoldiers: province_values.h.)
// The total of effect id over the district's settlements.
int32_t GetProvinceEffectTotal(const province* district, int32_t effect, int32_t flag);
// The tribe's base soldiers.
int32_t GetTribeBaseSoldiers(const tribe* group);
// ---- Castles ----
// A castle's horse (musket) equipment value with the given facility total;
// 0 for an invalid castle.
int32_t GetHorseEquipment(const castle* target, int32_t facilityTotal);
int32_t GetMusketEquipment(const castle* target, int32_t facilityTotal);

// The tribe's value (the settlement effect of a tribe's district).
int32_t CalcTribeValue(const tribe* group);

// ---- Clans and relations ----
class gaikou_relation;
class kind20;
class unit;
// The stance 0-5 of the clan toward the other (0 or less: none) with two
// reason codes (either out may be null); -1 for invalid input: the
// relation level (GetRelationLevel, clan_contact.h).
int32_t GetDiplomaticStance(const daimyou* clan, const daimyou* other, int32_t* reason1, int32_t* reason2);
// The clan's cached relation-side data refreshed after a change.
void RefreshRelationCache(daimyou* clan, daimyou* other);
// The condition of a kind-20 record for the clan (a: its first argument);
// the failure code goes to *code.
bool EvalKind20Condition(const kind20* record, const daimyou* clan, int32_t a, int32_t* code, int32_t flag,
                         const kind20* top);
// (TotalTroopsOfBase and CalcTotalTroops, the troops of a castle and of a
// clan: castle_economy.h.)

// ---- Corps reorganisation ----
// The unit's order (4: go home).
void SetUnitOrder(unit* army, int32_t order, int32_t flag);
void SetUnitHomeCastle(unit* army, castle* target);
// The officer leaves his unit.
void LeaveUnit(bushou* officer, int32_t a, int32_t b);
// (An officer moved into a corps at a castle: TransferToCorps,
// unit_orders.h.)
// The clan's corps bookkeeping after a reorganisation.
void RefreshClanCorps(daimyou* clan);
// The officer's cached values recomputed for a change (17 new corps
// leader, 20 member of a changed corps, -1 all).
void OnChanged(bushou* officer, int32_t kind, int32_t a, int32_t b);

// ---- Duties: construction and policy ----
class facility;
class ninmu;
class seisaku;
// The party's progress of one due step, never negative.
int32_t CalcDutyProgress(const ninmu* duty, int32_t mode, int32_t flagged);
// Experience of ability 0-3 for the officer and those related to him.
void GainAbilityExperience(bushou* officer, int32_t ability, int32_t amount);
// The castle's pending development offer acted on; 1 when it acted.
int32_t AcceptDevelopmentOffer(castle* target);
void RefreshCastleCache(castle* target);
// A facility's build time of level 0-4.
int32_t GetLevelTime(const facility* type, int32_t level);
// A policy's work at level 0-4 for the clan (-1 for another level).
int32_t GetPolicyDuration(const seisaku* policy, const daimyou* clan, int32_t level);
// Whether the member may work on the policy (a valid officer of status rank
// above 2 among its conditions).
// The officer of the list best fit to command it (null for none).
bushou* PickBestCommander(const vlib::ptr_list<bushou*>& officers);
// Whether the captive would serve the clan (forced: he has no choice).
bool WillServe(const bushou* officer, const daimyou* clan, int32_t forced, int32_t mode);
// The officer enters service with the corps (location empty: its leader's
// castle).
void EnterService(bushou* officer, gundan* corps, int32_t mode);
// The district's type (10: a mountain pass); -1 for none.
int32_t DistrictType(const province* district);
bool IsQualifiedPolicyOfficer(const seisaku* policy, const bushou* officer, int32_t flag);
// ---- The clan refresh's steps of the clan, castle and officer rules ----
// The castle's 50 per-policy values from the clan's policies.
void RecomputeCastlePolicyValues(daimyou* clan, castle* target);
// The castle's derived values refreshed.
void RefreshCastle(castle* target);
// The castle's power summary: its power value, at most 1,000,000.
void UpdateCastlePowerSummary(castle* target);
// The officer's value of the kind (5, 8) recomputed; the clan's policy
// effects are read through cache (134 entries, 32767 not yet computed).
void RecomputeOfficerValue(bushou* officer, int32_t kind, int16_t* cache);
// The home-castle rule with items 37 and 38 of the castle-rule table.
void ApplyHomeCastleRule(daimyou* clan);
// The district's slots of the kind refreshed (partial: the quick form).
void RefreshDistrictSlots(province* district, int32_t kind, bool partial);
// A suspended policy resumed (its state back to held).
void ResumePolicy(daimyou* clan, seisaku* policy);
void CancelPolicy(daimyou* clan, seisaku* policy);
// ApplyPolicyChange (clan_economy.cpp).
void EnactPolicy(daimyou* clan, seisaku* policy);
// The power figure the policy report compares: the corps' money balance
// (clan_economy.cpp).
int32_t ClanPowerSummary(const gundan* corps);
// The clan value compared with 50,000 for achievement 27.
int32_t CalcPolicyValue(const daimyou* clan, const void* a, int32_t b, int32_t c);
// A tribe's 32-bit value.
int32_t GetTribeValue(const tribe* group);
void SetTribeValue(tribe* group, int32_t value);

// ---- Armies ----
// The force record an army is attached to, and whether its member list
// lists the clan.
const void* GetAttachedForce(const unit* army);
bool IsInMemberList(const void* force, const daimyou* clan);

// ---- Districts: the village and commerce rules ----
// The district's derived values recomputed from its selected settlement
// or slot.
void UpdateProvinceDerived(province* district);
// The castle soldier totals follow a change of the district's soldiers.
void OnSoldiersChanged(province* district, int32_t delta);
// The district's rule value of the kind: the sum of its developed
// settlements' effects of that kind (district_economy.cpp).
int32_t GetProvinceRuleValue(const province* district, int32_t kind);
// The two clans fight each other in the field.
bool AreFightingInField(const daimyou* a, const daimyou* b);
// The tribe's effect bonus: its stored bonus and policy effect 107 of the
// clan owning its district.
int32_t GetTribeEffectBonus(const tribe* group);
// The officer's facility-construction duty ended.
void EndConstructionDuty(bushou* officer);
// ---- Services of the corps headquarters move and its helpers ----
// The castle an officer of the corps returns to from the castle (its log
// location in out); null when none.
castle* FindReturnCastle(gundan* corps, castle* from, const MapCell* location);
// The two officers are blocked against each other.
bool IsBlockedWith(const bushou* officer, const bushou* other);
// The corps moves to the castle (gundan::MoveToCastle).
void MoveCorpsToCastle(gundan* corps, castle* target);
// A castle's holdings go over to another castle when a headquarters moves.
void TransferHoldings(castle* from, castle* to);
// (The corps' reach rebuilt from its leader's castle, RefreshReach: gundan.h.)
// (The envoy's rate of change of clan A's relation with clan B,
// CalcEnvoyRelationRate: relation_timing.h.)
// (Unavailable faces of the historical officers replaced,
// ValidateHistoricalFaces: officer_faces.h.)
// A clan's pending list handed with n to a corps.
void HandPendingListToCorps(const vlib::ptr_list<const void*>& list, gundan* corps, int32_t n);
// The player's policies re-checked after his prestige changed.
void RefreshPolicyAvailability();
// The officer who reports a clan's policy news; null when none.
bushou* ChooseReportingOfficer(daimyou* clan);
// The court-petition marker of the clan: 1 completed, 0 removed.
void UpdatePetitionMarker(daimyou* clan, int32_t value);
// Proposals of the kind about a court title (its index) for the corps.
void OfferTitleProposals(gundan* corps, int32_t kind, int32_t index);
// The district's work set to kind 6 with value 0, its second work value
// cleared and its work restarted with (0, 1, 0).
void RestartProvinceWork(province* district);
// An active unit a reference to it was dropped from: the main map UI's
// unit panel lets it go and the unit is refreshed.
void TidyUnitAfterReference(unit* target);
// One more seat relocation in the play records.
void CountRelocation();
// The corps' labour raised (add 1) or lowered (add 0) by the amount within
// 0 and its maximum (its stock and stock cap, clan_clock_steps.cpp);
// reason 1 a charge, 3 a refund.
void ChangeLabour(gundan* corps, int32_t amount, int32_t add, int32_t reason);
// The stale lord's-order slots naming the officer cleared with his duty.
void ForgetLordsOrder(bushou* officer);
// The clan's record of finished settlement kinds after slot 0-19 of the
// district was finished.
void OnSettlementFinished(province* district, int32_t slot);
// The clan's record of finished settlement kinds: the kind added (add 1)
// or removed (0) when the clan keeps a record of it.
void RecordFinishedSettlement(daimyou* clan, int32_t kind, int32_t add);
class facility;
class gundan;
class kuni;
// Every slot of status 0-2 that is not of type 3 is at level 10 (also
// when there is none).
bool IsFullyDeveloped(const province* district);
// The first lord's-order slot of the district's home castle holds a
// valid, active order of the type (for this district when this_district
// is set) of the home castle's clan.
bool HasActiveOrder(const province* district, int32_t order_type, int32_t this_district);
// The district's controlling castle belongs to the player's clan.
bool IsPlayerCastleOf(const province* district);
// The play data counts the hidden settlement types.
bool HasHiddenTypesFlag();
// The district's commerce (mode 0 or 1), cached like the yield.
int32_t CalcCommerce(const province* district, int32_t mode);
// The caller's test of a district, filling its two outputs.
bool ProvinceMatch(const province* district, int32_t* out_a, int32_t* out_b, int32_t arg);
// 1 when the clan (with its overlord) rules the old province.
int32_t GetKuniRuleState(const kuni* target, const daimyou* clan, const daimyou* overlord, int32_t flag);
// The district may be taken by the corps under the rule type (0 own
// area, 1 fief, 2 other).
bool CanBeTakenBy(const gundan* corps, const province* district, int32_t need_officer, int32_t rule_type,
                  int32_t check, int32_t skip_seat_test);
// The district may be given as a fief under the fief rules of the clan
// owning it.
bool IsAssignableFief(const province* district);
// No castle stands in the district and its holder is the lord of its
// area castle.
bool IsHeldByCastleLord(const province* district);

// ---- Castles: sieges, facility rules, construction and orders ----
// (The slot's map effect and sound at a castle, PlaySlotEffect:
// castle_effects.h.)
// The castle's rules re-evaluated after its slots changed (Reevaluate,
// clan_economy.cpp).
void ReevaluateCastle(castle* target);
// The castle's link flag: an old province whose first castle carries it
// joins the link tables of its neighbours' neighbours.
bool HasCastleLinkFlag(const castle* target);
// The castle's possible forms for the corps evaluated: true with the best
// form in bestForm when one fits.
bool EvaluateCastleForms(castle* target, gundan* corps, int32_t* bestForm);
// (Whether a castle is besieged, IsCastleBesieged: castle_siege.h.)
// The work a construction of the facility needs at the castle.
int32_t CalcConstructionNeed(const castle* target, const facility* type, int32_t mode);
// (The lord's-order type a castle opens, ChooseOrderType: district_actions.h.)
// The world hears that the castle changed (kind 3: durability).
void NotifyCastleChanged(castle* target, int32_t kind);
// The castle's soldiers changed by delta.
void OnSoldiersChanged(castle* target, int32_t delta);
// A corps figure (0 food income, 1 power summary ...).
int32_t GetCorpsFigure(const gundan* corps, int32_t type);
// The amount of kind 0-2 the corps yields (its refusal reason into
// reason, which may be null; the flag and the direct flag as the caller's
// rule gives them); 0 for none.
int32_t EvalAmountByKind(const gundan* corps, int32_t kind, int32_t* reason, int32_t flag, int32_t direct);
// How many more armies the corps may form; 0 for none.
int32_t GetTroopFigure(const gundan* corps);
// The other clan takes notice of the clan's dealings.
bool Notices(const daimyou* clan, const daimyou* other, int32_t flag);
// A clan list put in the clans' order.
void SortClans(vlib::ptr_list<daimyou*>& list);
// The relation of the two clans may not change now (an alliance with
// more than 59 days left ...), with the reason.
bool IsRelationLocked(const daimyou* clan, const daimyou* other, int32_t* reason);

// ---- Officers ----
// An entry of the officer's tie list names the other officer and has days
// left.
bool HasLiveTie(const bushou* officer, const bushou* other);

// ---- The castle search of the player's corps ----
struct AttackCandidate;
// The castles within range of the corps as rated candidates.
void CollectCastlesInRange(std::vector<AttackCandidate>& out, const castle* from, const gundan* corps, int32_t a,
                           int32_t b, int32_t c);
// Rates the castle as a target of the corps; the result code (2: worth
// taking).
int32_t EvaluateCastleTarget(int32_t* result, int32_t value_a, int32_t value_b, const gundan* corps,
                             const castle* target);

// ---- Corps money and castle trait uses ----
// The first figure of the corps' balance summary in the mode (mode 1: the
// balance a clan's payments are judged by): the corps' money balance
// (clan_economy.cpp).
int32_t GetCorpsBalanceFigure(const gundan* corps, int32_t mode);
// The date the castle's trait-use memory holds for the trait; the empty
// date when it holds none.
GameDate GetCastleTraitUseDate(const castle* target, int32_t trait);

// ---- A castle changing owner ----
class gaikou_relation;
class ninmu;
class unit;
// The seat of the castle's corps leader moves elsewhere.
void RelocateCorpsSeat(castle* target, int32_t arg);
// A unit's plan step that advances on the castle counts one step less.
void AdvanceUnitPlanPast(unit* army, const castle* target);
// The officers of the list regroup towards the castle (null: each to where
// he belongs).
void RegroupOfficersToCastle(vlib::ptr_list<bushou*>& officers, castle* destination, int32_t flag);
// Tribes around the castle drop their tie to the old clan where it holds
// no neighbouring castle.
void UpdateTribeTies(castle* target, daimyou* oldClan);
// The unit's map marker index becomes none.
void ClearUnitMarker(unit* army);
// A unit on the map in the district (or one linked to it) still stands
// against the castle.
bool HasUnitAgainstCastle(const province* district, const castle* target);
// The district's flag bits 0 and 12 and its marker cleared, and the play
// data's marked-district map forgets it.
void ClearProvinceMark(province* district);
// The relation side's terms end for the reason.
void EndTerms(gaikou_relation* relation, int32_t side, int32_t reason, int32_t arg);
// The duty is aborted (ninmu::Abort).
void AbortDuty(ninmu* duty, int32_t a, int32_t b, int32_t c, int32_t d);
// The references the world's units hold to the clan cleared.
void ClearUnitClanRefs(daimyou* clan);
// The tribe's goodwill toward the clan raised by the amount.
void RaiseTribeGoodwill(tribe* group, daimyou* clan, int32_t amount);
// The proposal system hears that the corps' clan obtained the post (event
// 2 with the post's proposal key).
void TellProposalsOfPost(gundan* corps, kind20* post);
// Every retainer proposal (but the one shown and those of type 300) that
// names the index in a target list of the kind is cancelled.
void DropProposalsOfClan(int32_t kind, int32_t index);
// The district policies and the units aiming at a castle just taken.
void AfterCapturePolicies(castle* target);
void AfterCaptureUnits(castle* target, gundan* newCorps);
// The district's holder lets go of it (his fief list updated).
void ReleaseHolder(province* district);
// The district passes from one corps to the other.
void OnCorpsChange(province* district, gundan* oldCorps, gundan* newCorps, int32_t flag);
// (A district put under another castle, MoveToCastle: fief_holders.h.)
// The corps' leader's rank refreshed from its castles.
void RefreshLeaderRank(gundan* corps);
// The officer's duties and posts refreshed, and his clan's links.
void RefreshAssignments(bushou* officer, int32_t a, int32_t b);
void RefreshClanLinks(bushou* officer);
// What the corps know of the castle, recomputed.
void UpdateCastleKnowledge(castle* target, const std::vector<gundan*>& corps, int32_t playerFlag);
// A line in the clan's chronicle.
void AddChronicle(daimyou* clan, int32_t event, int32_t detail, const std::u16string& text);
// The castle's policy cleared.
void ClearPolicy(castle* target);
// The officer's orders reset with the option record's mode and switch.
void ResetOrders(bushou* officer, int32_t mode, int32_t firstSwitch);
// Where a castle's units withdraw: the preferred castle, else the clan's
// nearest; null when none.
castle* FindRetreatCastle(gundan* corps, castle* from, castle* preferred);
// (JoinCorps, an officer joining a corps: officer_transfers.h.)
// The unit's new-orders flag.
void SetNewOrders(unit* army, int32_t value);
// The officers of the unit refreshed one by one.
void RefreshUnitOfficers(unit* army);
// The clans' corps structure re-evaluated after a corps was dissolved.
void ReviewAllCorps(daimyou* clan);

// ---- A clan founded ----
// A unit of the clan being split returns towards its district.
void RecallUnitForSplit(unit* army);
// An officer of the clan being split refreshed with the split's flag record.
void RefreshForSplit(bushou* officer);
// The officer registered as the new clan's lord.
void RegisterClanLord(daimyou* clan, bushou* lord);
// (A district's fief holder, AssignHolder: fief_holders.h.)
// The officer changes from one clan to the other.
void ChangeOfficerClan(bushou* officer, daimyou* from, daimyou* to, int32_t flag);

// ---- Officers moved between corps, castles and duties ----
class kahou;
// The clan-membership rules told that the officer changes clan.
void OnCorpsChange(bushou* officer, daimyou* oldClan, daimyou* newClan, int32_t a, int32_t b, int32_t c);
// His posting on a relation between his clan and another ends (mode 2).
void EndDiplomaticPosting(bushou* officer, int32_t mode);
// A live kind-19 record of his with its flag byte clear ends.
void EndKind19Of(bushou* officer);
// His rank bookkeeping after a clan change (wasLord: he led his old clan).
void RecheckRank(bushou* officer, int32_t wasLord);
void RefreshTribe(bushou* officer, int32_t flag);
void RefreshRankClass(bushou* officer, int32_t flag);
// The treasures of the list handed over from the officer to the receiver
// (null: the lord of his clan, unless he is the lord or has no corps; none
// releases them). keep: a gift, the owners keep their loyalty; fromGiver:
// the giver is recorded as where each came from (treasure_handover.cpp).
void HandOverTreasures(bushou* officer, const vlib::ptr_list<kahou*>& treasures, bushou* to, int32_t keep,
                       int32_t fromGiver);
// The holder told that the treasure left the world.
void OnTreasureLost(bushou* officer, kahou* treasure);
// A unit left without members disbands.
void CloseEmptyUnit(unit* army);
// The officer a duty waits for (null: none), and its wait ended.
bushou* GetAwaited(const ninmu* duty);
void StopAwaiting(ninmu* duty);
// The officer taken out of his tribe's list.
void RemoveTribeMember(bushou* officer);

// ---- Fief holders ----
// The officers whose standing a change of the district's holder affects.
void CollectAffectedOfficers(province* district, vlib::ptr_list<bushou*>& out);
// The castle policies a change of the district's holder touches, reviewed
// with their log entries.
void ReviewFiefPolicies(province* district, bushou* oldHolder, bushou* newHolder);
// The castle's deputy bookkeeping for the officer cleared.
void ForgetCastleDeputy(castle* target, bushou* officer);
// The officer's post of the kind cleared.
void ClearPost(bushou* officer, int32_t kind);
// The officer's standing refreshed after his fiefs changed.
void RefreshStanding(bushou* officer);
// The castle markers told that the district changed.
void NotifyCastleMarkers(province* district);

// ---- Castle lords, policies and works ----
class play_data;
// The district's selected building slot given up, its cost refunded to the
// corps' stock.
void CancelSelectedBuild(province* district);
// The district's own fixed settlement kind; -1 for none.
int32_t GetFixedSettlementKind(const province* district);
// (Every corps' stock cap and stock re-based on its labour and charges,
// RunMonthlyCorpsStock: clan_clock_steps.h.)
// Play-data category bit n.
bool TestCategoryBit(const play_data* data, int32_t bit);
// The size of the mission group the officer belongs to; 0 without one.
int32_t CountMembersOnMission(const bushou* officer);

// ---- Sieges: the strategy rules, the map and its floating texts ----
// The object whose map marker stands for the unit (null for none).
void* GetUnitGroupObject(const unit* army);
// A damage report of kind 0-5 to a unit or group object (a floating number
// on a close map).
void ReportDamage(void* object, int32_t amount, int32_t kind);
// The castle's staff announce the trait effect.
void AnnounceTraitEffect(castle* target, int32_t effect);
// The screen point of the castle's map marker while the map camera is
// close (zoom level below 4); false when there is none.
bool CastleMarkerScreenPoint(const castle* target, float out[2]);
// The floating numbers, labels and texts over the map.
void ShowFloatingNumber(const float at[2], int32_t amount, bool hostile, int32_t style, int32_t extra);
void ShowFloatingLabel(const float at[2], int32_t style, int32_t length);
void ShowFloatingText(const float at[2], const char16_t* text, int32_t style);

// ---- The capture of a castle: the services around it ----
// The map camera brought to the castle (its cursor rectangle kept), and
// back to where it was.
void MoveCameraToCastle(const castle* target);
void RestoreCamera();
// The castle-fall window for the castle and the clan (mode 0 lost, 1
// taken), run modally.
void OpenCastleFallWindow(castle* target, daimyou* clan, int32_t mode);
// The two assault figures of the unit against the castle.
void CalcCastleParam927(const unit* army, const castle* target, int32_t out[2]);
void CalcCastleParam928(const unit* army, const castle* target, int32_t out[2]);
// The attack log record of the clan at the castle.
void AddAttackLogRecord(daimyou* clan, castle* target);
// The unit removed from the world.
void DeleteUnit(unit* army);
// The unit chosen to take a taken castle's districts.
void MarkBesieger(unit* army);
// The district's two capture values for the clan with the chooser's score.
void SetProvinceCaptureValues(province* district, daimyou* clan, int32_t score);
// The corps may keep a castle it took (else its clan's first corps takes
// it).
bool MayKeepCastle(const gundan* corps, const castle* target);
// The capture proposal opened for the corps: its kind, -1 when none; it
// is completed at the end of the capture.
int32_t OpenCaptureProposal(gundan* corps);
void CompleteCaptureProposal(gundan* corps, int32_t kind);
void TransferOccupationAfterCapture(castle* target, unit* attacker);
// Entries of the castle's assignment list naming it, and the valid ones.
void CountCastleAssignments(const castle* target, int32_t* naming, int32_t* valid);
// The officer sent to a castle of the clan chosen for him (mode 3).
void MoveOfficerToClanCastle(bushou* officer, daimyou* clan, int32_t mode);
void PauseGameClock();
// The corps-castle test of the database: true when the castle suits the
// corps.
bool IsCorpsCastleFit(const gundan* corps, const castle* target);
void TellProposalsOfNewCastle(gundan* corps, castle* target);
// The corps' AI state rebuilt and the strategy tree run with entry 10.
void RunCorpsStrategy(gundan* corps);
void ReplanCorps(gundan* corps);
// The defeated clan settled against the taker.
void SettleDefeatedClan(daimyou* loser, daimyou* taker);
void AdjustCapturedCastle(castle* target, int32_t value);
void FinishCastleHandOver(castle* target, gundan* corps);
// A castle fall counted in the play records (0 the player's castle, 1
// taken by another corps of his clan).
void CountCastleFall(int32_t kind);
void RefreshMapHud();

// Officers coming back from a unit that leaves the map are placed again
// (the variant flag as the removal asks).
void ReturnOfficersHome(vlib::ptr_list<bushou*>& officers, int32_t variant);

// ---- Services the diplomacy rules call ----
// (Officer a remembers b and c from today on, RecordOfficerMemoryToday:
// officer_memories.h.)
// a's standing toward b after a breaks their pact.
void UpdateStandingAfterBreach(daimyou* a, daimyou* b);
// The soldiers the clan would send to the castle's aid.
int32_t GetReinforcementSize(const daimyou* clan, const castle* target);

// ---- Services the officer fates call ----
// The officer is shielded from dying in battle.
bool IsProtectedFromDeath(const bushou* officer);
// The officer has the guard mark of the castle he stands at.
bool IsCastleGuard(const bushou* officer, const castle* target);
// The clan of a valid officer who died in battle handles his death.
void HandleOfficerDeath(bushou* officer, daimyou* clan);
// A clan-pair record of the reason between the officer's clan and the
// leader's clan (12: a spared captive).
void RegisterClanPairEvent(bushou* officer, bushou* leader, void* extra, int32_t reason);
