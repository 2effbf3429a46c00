// The facilities a siege breaks: how many slots parameter 177 hits, the
// player's log records 270-273; and the castle's slot counts, its policy
// count over a corps and its effect id.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/database/log_data.h"
#include "game/data/records/castle_siege.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_world.h"

namespace {

class HitsParam : public ScriptParamEvaluator {
 public:
  int32_t Evaluate(int32_t n, const ScriptParamArg (&)[kScriptParamArgCount]) override { return n == 177 ? hits : 0; }
  int32_t hits = 0;
};

class FacilityDamageTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldHome();  // the engine's file system reads the log kinds and the messages
    WorldTest::SetUp();
    clan_ = LedClan(100, &corps_);
    castle_ = OwnedCastle(3, corps_);
    for (int32_t t = 0; t < 3; ++t) {
      facility* type = world().GetFacility(t);
      type->id = t;
      type->first = 1;
    }
  }
  void Slot(int32_t i, int32_t state, int32_t type, int32_t level) {
    castle_->slot_state[i] = static_cast<int16_t>(state);
    castle_->slot_facility[i] = static_cast<int16_t>(type);
    castle_->slot_level[i] = static_cast<int8_t>(level);
  }
  HitsParam params_;
  ScopedEvaluator scoped_{&params_};
  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
};

// Parameter 177 at 0 still hits one slot; at 5 with three candidates all
// three; open sites are never hit.
TEST_F(FacilityDamageTest, TheHitsFollowParameter177) {
  struct Case {
    int32_t hits, lowered;
  } const cases[] = {{0, 1}, {-3, 1}, {2, 2}, {5, 3}};
  for (const Case& c : cases) {
    for (int32_t i = 0; i < castle::kSlots; ++i) Slot(i, 1, -1, 0);
    Slot(2, 3, 0, 2);
    Slot(5, 3, 1, 3);  // built: a work in progress without its duty is passed over
    Slot(7, 3, 2, 1);
    params_.hits = c.hits;
    DamageFacilities(castle_, 4000);
    const int32_t lowered = (castle_->slot_level[2] == 1) + (castle_->slot_level[5] == 2) + (castle_->slot_level[7] == 0);
    EXPECT_EQ(lowered, c.lowered) << c.hits;
    for (int32_t i : {0, 1, 3, 4, 6, 8, 9}) EXPECT_EQ(castle_->slot_state[i], 1) << i;
  }
}

TEST_F(FacilityDamageTest, ACastleOfOpenSitesLosesNothing) {
  for (int32_t i = 0; i < castle::kSlots; ++i) Slot(i, 1, -1, 0);
  params_.hits = 5;
  DamageFacilities(castle_, 4000);
  for (int32_t i = 0; i < castle::kSlots; ++i) EXPECT_EQ(castle_->slot_state[i], 1);
}

// Two facilities lost a level and one was destroyed: the player's lord
// reads log record 271 with the count 2, then 272.
TEST_F(FacilityDamageTest, ThePlayersLordReadsWhatTheSiegeBroke) {
  ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
  ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
  LogDataStore& store = *GetLogDataStore();
  auto texts = [&] {
    std::vector<std::u16string> out;
    for (auto* n = store.notices.begin(); n != nullptr; n = n->next) {
      out.push_back(vlib::ptr_list<logdata*>::value(n)->short_text);
    }
    return out;
  };
  for (int32_t i = 0; i < castle::kSlots; ++i) Slot(i, 1, -1, 0);
  Slot(2, 3, 0, 2);
  Slot(5, 3, 1, 3);  // built: a work in progress without its duty is passed over
  Slot(7, 3, 2, 0);
  params_.hits = 5;
  const size_t before = texts().size();
  DamageFacilities(castle_, 4000);
  EXPECT_EQ(texts().size(), before) << "not the player's castle";
  play().player = clan_->lord;
  Slot(2, 3, 0, 2);
  Slot(5, 3, 1, 3);  // built: a work in progress without its duty is passed over
  Slot(7, 3, 2, 0);
  DamageFacilities(castle_, 4000);
  const std::vector<std::u16string> now = texts();
  ASSERT_EQ(now.size(), before + 2);
  EXPECT_NE(now[now.size() - 2].find(u"2 works damaged"), std::u16string::npos);
  EXPECT_NE(now.back().find(u"was destroyed"), std::u16string::npos);
  EXPECT_EQ(castle_->slot_state[7], 1) << "destroyed: an open site again";
}

TEST_F(FacilityDamageTest, SlotCountsAndThePolicyCount) {
  for (int32_t i = 0; i < castle::kSlots; ++i) Slot(i, -1, -1, 0);
  Slot(0, 1, -1, 0);
  Slot(1, 1, -1, 0);
  Slot(2, 2, 0, 0);  // under construction
  Slot(3, 3, 0, 2);
  Slot(4, 4, 1, 1);  // being upgraded
  Slot(5, 0, -1, 0);
  EXPECT_EQ(CountUsableSlots(castle_, 0), 2);
  EXPECT_EQ(CountUsableSlots(castle_, 1), 5);
  EXPECT_EQ(CountFacilities(castle_, 0, -1), 2) << "construction left out, the upgrade counted";
  EXPECT_EQ(CountFacilities(castle_, 1, -1), 3);
  EXPECT_EQ(CountFacilities(castle_, 1, 0), 2);
  EXPECT_EQ(CountFacilities(castle_, 0, 1), 1);
  EXPECT_EQ(CountFacilities(castle_, 0, 7), 0);
  castle_->corps.Set(nullptr);
  EXPECT_EQ(CountUsableSlots(castle_, 1), 0);
  EXPECT_EQ(CountFacilities(castle_, 1, -1), 0);
  castle_->corps.Set(corps_);
  castle* second = OwnedCastle(4, corps_);
  castle_->policy = 5;
  second->policy = 0;
  EXPECT_EQ(CountCastlesWithPolicy(corps_), 1);
  second->policy = 1;
  EXPECT_EQ(CountCastlesWithPolicy(corps_), 2);
  EXPECT_EQ(CountCastlesWithPolicy(nullptr), 0);
}

TEST_F(FacilityDamageTest, AnEffectIdAbove499IsNone) {
  SetEffect(castle_, 12);
  EXPECT_EQ(castle_->effect_id, 12);
  SetEffect(castle_, 500);
  EXPECT_EQ(castle_->effect_id, -1);
  EXPECT_EQ(castle_->effect_time, 0);
}

}  // namespace
