#pragma once
// Engagements: the places where armies of clans at war meet on the map.
// Their membership (two lists of at most 40 units), liveness, opening and
// joining, the battle-start test, the split into two sides, the daily
// purge and step. (The daily clash itself: engagement_clash.h; the
// services other rules call: engagement_services.h.)

#include <cstdint>
#include <list>
#include <vector>

#include "game/data/records/world_object.h"

class daimyou;
class kind35;
class province;
class unit;

namespace Engagement {
constexpr int32_t kListLimit = 40;
constexpr uint8_t kDecided = 0x1;
// Unit flags: fighting in a battle, joined an engagement.
constexpr uint32_t kUnitFighting = 0x100;
constexpr uint32_t kUnitJoined = 0x800;

bool IsOnFirstSide(const kind35* engagement, const unit* army);
bool IsOnSecondSide(const kind35* engagement, const unit* army);
// The live units of the first list, then those of the second.
std::vector<unit*> CollectUnits(const kind35* engagement);
// The command clan of the first live participant whose clan is valid and
// not the given one; null for none.
daimyou* FirstOtherOwner(const kind35* engagement, const daimyou* clan);
// The first live participant hostile to the unit's clan; null for none.
unit* FindEnemyOf(const kind35* engagement, const unit* army);
// The clan with the most troops over the live units of the list (clans
// in ascending table order, the first strictly largest wins).
daimyou* DominantOwner(const std::list<WeakRef<unit>>& units);
// Leaves the engagement's lists; its reference is cleared.
void RemoveUnit(kind35* engagement, unit* army);
// The unit enters the list (fewer than 40 entries, in neither list yet),
// then joins the engagement (JoinUnit).
void AddToFirstList(kind35* engagement, unit* army);
void AddToSecondList(kind35* engagement, unit* army);
// 1 when the unit was entered: active, in neither list, in no other live
// engagement, room in the list.
int32_t TryAdd(kind35* engagement, int32_t first, unit* army);
// The unit, then (only when it was entered) each of its stack-mates.
void AddWithStackMates(kind35* engagement, unit* army, int32_t first);
// The unit's engagement reference, flag 0x800, its heading.
void JoinUnit(kind35* engagement, unit* army);
// Its reference cleared while it still points at this engagement.
void ReleaseUnit(kind35* engagement, unit* army);
// The trait notices of the engagement's units on joining.
void NoticeJoinTraits(kind35* engagement);
// The battle-start test of an engagement not yet decided.
void CheckBattleStart(kind35* engagement);
// The drop of stale or inactive references, pairs re-formed around the
// nearest meeting point; false when the engagement ended.
bool Refresh(kind35* engagement);
}  // namespace Engagement

// Live: valid, at least 2 participants, two of them active with troops and
// of clans at war.
bool IsEngagementLive(const kind35* engagement);
// Every engagement that is not valid or not live is dissolved.
void PurgeEngagements();
// Every stale reference or inactive unit is dropped; the rest keep order.
void DropStaleUnitRefs(std::list<WeakRef<unit>>& units);

struct HostileMeeting {
  unit* other = nullptr;
  float distance = 0;
};
// The nearest hostile unit the unit would meet on its roads (filter: only
// participants of that engagement).
HostileMeeting FindNearestHostileUnit(const unit* army, const kind35* filter);
// The engagement a clan lord's army would join; null for none.
kind35* FindEngagementToJoin(const unit* army);
// Opens an engagement between the unit and the opponent unit, or joins the
// opponent's; null when neither happens (all 350 in use among others).
kind35* StartOrJoinEngagement(unit* army, unit* opponent);
// The unit joins a group mate's engagement on the mate's side.
kind35* JoinMatesEngagement(unit* army);
void ShowEngagementTutorial(kind35* engagement);
// Hour 0: the purge, each engagement's daily clash, proposal 326.
void RunDailyEngagementStep();

// The unit that represents the clan's side among the candidates.
struct SideSelection {
  const kind35* engagement = nullptr;
  const daimyou* clan = nullptr;
};
unit* PickSideLeaderUnit(const SideSelection& selection, const std::vector<unit*>& candidates);
// The distinct command clans of the live units, in first appearance.
std::vector<daimyou*> CollectSideClans(const std::vector<unit*>& side);
// The live units of both lists at war with / of the clan.
std::vector<unit*> CollectEnemyUnits(const kind35* engagement, const daimyou* clan);
std::vector<unit*> CollectClanUnits(const kind35* engagement, const daimyou* clan);

// One participant collected around an engagement for the side split.
struct ParticipantEntry {
  unit* army = nullptr;
  int32_t inFirst = 0;
  int32_t inSecond = 0;
  float distance = 0;
};
// Entry a comes before b: in the first list, not in the second, nearer,
// more troops, lower index.
bool ParticipantBefore(const ParticipantEntry& a, const ParticipantEntry& b);
struct ParticipantCollection {
  const kind35* engagement = nullptr;
  int32_t range = 0;
  int32_t limit = 16;
  const daimyou* first = nullptr;
  const daimyou* second = nullptr;
  std::vector<unit*> firstSide;
  std::vector<unit*> secondSide;
};
// The participants of both clans around the engagement dealt to the two
// sides, at most limit each; true when both sides hold units.
bool SplitParticipants(ParticipantCollection& collection);
// For an odd district index out1 receives the clan's side, else the other.
void AssignSidesByDistrictParity(const daimyou* clan, const province* district, const std::vector<unit*>& clanSide,
                                 const std::vector<unit*>& otherSide, std::vector<unit*>& out1,
                                 std::vector<unit*>& out2);
