#pragma once
// Services of the engagement rules that other rules call (their bodies
// are in rules_stubs.cpp until the engagement rules are built).

#include <vector>

class daimyou;
class kind35;
class unit;

// The two sides of an engagement as a clan sees them: the units of each
// side and the clan they fight.
struct EngagementSides {
  std::vector<unit*> first;
  std::vector<unit*> second;
  daimyou* opponent = nullptr;
};
// Collects the sides for the clan; false when there is no opposing clan.
bool CollectSides(const kind35* engagement, const daimyou* clan, EngagementSides& out);
// The unit joins a stack-mate's engagement or opens one with the nearest
// hostile unit; the engagement it is in afterwards, null for none.
kind35* EnterEngagement(unit* army, bool refresh);
// A move leg's pursuit of its unit target; true = done for this hour.
bool PursueStep(unit* army);
// Ends the engagement: its units leave it and the record is released.
void DissolveEngagement(kind35* engagement);
// The engagement's live, active units split by the clan: those the clan
// owns (GetOwnerClan) into own, every other one into other. Both lists
// are emptied first; a null engagement or clan leaves them empty.
void SplitEngagementSides(const kind35* engagement, const daimyou* clan, std::vector<const unit*>& own,
                          std::vector<const unit*>& other);
