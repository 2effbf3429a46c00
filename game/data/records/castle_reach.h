#pragma once
// The castles as a graph: each names up to six neighbours. Distances in
// hops and on the map, the breadth-first reach with its filters (and its
// marking mode), an officer's command range, a corps' enemy neighbours and
// enemy-connected castles, the officers available at a corps' castles and
// its fully developed districts. Each search keeps one visited bit per
// castle and expands every castle at most once.

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class province;

castle* GetNeighbour(const castle* target, int32_t i);
// The valid castle of the clan's live corps nearest the map point (x, y);
// the lower index on equal distance.
castle* FindNearestCastle(const int32_t point[2], const daimyou* clan);
// Of the district's area castle's neighbours (of the clan when given), the
// valid one nearest the district.
castle* FindNearestNeighbourCastle(const province* district, const daimyou* clan);
// Hops from a to b over valid castles: 0 for the same, -1 when either is
// invalid or b cannot be reached.
int32_t GetHopDistance(const castle* a, const castle* b);
// The castles within the hops of the start, the start first: all, or of
// the corps filter, else of the clan filter (castles that fail a filter
// still carry the search). With a valid target: 1 when it lies within the
// hops. Without an out list (marking mode): every castle of the corps
// filter is marked out of reach (state flag bit 3) and the mark cleared on
// those within the hops. 0 for an invalid start.
int32_t CollectReachable(const castle* start, int32_t hops, std::vector<castle*>* out, const daimyou* clan_filter,
                         const gundan* corps_filter, const castle* target);
int32_t CollectReachableInto(const castle* start, int32_t hops, std::vector<castle*>& out, const daimyou* clan_filter,
                             const gundan* corps_filter);
// The castles within the officer's command range from the castle (his
// own when null): his rank's range plus the clan's lord or retainer bonus.
void CollectCommandRange(const bushou* officer, std::vector<castle*>& out, const daimyou* clan_filter, castle* from);
// The castle lies within the officer's command range from the first castle
// (his own when null); false for an invalid officer or castle.
bool IsCastleInRange(const bushou* officer, const castle* from, const castle* target);
// The valid neighbours of the corps' castles owned by other valid clans,
// each once.
void CollectEnemyNeighbours(const gundan* corps, std::vector<castle*>& out);
// The corps' extra castles joined to its border by a chain of adjacent
// castles of clans at war with it.
void CollectEnemyConnected(const gundan* corps, std::vector<castle*>& out);
// The officers at the corps' castles (whole_clan: of every live corps of
// its clan, the player's without a corps) who are valid, lead no other
// corps, stand at a valid castle not under siege and pass the predicate.
using OfficerPredicate = bool (*)(const bushou*);
void CollectAvailableOfficers(const gundan* corps, std::vector<bushou*>& out, int32_t whole_clan,
                              OfficerPredicate predicate, int32_t all_placed);
void CollectAvailableOfficersAll(const gundan* corps, std::vector<bushou*>& out, int32_t whole_clan,
                                 int32_t all_placed);
// The corps' districts held by an officer other than a head officer, with
// no village slot undeveloped, sorted; the first with its holder. The
// count.
int32_t CollectDevelopedProvinces(const gundan* corps, province** out_province, bushou** out_holder);
