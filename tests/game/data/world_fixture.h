#pragma once
// The world database the tests share: the arena and its list pools, then
// the database once for the whole program.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "game/base/game_arena.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"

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

// Each test starts from an empty world.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = &TestWorld();
    world_->ResetWorld(0);
  }
  void TearDown() override { world_->ResetWorld(0); }

  CWorldDatabase& world() { return *world_; }

 private:
  CWorldDatabase* world_ = nullptr;
};

// A historical officer of the world that passes his validity test.
inline bushou* MakeValidOfficer(CWorldDatabase& world, int32_t index) {
  bushou* officer = world.GetBushou(index);
  officer->family_name_id = 10;
  officer->given_name_id = 11;
  officer->birth_year = 1540;
  return officer;
}
