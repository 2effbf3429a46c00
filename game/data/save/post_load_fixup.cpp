#include "game/data/save/post_load_fixup.h"

#include <algorithm>
#include <cstring>

#include "game/base/random.h"
#include "game/data/database/route_search.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/system/game_options.h"
#include "platform/core/not_built_yet.h"

namespace {

constexpr int32_t kOptionUnlinkedRetainers = 71;

template <class L, class P>
bool Contains(const L& list, P value) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (L::value(n) == value) return true;
  }
  return false;
}

template <class T, size_t N>
void PostLoadAll(T* (&table)[N]) {
  for (T* record : table) {
    if (record != nullptr) record->PostLoad();
  }
}

template <class T, size_t N>
void SyncAll(T* (&table)[N]) {
  for (T* record : table) {
    if (record != nullptr) record->PostLoadForward();
  }
}

bool IsHeadIndex(int32_t index) { return index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd; }

}  // namespace

std::vector<ProvinceAnchor>& GetProvinceAnchors() {
  static std::vector<ProvinceAnchor> anchors;
  return anchors;
}

void ExtendRectByProvinces(float out[4], const float start[4], const vlib::ptr_list<province*>& districts) {
  std::copy(start, start + 4, out);
  const std::vector<ProvinceAnchor>& anchors = GetProvinceAnchors();
  for (auto* n = districts.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    if (p == nullptr || p->map_anchor < 0 || static_cast<size_t>(p->map_anchor) >= anchors.size()) continue;
    const float* r = anchors[static_cast<size_t>(p->map_anchor)].rect;
    if (!(r[0] < r[2]) || !(r[1] < r[3])) continue;
    out[0] = std::min(out[0], r[0]);
    out[1] = std::min(out[1], r[1]);
    out[2] = std::max(out[2], r[2]);
    out[3] = std::max(out[3], r[3]);
  }
}

void ResetKuniRouteGraph() {
  if (KuniRouteGraph* graph = GetKuniRouteGraph()) graph->Reset();
}
void CollectKuniReachSets() { NOT_BUILT_YET("data/KuniReachSet"); }

void RebuildCastleProvinceLists() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    if (castle* c = vlib::ptr_list<castle*>::value(n)) c->controlled_provinces.clear();
  }
  for (province* district : world->province_table) {
    if (!IsValidPtr(district) || district->controlling_castle == nullptr) continue;
    district->controlling_castle->controlled_provinces.push_back(district);
    district->controlling_castle->MarkChanged();
  }
}

void RebuildKuniNeighbourLists() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->kuniList.begin(); n != nullptr; n = n->next) {
    kuni* k = vlib::obj_list<kuni*>::value(n);
    if (k == nullptr) continue;
    k->neighbours.clear();
    for (const kuni::Entry& entry : k->entries) {
      // Type 2 links join old provinces that are not neighbours.
      if (entry.value != 2) k->neighbours.push_back(entry.other);
    }
  }
}

namespace {
// A district head officer carries bit 15 of his second flag word; he is a
// man (bit 1 clear) with voice 0 (bits 6-10 clear).
constexpr uint32_t kHeadOfficerFlag = 1u << 15;
constexpr uint64_t kHeadOfficerClearedFlags = (1u << 1) | (31u << 6);
}  // namespace

void SetUpHeadOfficer(province* district) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(district)) return;
  const int32_t i = district->GetIndex();
  bushou* head = world->GetBushou(bushou::kHeadOfficerFirst + i);
  if (i < 0 || head == nullptr) return;
  const bool withCastle = IsValidPtr(district->castle_here);
  // Named after his district (name ids 7039 + district read as its name)
  // and his post: the keeper of a castle, or the head of a district
  // without one.
  head->family_name_id = static_cast<int16_t>(i <= 1884 ? 7039 + i : -1);
  head->given_name_id = static_cast<int16_t>(withCastle ? 8922 : 8923);
  head->flags2 |= kHeadOfficerFlag;
  head->flags &= ~kHeadOfficerClearedFlags;
  head->b5 = 0;
  head->b6 = 0;
  head->status = 7;
  head->tactic = world->GetKind14(withCastle ? 1 : 0);
  const int32_t face = withCastle ? 2399 : 2378;
  head->face_a = head->face_base = head->face_b = head->face_b2 = static_cast<int16_t>(face);
  // Drawn from a seed of the district's own, so the same district always
  // yields the same abilities; the game's sequence goes on untouched.
  const uint32_t kept = GetRandomSeed();
  SetRandomSeed(static_cast<uint32_t>(8 * i));
  for (uint8_t& ability : head->ability_base) {
    const int32_t r1 = Random(6);
    const int32_t r2 = Random(6);
    ability = static_cast<uint8_t>(20 + r2 - r1);
  }
  SetRandomSeed(kept);
}

namespace {
bool Lists(const vlib::ptr_list<bushou*>& list, const bushou* officer) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<bushou*>::value(n) == officer) return true;
  }
  return false;
}
}  // namespace

void CWorldDatabase::RegisterOfficer(bushou* officer) {
  if (officer == nullptr) return;
  if (!Lists(officerList, officer)) officerList.push_back(officer);
  RegisterAvailableOfficer(officer);
}

void CWorldDatabase::RegisterAvailableOfficer(bushou* officer) {
  if (officer == nullptr) return;
  const int32_t group = officer->GetIndexGroup();
  const bool woman = (group == 0 && officer->IsFemale()) || group == 7;
  const bool option71 = SystemData::GetInstance().GetCurrentOptions().Get(kOptionUnlinkedRetainers) > 0;
  if (woman && (officer->status == 6 || option71) && officer->spouse == nullptr && !Lists(unlinkedFemaleList, officer)) {
    unlinkedFemaleList.push_back(officer);
  }
}

void CWorldDatabase::AddOfficerToLists(bushou* officer) {
  if (officer == nullptr) return;
  const int32_t index = officer->GetIndex();
  if (IsHeadIndex(index) || !officer->IsValid()) return;
  const int32_t category = officer->GetIndexGroup();
  if (category == 0 && officer->IsFemale()) historicalFemaleList.push_back(officer);
  const int32_t status = officer->status;
  if (status != 6 && status != 7 && status != 3) return;
  officerList.push_back(officer);
  if (!officer->IsFemale() || (category != 0 && category != 7)) return;
  const bool option71 = SystemData::GetInstance().GetCurrentOptions().Get(kOptionUnlinkedRetainers) > 0;
  const bool statusFits = status == 6 || (option71 && status == 7);
  if (statusFits && officer->linked_officers[0] == nullptr) unlinkedFemaleList.push_back(officer);
}

void CWorldDatabase::AddClanToList(daimyou* clan) {
  if (IsValidPtr(clan)) clanList.push_back(clan);
}

void CWorldDatabase::AddCastleToList(castle* target) {
  if (!IsValidPtr(target)) return;
  if (gundan* corps = target->corps.Get()) corps->AddCastle(target);
  if (!Contains(castleList, target)) castleList.push_back(target);
}

void CWorldDatabase::AddKahouToList(kahou* record) {
  if (IsValidPtr(record)) kahouList.push_back(record);
}
void CWorldDatabase::AddKuniToList(kuni* record) {
  if (IsValidPtr(record)) kuniList.push_back(record);
}
void CWorldDatabase::AddRelationToList(gaikou_relation* relation) {
  if (IsValidPtr(relation)) relationList.push_back(relation);
}
void CWorldDatabase::AddKind17ToList(kind17* record) {
  if (IsValidPtr(record)) kind17List.push_back(record);
}
void CWorldDatabase::AddKind21ToList(kind21* record) {
  if (record != nullptr && record->officer != nullptr) kind21List.push_back(record);
}

void CWorldDatabase::FixUpProvince(province* district) {
  if (district == nullptr) return;
  const int32_t index = district->GetIndex();
  if (index >= 0 && static_cast<size_t>(index) < GetProvinceAnchors().size()) {
    district->map_anchor = static_cast<int16_t>(index);
  }
  SetUpHeadOfficer(district);
}

void CWorldDatabase::FixUpAfterLoad() {
  if (play_data != nullptr) play_data->PostLoad();
  PostLoadAll(kind8_table);
  PostLoadAll(kind9_table);
  PostLoadAll(kind10_table);
  PostLoadAll(kuni_table);
  PostLoadAll(region_table);
  PostLoadAll(kind14_table);
  PostLoadAll(kind13_table);
  PostLoadAll(bushou_table);
  PostLoadAll(daimyou_table);
  PostLoadAll(gundan_table);
  PostLoadAll(castle_table);
  PostLoadAll(province_table);
  PostLoadAll(relation_table);

  for (bushou* officer : bushou_table) AddOfficerToLists(officer);
  for (daimyou* clan : daimyou_table) AddClanToList(clan);
  corpsList.clear();
  for (gundan* corps : gundan_table) {
    if (corps != nullptr && corps->serial != 0) corpsList.push_back(corps);
  }
  for (castle* c : castle_table) AddCastleToList(c);
  for (kahou* record : kind10_table) AddKahouToList(record);
  for (kuni* record : kuni_table) AddKuniToList(record);
  unitList.clear();
  for (unit* u : unit_table) {
    if (u != nullptr && u->serial != 0) unitList.push_back(u);
  }
  for (gaikou_relation* relation : relation_table) AddRelationToList(relation);
  for (kind17* record : kind17_table) AddKind17ToList(record);
  for (kind21* record : kind21_table) AddKind21ToList(record);
  for (province* district : province_table) FixUpProvince(district);

  working64 = 0;
  working32 = 0;
  ResetKuniRouteGraph();
  RebuildKuniNeighbourLists();
  CollectKuniReachSets();

  RebuildCastleProvinceLists();
  for (auto* n = castleList.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (c == nullptr) continue;
    gundan* corps = c->corps.Get();
    c->owner_clan = corps != nullptr ? corps->clan : nullptr;
  }
}

void CWorldDatabase::RunSyncHooks() {
  SyncAll(bushou_table);
  SyncAll(daimyou_table);
  SyncAll(gundan_table);
  SyncAll(castle_table);
  SyncAll(kind8_table);
  SyncAll(kind9_table);
  SyncAll(kuni_table);
  SyncAll(region_table);
  SyncAll(kind13_table);
  SyncAll(kind14_table);
  SyncAll(province_table);
  SyncAll(relation_table);
  SyncAll(kind21_table);
  SyncAll(kind22_table);
  SyncAll(tribe_table);
  SyncAll(kind24_table);
  SyncAll(kind25_table);
  SyncAll(kind26_table);
  SyncAll(battlefield_table);
  SyncAll(kind28_table);
  SyncAll(kind29_table);
  SyncAll(kind30_table);
  SyncAll(kind31_table);
  SyncAll(kind32_table);
  SyncAll(seisaku_table);
  SyncAll(kind34_table);
  SyncAll(settlement_table);
  SyncAll(facility_table);
  SyncAll(district_action_table);
  SyncAll(kind40_table);
  SyncAll(kind41_table);
  SyncAll(tokusei_table);
  SyncAll(kind43_table);
  SyncAll(tendency_table);
  SyncAll(lords_order_table);
  SyncAll(kind46_table);
  SyncAll(kind19_table);
  SyncAll(kind35_table);
  if (play_data != nullptr) play_data->PostLoadForward();
}
