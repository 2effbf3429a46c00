// The voice an event plays for an officer: named officers' rows before the
// rows for anyone, the lord's column where it is set, and the voice kinds
// 72 and 71 when no row names the key.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/data/database/world_links.h"
#include "game/data/records/officer_voices.h"
#include "tests/support/test_world.h"

namespace {

// What was played: {voice id or -1, voice kind or -1}.
struct Heard : WorldAppLink {
  std::vector<std::pair<int32_t, int32_t>> played;
  void PlayVoice(bushou*, int32_t kind) override { played.push_back({-1, kind}); }
  void PlayVoiceId(bushou*, int32_t voice) override { played.push_back({voice, -1}); }
};

class OfficerVoicesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    app_ = &WorldApp();
    SetWorldAppLink(&heard_);
  }
  void TearDown() override {
    SetWorldAppLink(app_);
    WorldTest::TearDown();
  }
  // Officer n, leading his own clan or serving another's lord.
  bushou* Speaker(int32_t n, bool lord) {
    gundan* corps = nullptr;
    daimyou* clan = LedClan(lord ? n : 2000, &corps);
    return lord ? clan->lord : Retainer(n, corps);
  }
  std::pair<int32_t, int32_t> Play(int32_t n, bool lord, int32_t key) {
    heard_.played.clear();
    PlayEventVoice(Speaker(n, lord), key);
    return heard_.played.size() == 1 ? heard_.played[0] : std::pair<int32_t, int32_t>{-2, -2};
  }

  Heard heard_;
  WorldAppLink* app_ = nullptr;
};

TEST_F(OfficerVoicesTest, TableHoldsItsEighteenRowsInOrder) {
  const int32_t keys[kEventVoiceRows] = {44, 43, 46, 48, 49, 55, 56, 66, 1, 2, 3, 4, 22, 27, 28, 31, 33, 30};
  for (int32_t i = 0; i < kEventVoiceRows; ++i) {
    EXPECT_EQ(EventVoiceTable[i].key, keys[i]) << i;
    EXPECT_EQ(EventVoiceTable[i].officer == -1, i >= 8) << i;
    EXPECT_EQ(EventVoiceTable[i].kind, -1) << i;
  }
}

TEST_F(OfficerVoicesTest, KeyPicksTheVoiceOfTheRowForHimAndHisPlace) {
  struct Case {
    int32_t officer;
    bool lord;
    int32_t key;
    int32_t voice;  // -1: a voice kind instead
    int32_t kind;
  } cases[] = {
      {298, true, 55, 94, -1},   // the lord's column
      {298, false, 55, 91, -1},
      {299, true, 55, -1, 72},   // no row for him: the lord's kind
      {299, false, 55, -1, 71},
      {754, true, 44, 126, -1},  // the lord's column is empty
      {754, false, 43, 166, -1},
      {12, true, 1, 155, -1},    // a row for anyone
      {12, false, 1, 152, -1},
      {12, true, 2, 79, -1},
      {12, false, 200, -1, 71},  // a key without rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "officer " << c.officer << " key " << c.key << " lord " << c.lord);
    EXPECT_EQ(Play(c.officer, c.lord, c.key), (std::pair<int32_t, int32_t>{c.voice, c.kind}));
    world().ResetWorld(0);
  }
}

TEST_F(OfficerVoicesTest, NothingForANullOfficerOrAKeyOutOfRange) {
  PlayEventVoice(nullptr, 55);
  PlayEventVoice(Speaker(298, true), 255);
  PlayEventVoice(Speaker(12, false), -1);
  EXPECT_TRUE(heard_.played.empty());
}

}  // namespace
