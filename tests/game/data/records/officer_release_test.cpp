// An officer taken off what he holds: his running mission, his duty and
// his groups, each ended through the rules when he was alone in it.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_release.h"
#include "game/data/records/record_stubs.h"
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

ReleaseOptions Switches(int32_t mode, std::initializer_list<int32_t> on) {
  ReleaseOptions options;
  options.mode = mode;
  for (int32_t i : on) options.leave[i] = 1;
  return options;
}

TEST_F(OfficerMissionTest, ReleaseWithNoSwitchChangesNothing) {
  ninmu* duty = world().duty_pool->Allocate(0, 3);
  ninmu* group = world().duty_pool->Allocate(1, 5000);
  bushou* o = Officer(32);
  duty->AddMember(o);
  o->location.SetDuty(duty);
  group->AddMember(o);
  o->duty.SetDuty(group);
  o->flags = kOnMission;
  ReleasePosts(o, Switches(1, {}));
  ReleasePosts(nullptr, Switches(1, {0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(o->location.GetDuty(), duty);
  EXPECT_EQ(o->duty.GetDuty(), group);
  EXPECT_EQ(duty->CountMembers(), 1);
  EXPECT_TRUE(rules_.ended.empty());
}

TEST_F(OfficerMissionTest, ADutyIsLeftWhenSharedAndEndedWhenHeIsItsLastMember) {
  ninmu* duty = world().duty_pool->Allocate(0, 3);
  bushou* a = Officer(33);
  bushou* b = Officer(34);
  for (bushou* o : {a, b}) {
    duty->AddMember(o);
    o->location.SetDuty(duty);
  }
  ReleasePosts(a, Switches(1, {1}));
  EXPECT_EQ(duty->CountMembers(), 1);
  EXPECT_FALSE(duty->HasMember(a));
  EXPECT_TRUE(a->location.IsNull());
  EXPECT_TRUE(rules_.ended.empty());

  ReleasePosts(b, Switches(1, {1}));
  ASSERT_EQ(rules_.ended.size(), 1u);  // alone: the duty ends
  EXPECT_EQ(rules_.ended[0].duty, duty);
  EXPECT_TRUE(b->location.IsNull());
}

TEST_F(OfficerMissionTest, AGroupOfThePostsSubtypeIsLeftOrEnded) {
  struct Case {
    int32_t subtype;
    int32_t index;
    int32_t switchNo;
  };
  for (const Case& c : {Case{1, 5000, 5}, Case{2, 7, 4}}) {
    rules_.ended.clear();
    ninmu* group = world().duty_pool->Allocate(c.subtype, c.index);
    ASSERT_NE(group, nullptr);
    if (c.subtype == 2 && !group->IsValid()) continue;  // a policy group needs its policy
    bushou* a = Officer(35);
    bushou* b = Officer(36);
    for (bushou* o : {a, b}) {
      group->AddMember(o);
      o->duty.SetDuty(group);
      o->flags = kOnMission;
    }
    ReleasePosts(a, Switches(0, {c.switchNo == 5 ? 4 : 5}));  // the other subtype's switch
    EXPECT_EQ(group->CountMembers(), 2) << c.subtype;
    ReleasePosts(a, Switches(0, {c.switchNo}));
    EXPECT_EQ(group->CountMembers(), 1) << c.subtype;
    EXPECT_TRUE(a->duty.IsNull()) << c.subtype;
    EXPECT_EQ(a->flags & kOnMission, 0u) << c.subtype;
    ReleasePosts(b, Switches(0, {c.switchNo}));
    ASSERT_EQ(rules_.ended.size(), 1u) << c.subtype;
    EXPECT_EQ(rules_.ended[0].subtype, c.subtype);
    EXPECT_EQ(rules_.ended[0].c, 1);
  }
}

}  // namespace
