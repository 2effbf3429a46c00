#pragma once
// Whether two clans are in contact (their lands, or those of their
// overlords and vassals, touch) and how well one clan regards another:
// the relation level 0-5 with the reason that decided it.

#include <cstdint>
#include <vector>

class castle;
class daimyou;
class gaikou_relation;
class kind21;

// The clan's neighbour list made anew: the valid owner clans (not the clan)
// of the live castles next to its castles, once each. Returns their count;
// 0 for a null or invalid clan.
int32_t RebuildNeighbourClans(daimyou* clan);
// (IsInOwnerList, the neighbour-list test: record_steps.h.)

// A real castle (index 0-349) whose owner corps is alive.
bool IsLiveCastle(const castle* target);
// The clan and the clans that serve it.
void CollectClanAndVassals(const daimyou* clan, std::vector<const daimyou*>& out);
// Some valid member of the first group lists some valid member of the
// second as its neighbour.
bool GroupsBorder(const std::vector<const daimyou*>& first, const std::vector<const daimyou*>& second);

// b owns a castle in one of the regions in which a owns castles.
bool SharesRegionWith(const daimyou* a, const daimyou* b);
// The clan of the holder of court title 1; null when he or it is not valid.
daimyou* GetDesignatedClan();
// The castle is one the clan's goals aim at: its owner is a target clan;
// else not when the castle is spared or its owner exempt; else when its
// region, old province or the castle itself is a target.
bool IsGoalCastle(const daimyou* clan, const castle* target);

// 1 when the two clans touch (directly, through overlords and vassals or
// through a third clan bordering both); 0 otherwise or for an invalid clan.
int32_t AreClansInContact(const daimyou* a, const daimyou* b);
// Whether a may be asked not to march on b (-2 invalid; 0 no treaty; 1 a
// side holds a requested castle; 2 an army of a aims at b or its vassal).
int32_t CheckNoCampaignAgainst(const daimyou* a, const daimyou* b, int32_t* reason);

// The level (0-5) with which a regards b; -1 for an invalid pair. The
// reason (0 none, 2-5, 7-11) is the code of the last step that decided;
// the agreement type is set when an agreement capped the level.
int32_t GetRelationLevel(const daimyou* a, const daimyou* b, int32_t* reason, int32_t* agreement_type,
                         const void* proposal_object, const kind21* proposal_record);
// GetRelationLevel for its outputs only, when a is a side of the pair's
// valid relation.
void ExplainRelationLevel(const daimyou* a, const daimyou* b, int32_t* reason, int32_t* agreement_type);
// The word of a level 0-5 (messages 26624, 25811, 26248, 25904, 25785,
// 25807); the empty text otherwise.
const char16_t* GetRelationLevelText(int32_t level);
// The level of the side's clan toward the other side's clan; 0 for an
// invalid relation or side.
int32_t GetSideLevel(const gaikou_relation* relation, int32_t side);
