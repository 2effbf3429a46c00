// An officer's mission ends: a running construction group he is on is
// ended through the rules, and his mission reference and mark are cleared.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/ninmu.h"
#include "tests/support/test_world.h"

namespace {

struct EndedDuty {
  ninmu* duty;
  int32_t subtype, a, b, c;
};

class RecordingRules : public WorldRulesLink {
 public:
  void EndDuty(ninmu* duty, int32_t subtype, int32_t a, int32_t b, int32_t c) override {
    ended.push_back({duty, subtype, a, b, c});
  }
  std::vector<EndedDuty> ended;
};

class OfficerMissionTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    saved_ = &WorldRules();
    SetWorldRulesLink(&rules_);
  }
  void TearDown() override {
    SetWorldRulesLink(saved_);
    WorldTest::TearDown();
  }
  static constexpr uint64_t kOnMission = uint64_t{1} << 28;
  RecordingRules rules_;
  WorldRulesLink* saved_ = nullptr;
};

TEST_F(OfficerMissionTest, OnlyAMarkedMissionEndsAndOnlyAGroupOfSubtypeOneIsEnded) {
  ninmu* group = world().duty_pool->Allocate(1, 5000);
  ninmu* policy = world().duty_pool->Allocate(2, 7);
  ASSERT_TRUE(group != nullptr && policy != nullptr);
  struct Case {
    const char* what;
    ninmu* duty;
    bool marked;
    size_t ended;
    bool cleared;
  };
  const Case cases[] = {
      {"unmarked: nothing moves", group, false, 0, false},
      {"marked, subtype 1: the group ends", group, true, 1, true},
      {"marked, subtype 2: only the reference goes", policy, true, 0, true},
  };
  for (const Case& c : cases) {
    bushou* o = Officer(30);
    rules_.ended.clear();
    o->duty.SetDuty(c.duty);
    o->flags = c.marked ? kOnMission : 0;
    o->EndMission();
    ASSERT_EQ(rules_.ended.size(), c.ended) << c.what;
    if (c.ended == 1) {
      EXPECT_EQ(rules_.ended[0].duty, group);
      EXPECT_EQ(rules_.ended[0].subtype, 1);
      EXPECT_EQ(rules_.ended[0].a, 1);
      EXPECT_EQ(rules_.ended[0].b, 0);
      EXPECT_EQ(rules_.ended[0].c, 1);
    }
    EXPECT_EQ(o->duty.kind == static_cast<int32_t>(ObjectRefKindId::None), c.cleared) << c.what;
    EXPECT_EQ(o->flags & kOnMission, 0u) << c.what;
  }
}

TEST_F(OfficerMissionTest, ANewPostEndsTheRunningMissionFirst) {
  ninmu* group = world().duty_pool->Allocate(1, 5000);
  ninmu* next = world().duty_pool->Allocate(1, 5001);
  bushou* o = Officer(31);
  o->duty.SetDuty(group);
  o->flags = kOnMission;
  o->SetLocationOrPost(next);
  ASSERT_EQ(rules_.ended.size(), 1u);
  EXPECT_EQ(rules_.ended[0].duty, group);
  EXPECT_EQ(o->duty.GetDuty(), next);
}

}  // namespace
