// Handing records out and taking them back: the tables never grow, so a
// new officer, clan, corps, unit, relation or kind-17 record is a free
// record of its table, and a record that leaves the game is marked free
// and taken off the database's lists.

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_links.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/unit.h"

namespace {

int32_t g_corpsSerial = -1;
int32_t g_unitSerial = -1;
// Unit groups count from 0: the first of a process, and the first after a
// save was read, is 1.
int32_t g_unitGroupSerial = 0;

// The next serial of a counter: 1 after -1 (and never 0).
uint32_t NextSerial(int32_t& counter) {
  uint32_t next = static_cast<uint32_t>(counter) + 1u;
  if (next == 0) next = 1;
  counter = static_cast<int32_t>(next);
  return next;
}

template <class T>
bool Contains(const vlib::ptr_list<T*>& list, const T* value) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (n->value == value) return true;
  }
  return false;
}

constexpr int32_t kRelationCursor = 1;
constexpr int32_t kKind17Cursor = 6;

}  // namespace

int32_t& CorpsSerialCounter() { return g_corpsSerial; }
int32_t& UnitSerialCounter() { return g_unitSerial; }
int32_t& UnitGroupSerialCounter() { return g_unitGroupSerial; }

kind35* CWorldDatabase::AllocUnitGroup() {
  for (kind35* group : kind35_table) {
    if (group == nullptr || group->serial != 0) continue;
    group->serial = NextSerial(g_unitGroupSerial);
    kind35List.push_back(group);
    return group;
  }
  return nullptr;
}

bushou* CWorldDatabase::AllocateBushou(int32_t category) {
  if (category < 0 || category > 9) return nullptr;
  const IndexRange range = kOfficerCategories[category];
  for (int32_t i = range.first; i < range.end; ++i) {
    bushou* officer = bushou_table[i];
    if (officer != nullptr && !officer->IsValid()) return officer;
  }
  return nullptr;
}

daimyou* CWorldDatabase::AllocateClan(int32_t id) {
  if (id != -1) {
    for (daimyou* clan : daimyou_table) {
      if (clan != nullptr && !clan->IsValid() && clan->number == id) {
        clanList.push_back(clan);
        return clan;
      }
    }
  }
  for (daimyou* clan : daimyou_table) {
    if (clan != nullptr && !clan->IsValid() && clan->crest_id == -1) {
      clanList.push_back(clan);
      return clan;
    }
  }
  return nullptr;
}

gundan* CWorldDatabase::AllocateCorps() {
  for (gundan* corps : gundan_table) {
    if (corps == nullptr || corps->serial != 0) continue;
    corps->serial = NextSerial(g_corpsSerial);
    corpsList.push_back(corps);
    return corps;
  }
  return nullptr;
}

unit* CWorldDatabase::AllocateUnit() {
  for (unit* u : unit_table) {
    if (u == nullptr || u->serial != 0) continue;
    u->serial = NextSerial(g_unitSerial);
    unitList.push_back(u);
    return u;
  }
  return nullptr;
}

void CWorldDatabase::ReleaseCorps(gundan* corps) {
  if (corps == nullptr) return;
  corpsList.remove(corps);
  corps->serial = 0;
}

void CWorldDatabase::ReleaseUnit(unit* target) {
  WorldRules().RemoveFromUnitRegistry(target);
  if (target == nullptr) return;
  unitList.remove(target);
  target->serial = 0;
}

void CWorldDatabase::ReleaseKind35(kind35* record) {
  if (record == nullptr) return;
  kind35List.remove(record);
  record->serial = 0;
}

gaikou_relation* CWorldDatabase::AllocateRelation() {
  int32_t start = allocation[kRelationCursor] + 1;
  if (start < 0 || start > gaikou_relation::kCapacity - 1) start = 0;
  for (int32_t k = 0; k < gaikou_relation::kCapacity; ++k) {
    const int32_t i = (start + k) % gaikou_relation::kCapacity;
    gaikou_relation* relation = relation_table[i];
    if (relation == nullptr || relation->IsValid() || Contains(relationList, relation)) continue;
    relationList.push_back(relation);
    allocation[kRelationCursor] = i;
    relation->PostLoadForward();
    return relation;
  }
  const daimyou* playerClan = play_data != nullptr ? play_data->player_clan : nullptr;
  for (auto* n = relationList.begin(); n != nullptr; n = n->next) {
    gaikou_relation* relation = vlib::ptr_list<gaikou_relation*>::value(n);
    if (relation == nullptr || !relation->IsValid() || relation->state != 0) continue;
    if (relation->GetTrust(0) >= 1 || relation->GetTrust(1) >= 1) continue;
    if (relation->sides[0].clan == playerClan || relation->sides[1].clan == playerClan) continue;
    const int32_t a = IndexOf(relation->sides[0].clan);
    const int32_t b = IndexOf(relation->sides[1].clan);
    if (IsValidPtr(relation->sides[0].clan) && IsValidPtr(relation->sides[1].clan) && a >= 0 && b >= 0) {
      GetDiplomacyMatrix()->ClearPair(a, b);
      GetDiplomacyMatrix()->ClearPair(b, a);
    }
    relationList.remove(relation);
    relation->Reset();
    relation->PostLoadForward();
    relationList.push_back(relation);
    return relation;
  }
  return nullptr;
}

kind17* CWorldDatabase::AllocateKind17() {
  int32_t start = allocation[kKind17Cursor] + 1;
  if (start < 0 || start > kind17::kCapacity - 1) start = 0;
  for (int32_t k = 0; k < kind17::kCapacity; ++k) {
    const int32_t i = (start + k) % kind17::kCapacity;
    kind17* record = kind17_table[i];
    if (record == nullptr || record->IsValid()) continue;
    kind17List.remove(record);
    kind17List.push_back(record);
    allocation[kKind17Cursor] = i;
    record->Reset();
    record->PostLoadForward();
    return record;
  }
  return nullptr;
}

void CWorldDatabase::ReleaseBushou(bushou* officer) {
  if (officer == nullptr) return;
  officerList.remove(officer);
  const int32_t category = officer->GetIndexGroup();
  if ((category == 0 && (officer->flags & 2u) != 0) || category == 7) unlinkedFemaleList.remove(officer);
}

void CWorldDatabase::AddToUnlinkedFemaleList(bushou* officer) {
  if (officer == nullptr) return;
  const int32_t category = officer->GetIndexGroup();
  const bool woman = (officer->IsValid() && category == 0 && officer->IsFemale()) || category == 7;
  // A woman with a linked officer is spoken for: she stays out.
  if (!woman || officer->linked_officers[0] != nullptr || Contains(unlinkedFemaleList, officer)) return;
  unlinkedFemaleList.push_back(officer);
}

void CWorldDatabase::AddCastle(castle* target) {
  if (target == nullptr || Contains(castleList, target)) return;
  castleList.push_back(target);
}

void CWorldDatabase::RemoveCastle(castle* target) { castleList.remove(target); }
void CWorldDatabase::RemoveClan(daimyou* clan) { clanList.remove(clan); }
void CWorldDatabase::RemoveRelation(gaikou_relation* relation) { relationList.remove(relation); }
void CWorldDatabase::RemoveProposal(kind21* record) { kind21List.remove(record); }
