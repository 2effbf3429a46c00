#pragma once
// The comes-before tests of the record orders that screens, rules and the
// AI rely on when they take the first record of a sorted list. Each answers
// whether a comes before b.

#include <cstdint>
#include <tuple>

#include "game/base/shared_linked_list.h"

class CWorldObject;
class bushou;
class kahou;
class province;

// The current leadership (ability 0) / intelligence (ability 2) an officer
// is sorted by, and his status rank (0-7, -1 unknown).
int32_t OfficerSortLeadership(const bushou* officer);
int32_t OfficerSortIntelligence(const bushou* officer);
int32_t OfficerSortRank(const bushou* officer);

// Lower leadership first; then the higher status rank; then the lower
// officer index. The key orders the same way with <.
using OfficerLeadershipKey = std::tuple<int32_t, int32_t, int32_t>;
OfficerLeadershipKey GetOfficerLeadershipKey(const bushou* officer);
bool OfficerLeadershipOrder(const bushou* a, const bushou* b);

// Border districts take their officers strongest first: the higher
// leadership, then the higher status rank, then the lower officer index.
bool BorderOfficerOrder(const bushou* a, const bushou* b);

// The district development order: a district that passes the rules'
// development test first; then the larger slot surplus they count; then
// more slots holding settlements of type 3; then more rural slots of
// status 0; then the higher slot count the rules give; last the lower
// district index.
bool DistrictDevelopmentOrder(const province* a, const province* b);

// Non-zero keys before 0; among non-zero keys the smaller first.
bool KeyOrder(int32_t a, int32_t b);

// Districts whose controlling castle belongs to the player's clan first;
// then by old-province index; then by district index.
bool PlayerDistrictOrder(const province* a, const province* b);

// The treasure order of the treasure screens. The second variant first
// puts the treasures that are not among the play data's three featured
// ones. With a budget, treasures whose price (script parameter 535) is at
// most budget + offset come first; with a record list, a treasure whose
// first (then second) key matches no record's comes first; with play data
// the lower (index mod month) first, so the order turns month by month;
// last the lower index.
struct TreasureOrder {
  int32_t variant = 1;
  bool has_budget = false;
  int32_t budget = 0;
  int32_t budget_offset = 0;
  const vlib::ptr_list<kahou*>* records = nullptr;

  bool operator()(const kahou* a, const kahou* b) const;
};
// The price the treasure order compares with the budget.
int32_t TreasurePrice(const kahou* treasure);

// A row of army planning and the information lists: an officer, a score
// and a second key.
struct OfficerScoreRow {
  bushou* officer = nullptr;
  int32_t score = 0;
  int32_t second_key = 0;
};
// Rows without an officer last; a clan lord's row before anyone else's,
// and among two clan lords the player's clan's (while the player is its
// lord); then the higher score, the lower second key, and last the
// officers' name readings in text order.
bool OfficerRowOrder(const OfficerScoreRow& a, const OfficerScoreRow& b);

// ---- Officer orders ----
struct ObjectRef;

// Members of group g (16-bit group number g, status 7) before the others;
// two members, or two others, of equal group numbers by
// PostPriorityBefore, of different ones by the lower group number.
bool GroupThenPriorityBefore(int32_t group, const bushou* a, const bushou* b);
// By name reading: the family-name reading (the whole name's for an
// officer with one undivided name, flag bit 33), then the given-name
// reading (empty for those), each over at most 40 characters; in Japanese
// the reading order of the text services, else the plain order. With
// cacheMode the first key comes from, or goes into, the officer's cached
// reading.
bool NameReadingBefore(int32_t cacheMode, bushou* a, bushou* b);
// a leads his tribe and b does not.
bool TribeLeaderFirst(const bushou* a, const bushou* b);
// a's alternate face is an edited face (5000-5999, or a face whose table
// entry has an image of type 3) and b's is not.
bool EditedFaceFirst(const bushou* a, const bushou* b);

// The officer's post priority, cached in him until its owner resets it to
// -1: 100 for a castle lord; else his status rank by merit, twice it plus
// 16 when he holds a main fief, or twice it plus 15 when the district he
// is assigned to lies in his castle's area but is ruled by another corps.
int32_t GetPostPriority(bushou* officer);
// The higher post priority first; equal ones by NameReadingBefore (cache
// mode 1).
bool PostPriorityBefore(bushou* a, bushou* b);
// Clan lords first; then retainers (status 7): two of them with clans by
// the higher status rank (equal ranks keep their order), else a retainer
// with a clan before one without and a tribe head before other
// tribesmen; then status 3, 6, 1 and 0 in this order (other statuses
// rank with 0).
bool SortsBefore(const bushou* a, const bushou* b);
inline bool SortsAfter(const bushou* a, const bushou* b) { return SortsBefore(b, a); }

// ---- Clan orders ----
// The soldiers of the castles of every live corps of the clan.
int64_t ClanCastleSoldiers(const daimyou* clan);
// The higher castle total first, then the higher prestige, then the lower
// clan index.
bool CastleTotalThenPrestigeBefore(const daimyou* a, const daimyou* b);
// The same with prestige first.
bool PrestigeThenCastleTotalBefore(const daimyou* a, const daimyou* b);
// The higher prestige first (equal prestige: neither).
bool PrestigeBefore(const daimyou* a, const daimyou* b);
// The higher sum of its live corps' money balance figure, then the lower
// clan index.
bool CorpsPowerBefore(const daimyou* a, const daimyou* b);

// ---- Rows of typed references ----
// Rows of different kinds by kind (descending for Before, ascending for
// After); rows of kind 0 by the referenced record's index; rows of one
// other kind by name over at most 1,024 characters (officers and units
// by the name reading of the officer, of the unit's leading officer).
struct RefRowOrder {
  static bool Before(const ObjectRef& a, const ObjectRef& b);
  static bool After(const ObjectRef& a, const ObjectRef& b);
};

// A handle of one pointer.
struct HandleRef {
  void* object = nullptr;
  // Sets the handle to none and answers it.
  static HandleRef& Clear(HandleRef& handle) {
    handle.object = nullptr;
    return handle;
  }
};
