#pragma once
// The map point of a retainer proposal record, and the proposal manager's
// services the world asks for.

#include <cstdint>

class bushou;
class daimyou;
class gundan;
class kind21;

// Writes the proposal's point; false (out untouched) when it has none.
bool GetProposalPoint(const kind21* proposal, float out[4]);

// ---- The proposal manager ----
class province;
// The live proposals of category 0-24 announced (the category's bit set
// in the play data).
void SubmitManagerAnnounceCategory(int32_t category, int32_t finish);
// A district from which the player can answer a plot against the target;
// null when none.
province* FindCounterProvince(province* target);
// The strategy layer's relation rule for a district route: whether clan
// c's armies may pass the district (with the own and second clans of the
// query and its flag).
class daimyou;
bool RouteRelationPasses(daimyou* c, province* district, daimyou* own, daimyou* second, int32_t flag);
// The proposal manager's next proposal: the candidates emptied, the
// subjects set, the proposal of the kind filed.
void ClearSubmitCandidates();
void SetSubmitTarget(bushou* officer);
void SetSubmitProvinces(province* district);
void SetSubmitClan(daimyou* clan);
void CreateSubmit(int32_t kind, bushou* officer, gundan* corps);
// The announcement category 0-24 of a proposal kind; -1 for none.
int32_t GetProposalCategory(int32_t kind);
// A proposal of type 0 with the sub-kind (0-6) and value for the corps,
// the officer its target, when the proposal manager allows it.
void CreateCorpsProposal(gundan* corps, int32_t subKind, int32_t value, bushou* officer);

// ---- The AI's fief tasks and constructions ----
class castle;
// The target district (its index) of a fief task of type 5, 9 or 10 the AI
// picks for the district; -1 when none.
int32_t PickFiefTaskTarget(province* district, int32_t type);
// The construction the AI plans at the castle: a new facility and a free
// slot for it, and a slot to upgrade; -1 each when none.
void PlanConstruction(castle* target, int32_t* facility, int32_t* freeSlot, int32_t* upgradeSlot);
// The district the AI attacks from the district; null when none.
province* ChooseWarTarget(province* district);
// Statistic n of the castle statistics (0 the first; 1 the one upgrades
// are weighed by).
int32_t CastleStatistic(castle* target, int32_t n);

// ---- The proposal manager ----
// Whether retainers may make proposals now.
bool AreProposalsOpen();
// A live proposal of the village-work types (27-29) names the slot of the
// district.
bool HasDevelopProposal(const province* district, int32_t slot);
