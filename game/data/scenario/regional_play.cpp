#include "game/data/scenario/regional_play.h"

#include <iterator>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_refresh.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/save/post_load_fixup.h"

namespace {

constexpr uint8_t kDead = 13;
constexpr uint8_t kServing = 7;

template <class T>
std::vector<T*> Copy(vlib::ptr_list<T*>& list) {
  std::vector<T*> out;
  for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<T*>::value(n));
  return out;
}

template <class T>
void AddOnce(std::vector<T*>& list, T* value) {
  for (T* v : list) {
    if (v == value) return;
  }
  list.push_back(value);
}

kuni* OldProvinceOf(const castle* target) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || target == nullptr || target->province_index < 0) return nullptr;
  province* district = world->GetProvince(target->province_index);
  if (district == nullptr || district->old_province > 71) return nullptr;
  return world->GetKuni(district->old_province);
}

// An officer leaving the game: removed from play when he serves a clan or
// has one of the given statuses, else only out of the officer lists;
// either way dead and without location and corps.
void LeaveGame(bushou* officer, bool alsoStatusOne) {
  if (officer == nullptr || officer->status == kDead) return;
  const uint8_t s = officer->status;
  if (s == kServing || s == 3 || s == 6 || (alsoStatusOne && s == 1)) {
    officer->RemoveFromGame();
  } else {
    if (CWorldDatabase* world = GetWorldDatabase()) world->ReleaseBushou(officer);
    officer->status = kDead;
  }
  officer->location.Clear();
  officer->corps.Clear();
}

void DropCastle(CWorldDatabase& world, castle* c) {
  if (kuni* old = OldProvinceOf(c)) old->RemoveCastle(c);
  world.RemoveCastle(c);
  c->ReleaseMapPiece();
  c->Reset();
}

castle* KeptCastle(daimyou* clan) {
  if (clan->lord != nullptr) {
    // The lord's castle needs only to be in play; the clan's other castles
    // must also be live.
    castle* own = clan->lord->GetCastle();
    if (own != nullptr && IsCastleInPlay(own)) return own;
  }
  std::vector<castle*> castles;
  CollectClanOwnCastles(clan, castles);
  for (castle* c : castles) {
    if (IsValidPtr(c) && IsCastleInPlay(c)) return c;
  }
  return nullptr;
}

void KeepCastle(CWorldDatabase& world, daimyou* clan, gundan* corps, castle* kept) {
  if (corps == nullptr) return;
  for (castle* c : Copy(corps->castle_list)) {
    if (c == nullptr || IsCastleInPlay(c)) continue;
    std::vector<bushou*> leaving;
    std::vector<bushou*> moving;
    for (auto& list : c->staff) {
      for (bushou* o : Copy(list)) {
        if (o == nullptr) continue;
        if (o->IsValid() && LeavesWithCastle(o)) {
          AddOnce(leaving, o);
        } else {
          AddOnce(moving, o);
        }
      }
    }
    for (bushou* o : Copy(clan->child_list)) {
      if (o != nullptr && o->GetCastle() == c) AddOnce(moving, o);
    }
    MoveOfficersToCastle(moving, kept, 0);
    for (bushou* o : world.bushou_table) {
      if (o == nullptr || o->birth_year <= 0 || o->status > 1 || o->GetCastle() != c) continue;
      if (o->IsValid() && LeavesWithCastle(o)) {
        AddOnce(leaving, o);
      } else {
        o->SetLocationCastle(kept);
      }
    }
    for (bushou* o : leaving) LeaveGame(o, true);
    corps->castle_list.remove(c);
    DropCastle(world, c);
  }
}

void DropClan(CWorldDatabase& world, daimyou* clan, gundan* corps) {
  std::vector<castle*> castles;
  CollectClanOwnCastles(clan, castles);
  std::vector<bushou*> officers = Copy(clan->child_list);
  for (castle* c : castles) {
    if (c == nullptr) continue;
    for (auto& list : c->staff) {
      for (bushou* o : Copy(list)) AddOnce(officers, o);
    }
  }
  bushou* lord = clan->lord;
  for (bushou* o : officers) {
    if (o != nullptr && o != lord) LeaveGame(o, false);
  }
  if (lord != nullptr && lord->status != kDead) {
    lord->RemoveFromGame();
    lord->corps.Clear();
  }
  if (corps != nullptr) {
    for (castle* c : castles) {
      if (c != nullptr) DropCastle(world, c);
    }
    corps->castle_list.clear();
    corps->Reset();
    world.corpsList.remove(corps);
    corps->ClearMapMarker();
  }
  clan->RemoveFromOtherClanLists();
  clan->Reset();
  world.RemoveClan(clan);
}

}  // namespace

bool IsCastleInPlay(const castle* target) {
  kuni* old = OldProvinceOf(target);
  return IsRegionInPlay(old != nullptr ? old->parent_region : nullptr) != 0;
}

bool LeavesWithCastle(const bushou* officer) {
  if (officer == nullptr) return false;
  const int32_t category = officer->GetIndexGroup();
  return category == 1 || category == 9;
}

void ApplyRegionalPlay() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t a = 0; a < 148; ++a) {
    for (int32_t b = 0; b < 148; ++b) DeleteRelation(a, b);
  }
  for (daimyou* clan : Copy(world->clanList)) {
    if (clan == nullptr) continue;
    gundan* corps = clan->GetFirstCorps();
    if (castle* kept = KeptCastle(clan)) {
      KeepCastle(*world, clan, corps, kept);
    } else {
      DropClan(*world, clan, corps);
    }
  }
  for (province* district : world->province_table) {
    if (district == nullptr || IsRegionInPlay(GetProvinceRegion(district)) != 0) continue;
    ResetProvinceOutOfPlay(district);
  }
  world->kuniList.clear();
  for (kuni* old : world->kuni_table) {
    if (old == nullptr) continue;
    if (IsRegionInPlay(old->parent_region) != 0) {
      world->kuniList.push_back(old);
      continue;
    }
    old->Reset();
    // Out of both neighbour forms: the neighbour lists are rebuilt from
    // the entries after every load.
    for (kuni* other : world->kuni_table) {
      if (other == nullptr || other == old) continue;
      std::erase_if(other->entries, [old](const kuni::Entry& entry) { return entry.other == old; });
      other->neighbours.remove(old);
    }
  }
  for (bushou* o : world->bushou_table) {
    if (o == nullptr || o->birth_year <= 0 || o->status > 1 || o->location.IsValid()) continue;
    o->status = kDead;
    o->location.Clear();
    o->corps.Clear();
  }
  RebuildCastleProvinceLists();
  WorldMap().ClearHighlightRegions();
}

StartMenuSelection& GetStartMenuSelection() {
  static StartMenuSelection selection;
  return selection;
}

void RestoreStartSelection() {
  StartMenuSelection& s = GetStartMenuSelection();
  // Assignment empties the list and refills it in order (and gives a list
  // made before the pools were built its identity).
  for (size_t i = 0; i < std::size(s.current.lists); ++i) s.current.lists[i] = s.saved.lists[i];
  s.current.map.clear();
  s.current.map.insert(s.saved.map.begin(), s.saved.map.end());
  s.current.counter = s.saved.counter;
}
