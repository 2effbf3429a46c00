// Effects at a castle: its map object's point at the given scale, and its
// district slots' points sized by the camera's zoom level.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/world_links.h"
#include "game/data/records/castle_effects.h"
#include "tests/support/test_world.h"

namespace {

struct Seen : WorldMapLink, WorldBattleLink, WorldAppLink {
  int32_t zoom = 0;
  int32_t state = 0;
  struct Effect {
    int32_t effect;
    float scale;
    float x;
  };
  std::vector<Effect> effects;
  std::vector<int32_t> sounds;
  int32_t CameraZoomLevel() override { return zoom; }
  bool DistrictSlotPoint(int32_t district, int32_t slot, float out[4]) override {
    out[0] = static_cast<float>(district * 100 + slot);
    out[1] = out[2] = 0;
    return true;
  }
  bool MapObjectPoint(const void*, float out[4]) override {
    out[0] = 7;
    out[1] = out[2] = 0;
    return true;
  }
  int32_t FieldStateNumber() override { return state; }
  void PushScaledMapEffect(int32_t effect, const float* point, float scale) override {
    effects.push_back({effect, scale, point[0]});
  }
  int32_t PlaySoundAt(int32_t entry, float, float, float) override {
    sounds.push_back(entry);
    return 0;
  }
};

class CastleEffectsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    map_ = &WorldMap();
    battle_ = &WorldBattle();
    app_ = &WorldApp();
    SetWorldMapLink(&seen_);
    SetWorldBattleLink(&seen_);
    SetWorldAppLink(&seen_);
    gundan* corps = nullptr;
    daimyou* clan = LedClan(10, &corps);
    (void)clan;
    castle_ = OwnedCastle(4, corps);
    castle_->province_index = 12;
  }
  void TearDown() override {
    SetWorldMapLink(map_);
    SetWorldBattleLink(battle_);
    SetWorldAppLink(app_);
    WorldTest::TearDown();
  }
  Seen seen_;
  WorldMapLink* map_ = nullptr;
  WorldBattleLink* battle_ = nullptr;
  WorldAppLink* app_ = nullptr;
  castle* castle_ = nullptr;
};

TEST_F(CastleEffectsTest, SlotEffectIsSizedByTheZoomLevel) {
  const float scales[4] = {0.1f, 0.1f, 0.5f, 0.6f};
  for (int32_t zoom = 0; zoom < 4; ++zoom) {
    seen_.effects.clear();
    seen_.zoom = zoom;
    PlaySlotEffect(castle_, 3, 50, 60);
    ASSERT_EQ(seen_.effects.size(), 1u) << zoom;
    EXPECT_FLOAT_EQ(seen_.effects[0].scale, scales[zoom]);
    EXPECT_FLOAT_EQ(seen_.effects[0].x, 1203.0f);  // district 12, slot 3
  }
  EXPECT_EQ(seen_.sounds, std::vector<int32_t>(4, 60));
}

TEST_F(CastleEffectsTest, SlotEffectOnlyWhenSeenCloseOnAnOwnedCastle) {
  struct Case {
    const char* name;
    int32_t zoom, state, slot, effect, sound;
    bool owned;
    size_t effects, sounds;
  } cases[] = {
      {"too far", 4, 0, 3, 50, 60, true, 0, 0},      {"no camera", -1, 0, 3, 50, 60, true, 0, 0},
      {"slot 10", 1, 0, 10, 50, 60, true, 0, 0},     {"no owner", 1, 0, 3, 50, 60, false, 0, 0},
      {"effects off", 1, 5, 3, 50, 60, true, 0, 0},  {"sound only", 1, 0, 3, 262, 60, true, 0, 1},
      {"no sound", 1, 0, 3, 50, -1, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.effects.clear();
    seen_.sounds.clear();
    seen_.zoom = c.zoom;
    seen_.state = c.state;
    gundan* owner = castle_->corps.Get();
    if (!c.owned) castle_->corps.Set(nullptr);
    PlaySlotEffect(castle_, c.slot, c.effect, c.sound);
    castle_->corps.Set(owner);
    EXPECT_EQ(seen_.effects.size(), c.effects);
    EXPECT_EQ(seen_.sounds.size(), c.sounds);
  }
}

TEST_F(CastleEffectsTest, CastleEffectAtItsMapObject) {
  int32_t object = 0;
  PlayEffect(castle_, 174, 104, 1.5f);
  EXPECT_TRUE(seen_.effects.empty()) << "no map object";
  castle_->map_object = &object;
  PlayEffect(castle_, 174, 104, 1.5f);
  castle_->map_object = nullptr;
  ASSERT_EQ(seen_.effects.size(), 1u);
  EXPECT_EQ(seen_.effects[0].effect, 174);
  EXPECT_FLOAT_EQ(seen_.effects[0].scale, 1.5f);
  EXPECT_EQ(seen_.sounds, std::vector<int32_t>{104});
}

}  // namespace
