#pragma once
// The world database the game tests share, and the builders of the small
// worlds they set up: the arena and its list pools, then the database once
// for the whole program; each WorldTest starts from an empty world and
// builds what it needs with valid officers and retainers, clans with
// their lords, corps, castles and their staff, districts with their head
// officers, and units.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "game/base/game_arena.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/game_home.h"

// What the database held right after its creation: the tests that run
// before a check may have played games and handed out records since.
struct FreshWorldState {
  int32_t scenario_number = 0;
  int32_t allocation[CWorldDatabase::kAllocationValues] = {};
};
inline FreshWorldState& FreshState() {
  static FreshWorldState state;
  return state;
}

inline CWorldDatabase& TestWorld() {
  static CWorldDatabase* world = [] {
    InitArena();
    CWorldDatabase::CreateInstance();
    CWorldDatabase* created = GetWorldDatabase();
    if (created != nullptr) {
      FreshState().scenario_number = created->scenario_number;
      std::copy(std::begin(created->allocation), std::end(created->allocation), FreshState().allocation);
    }
    return created;
  }();
  return *world;
}

// The allocation cursors as a fresh process has them: the world keeps them
// over games, so a run that must repeat another run of the same process
// (same bytes from the same seed) starts from them.
inline void RestoreFreshAllocation(CWorldDatabase& world) {
  std::copy(std::begin(FreshState().allocation), std::end(FreshState().allocation), world.allocation);
}

// The program's home with the world in it (test_support::GameHome, then the
// database); answers the home.
inline const std::string& WorldHome() {
  const std::string& home = test_support::GameHome();
  TestWorld();
  return home;
}

// The tables a new game keeps (the fixed data fills them) back in their
// reset state too, so that no test sees what an earlier one read or set.
template <class T, size_t N>
void ResetTableRecords(T* const (&table)[N]) {
  if constexpr (requires(T* r) { r->Reset(); }) {
    for (T* r : table) {
      if (r != nullptr) r->Reset();
    }
  }
}
inline void ResetKeptTables(CWorldDatabase& world) {
#define ZORA26_RESET_KEPT(Type, table, Lookup, capacity, life, reset) \
  if constexpr (world_tables::reset == world_tables::kKept) ResetTableRecords(world.table);
  ZORA26_WORLD_TABLES(ZORA26_RESET_KEPT)
#undef ZORA26_RESET_KEPT
}

// ---- Builders ----

// A historical officer of the world that passes his validity test.
inline bushou* MakeValidOfficer(CWorldDatabase& world, int32_t index) {
  bushou* officer = world.GetBushou(index);
  officer->family_name_id = 10;
  officer->given_name_id = 11;
  officer->birth_year = 1540;
  return officer;
}

// A clan led by lord (valid while lord is set).
inline daimyou* MakeClan(CWorldDatabase& world, bushou* lord) {
  daimyou* clan = world.AllocateClan(-1);
  clan->lord = lord;
  return clan;
}

// A live corps of the clan, listed by it, led by leader.
inline gundan* MakeCorps(CWorldDatabase& world, daimyou* clan, bushou* leader) {
  gundan* corps = world.AllocateCorps();
  corps->clan = clan;
  corps->leader = leader;
  if (leader != nullptr) leader->corps.Set(corps);
  if (clan != nullptr) {
    clan->AddCorps(corps);
    clan->corps_count += 1;
  }
  return corps;
}

// Castle n owned by the corps, in the world's castle list.
inline castle* MakeCastle(CWorldDatabase& world, int32_t n, gundan* corps) {
  castle* c = world.GetCastle(n);
  c->index = n;
  c->corps.Set(corps);
  world.AddCastle(c);
  return c;
}

// Castle n owned by the corps and in the corps' castle list.
inline castle* MakeCorpsCastle(CWorldDatabase& world, int32_t n, gundan* corps) {
  castle* c = MakeCastle(world, n, corps);
  if (corps != nullptr) corps->AddCastle(c);
  return c;
}

// An active unit owned by the corps.
inline unit* MakeUnit(CWorldDatabase& world, gundan* owner) {
  unit* u = world.AllocateUnit();
  u->state_flags |= 1u;
  u->owner.Set(owner);
  return u;
}

// A valid retainer (status 7) of the corps.
inline bushou* MakeRetainer(CWorldDatabase& world, int32_t index, gundan* corps) {
  bushou* officer = MakeValidOfficer(world, index);
  officer->status = 7;
  officer->corps.Set(corps);
  return officer;
}

// A clan with its lord (officer lordIndex, a retainer) and main corps.
inline daimyou* MakeLedClan(CWorldDatabase& world, int32_t lordIndex, gundan** corpsOut = nullptr) {
  bushou* lord = MakeValidOfficer(world, lordIndex);
  lord->status = 7;
  daimyou* clan = MakeClan(world, lord);
  gundan* corps = MakeCorps(world, clan, lord);
  if (corpsOut != nullptr) *corpsOut = corps;
  return clan;
}

// Castle n of the corps, in its castle list, owned by the corps' clan.
inline castle* MakeOwnedCastle(CWorldDatabase& world, int32_t n, gundan* corps) {
  castle* c = MakeCorpsCastle(world, n, corps);
  c->owner_clan = corps->clan;
  return c;
}

// The officer staying at the castle, on its staff list.
inline bushou* PlaceOfficer(bushou* officer, castle* c) {
  c->AddOfficer(0, officer);
  officer->SetLocationCastle(c);
  return officer;
}

// District d, valid, ruled by the castle and in its area.
inline province* MakeDistrict(CWorldDatabase& world, int32_t d, castle* area) {
  province* p = world.GetProvince(d);
  p->map_anchor = 1;
  p->controlling_castle = area;
  p->home_castle = area;
  if (area != nullptr) area->area_provinces.push_back(p);
  return p;
}

// A valid head officer for district d.
inline bushou* MakeHeadOfficer(CWorldDatabase& world, int32_t d) {
  bushou* officer = world.GetBushou(bushou::kHeadOfficerFirst + d);
  officer->family_name_id = 7100;
  officer->given_name_id = 7101;
  return officer;
}

// The four base abilities (leadership, valor, intelligence, politics), with
// no growth or bonus on them.
inline void SetBaseAbilities(bushou* officer, int32_t l, int32_t v, int32_t i, int32_t p) {
  const int32_t values[4] = {l, v, i, p};
  for (int32_t k = 0; k < 4; ++k) {
    officer->ability_base[k] = static_cast<uint8_t>(values[k]);
    officer->ability_growth[k] = 0;
    officer->ability_bonus[k] = 0;
  }
}

// Each test starts from an empty world, the fixed tables too, with the
// builders at hand.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = &TestWorld();
    world_->ResetWorld(0);
    ResetKeptTables(*world_);
  }
  void TearDown() override {
    world_->ResetWorld(0);
    ResetKeptTables(*world_);
  }

  CWorldDatabase& world() { return *world_; }
  play_data& play() { return *world().play_data; }

  bushou* Officer(int32_t index) { return MakeValidOfficer(world(), index); }
  daimyou* Clan(bushou* lord) { return MakeClan(world(), lord); }
  gundan* Corps(daimyou* clan, bushou* leader) { return MakeCorps(world(), clan, leader); }
  castle* Castle(int32_t n, gundan* corps) { return MakeCastle(world(), n, corps); }
  castle* CorpsCastle(int32_t n, gundan* corps) { return MakeCorpsCastle(world(), n, corps); }
  unit* Unit(gundan* owner) { return MakeUnit(world(), owner); }
  bushou* Retainer(int32_t index, gundan* corps) { return MakeRetainer(world(), index, corps); }
  daimyou* LedClan(int32_t lordIndex, gundan** corpsOut = nullptr) { return MakeLedClan(world(), lordIndex, corpsOut); }
  castle* OwnedCastle(int32_t n, gundan* corps) { return MakeOwnedCastle(world(), n, corps); }
  static bushou* Serve(bushou* officer, castle* c) { return PlaceOfficer(officer, c); }
  province* District(int32_t d, castle* area) { return MakeDistrict(world(), d, area); }
  bushou* Head(int32_t d) { return MakeHeadOfficer(world(), d); }
  static void SetAbilities(bushou* o, int32_t l, int32_t v, int32_t i, int32_t p) { SetBaseAbilities(o, l, v, i, p); }

 private:
  CWorldDatabase* world_ = nullptr;
};

// An empty world in the program's home, with the play data reset and the
// texts in Japanese.
class PlayWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    test_support::GameHome();
    WorldTest::SetUp();
    qd3dapp::SetLanguageFlags(1);
    play().Reset(false);
  }
};
