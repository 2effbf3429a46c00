#pragma once
// The sets of records the rules, the AI and the screens ask the world for:
// the clans friendly to a clan as a bit set, the old provinces linked to
// an old province, the districts around a district, the districts an
// officer may receive as fiefs, a castle area's soldiers by holder, the
// castles a corps may use, and the candidate actions from which a
// district's next action is chosen. Results go into lists, bit sets or
// maps the caller owns; each collection empties its output first unless
// it says it appends.

#include <cstdint>
#include <map>
#include <vector>

#include "game/base/object_ref.h"
#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class district_action;
class gundan;
class kind35;
class kuni;
class province;
class region;
class unit;

// ---- Clans as bit sets (bit i is clan index i) ----
// Clears the 160 bits; for a clan sets its own bit and the bit of every
// clan of the world's clan list that is friendly to it.
void MarkFriendlyClans(const daimyou* clan, uint32_t bits[5]);
// Clears the 192 bits; for a valid object sets the bit of its clan; when
// the object answers to a corps of a clan (a unit's commanding corps),
// that clan's friends replace everything in the first 160 bits.
void MarkClansOfObject(const ObjectRef& object, uint64_t bits[3]);

// ---- Old provinces ----
// Itself, its neighbours, and their neighbours whose first castle carries
// the link flag, each once; at most 32 (a further one replaces the last).
void BuildLinkTable(kuni* target);
// The districts of the castles of its castle list, counted once and kept.
int32_t GetDistrictCount(kuni* target);
// The districts of each valid castle of its castle list, counted for the
// castle's owner clan, or that clan's overlord when it has one.
void CountDistrictsByClan(const kuni* target, std::map<daimyou*, int32_t>& out);
// The old province of each castle of the list and every valid neighbour
// of it, each once; the count.
int32_t CollectKuniOfCastles(const vlib::ptr_list<castle*>& castles, vlib::ptr_list<kuni*>& out);
// Every castle of every old province of the region (appended when a list
// is given); the count, 0 for a region that is not valid.
int32_t CollectCastles(const region* target, vlib::ptr_list<castle*>* out);
// The region with the lowest keyed roll (the first of equal lowest in table
// order), then each of its valid neighbours whose roll is 50 or more, each
// once. The rolls are keyed by region index, so one day gives one answer.
void PickRandomRegions(vlib::ptr_list<region*>& out);
// The old provinces of the given regions (each region's list rebuilt when
// empty) whose keyed roll is below the chance (0-100), each once.
void PickRandomProvinces(const vlib::ptr_list<region*>& regions, int32_t chance, vlib::ptr_list<kuni*>& out);

// ---- Districts ----
// Appends the district unless listed; with depth 1 its valid neighbours
// not yet listed; with a greater depth the same again from each neighbour
// not yet listed, one step less deep.
void CollectNeighbours(province* district, vlib::ptr_list<province*>& list, int32_t depth);
// The soldiers of the castle's own area districts, and of the districts
// whose stationed unit is the given one, summed by the officer who holds
// each district (its head officer, its holder, else the owner clan's
// lord).
void CollectSoldiersByHolder(const castle* target, const unit* army, std::map<const bushou*, int32_t>& out);
// The districts of his main fief's home castle that have no holder and
// that he may receive, in index order. Nothing without a main fief in
// which a castle stands.
void CollectAssignableFiefs(const bushou* officer, vlib::ptr_list<province*>& out);
// Appends the districts of the set in which no castle stands and which
// the player's corps may take.
void CollectTakeableDistricts(const vlib::ptr_list<province*>& set, vlib::ptr_list<province*>& out);
// The first valid engagement of the world's list that takes place in the
// district; null otherwise.
kind35* FindKind35Of(const province* owner);

// ---- Castles of a corps ----
// A valid castle that is not besieged and, for a valid corps, is held by
// no other live corps.
bool IsAvailableToCorps(const castle* target, const gundan* corps);
// Appends the castles of the corps' castle list it may use; the number
// appended.
int32_t CollectAvailableCastles(const gundan* corps, vlib::ptr_list<castle*>& out);

// ---- Clans ----
// 2 when the clan's policy effect 69 is set, else 1 for effect 68, else 0.
int32_t GetFiefRuleLevel(const daimyou* clan);
// The clan of officer 558, 754 or 1,871 (the first not dead), else the
// owner clan of old province 29's main castle; null when none.
daimyou* GetSpecialOfficersClan();

// ---- The next action of a district ----
// A list of candidate actions: each an action type index and its target
// in one 64-bit value (type low, target high), with a weight.
class ActionCandidateList {
 public:
  struct Candidate {
    uint64_t value = 0;
    int32_t weight = 0;
    int32_t Type() const { return static_cast<int32_t>(value & 0xFFFFFFFFu); }
    int32_t Target() const { return static_cast<int32_t>(value >> 32); }
  };
  static uint64_t Pack(int32_t type, int32_t target) {
    return static_cast<uint32_t>(type) | (static_cast<uint64_t>(static_cast<uint32_t>(target)) << 32);
  }
  void Add(int32_t type, int32_t target, int32_t weight) { items_.push_back({Pack(type, target), weight}); }
  void Clear() { items_.clear(); }
  bool Empty() const { return items_.empty(); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const std::vector<Candidate>& Items() const { return items_; }
  std::vector<Candidate>& Items() { return items_; }

 private:
  std::vector<Candidate> items_;
};

// Where a district's next action is chosen.
struct DistrictActionContext {
  daimyou* clan = nullptr;       // owner clan of the controlling castle
  castle* controlling = nullptr;
  province* district = nullptr;
  int32_t preparing = 0;         // 1 while the controlling castle prepares (state flags 5-7)

  // The context of the district as it stands now.
  static DistrictActionContext For(province* district);
  // Empties out; then, for a district that is ruled by a castle of a
  // valid clan, has no stationed unit and has a holder or head officer
  // who is not away with a unit, gathers the candidates (the priority
  // ones unless forced, else those of every action type its table offers)
  // and lets one be chosen into out.
  void CollectCandidates(ActionCandidateList& out, int32_t force) const;
};

// (The choice itself, ChooseNextFiefTask and ChooseNextTask: fief_tasks.h.)

// ---- The district action rules' candidates ----
// (The rules give them through their link; without the rules none.)
// The candidates the district asks for before any type's: 1 when it
// appended the type-4 candidate for a target district.
int32_t AddPriorityCandidates(ActionCandidateList& list, province* district);
// The candidates one action type offers for the context's district.
void AddTypeCandidates(ActionCandidateList& list, district_action* type, const DistrictActionContext& context);
// (The draw among the candidates, DrawFiefTaskCandidates: fief_tasks.h.)

// (The two tables of district action types a context walks,
// BuildDistrictActionTables: world_refresh.h.)
