// The statement interpreter's engine-state, clock and castle statements,
// and the event progress in the save archive.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/database/record_index.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/world_rules.h"
#include "game/events/event_manager.h"
#include "game/events/flow_statements.h"
#include "platform/win/thread.h"
#include "tests/game/events/events_fixture.h"
#include "tests/support/test_world.h"

namespace {

using events_test::EventsTest;

class FlowStatementTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    LoadSource(R"({"slot": 4, "events": [{"kind": 0}, {"kind": 1}]})");
    m().runner.event = m().flowFiles[4]->Event(0);
  }
  void TearDown() override {
    m().runner.event = nullptr;
    EventsTest::TearDown();
  }
  // Runs one statement; its result.
  int32_t Run(std::vector<int32_t> words) {
    int32_t result = 1;
    const auto* s = reinterpret_cast<const FlowStatement*>(words.data());
    const FlowStatement* next = RunFlowStatement(&m(), s, &result);
    EXPECT_EQ(next, NextFlowStatement(s));
    return result;
  }
  FlowSlotState& slot() { return m().slots[4]; }
};

TEST_F(FlowStatementTest, TimersVariablesAndFlagsOfTheCurrentSlot) {
  slot().hours[5] = 9;
  EXPECT_EQ(Run({0, 5, 0}), 0);
  EXPECT_TRUE(slot().TimerRunning(5));
  Run({0, 5, 2});
  EXPECT_EQ(slot().hours[5], 0);
  EXPECT_TRUE(slot().TimerRunning(5)) << "a reset counter keeps running";
  Run({0, 5, 1});
  EXPECT_FALSE(slot().TimerRunning(5));
  Run({0, 64, 0});  // outside the timers: ignored

  Run({10, 2, 7, 0});
  Run({10, 2, -10, 1});
  EXPECT_EQ(slot().vars[2], 0) << "a negative sum stores 0";
  Run({10, 2, 3, 1});
  EXPECT_EQ(slot().vars[2], 3);
  Run({10, 2, 9, 5});
  EXPECT_EQ(slot().vars[2], 3) << "another mode does nothing";

  Run({30, 37, 1});
  EXPECT_EQ(EventManager::TestFlag(5), 1);
  Run({31, 33, 1});
  EXPECT_EQ(slot().slotFlags, 2u);

  Run({105, 3, 0x12345, 0});
  EXPECT_EQ(m().globalVars[3], 0x2345);
  Run({105, 3, 0xFFFF, 1});
  EXPECT_EQ(m().globalVars[3], 0x2344) << "16-bit wrap";
  Run({105, 16, 5, 0});
  Run({105, -1, 5, 0});
  for (int16_t v : m().globalVars) EXPECT_TRUE(v == 0 || v == 0x2344);
}

TEST_F(FlowStatementTest, ReenlistingIsCheckedAndBounded) {
  Run({40, 1});
  Run({40, 2});    // not an event of the file
  Run({40, -1});
  Run({40, 600});
  EXPECT_EQ(slot().reenlistCount, 1);
  for (int32_t i = 0; i < 40; ++i) Run({40, 0});
  EXPECT_EQ(slot().reenlistCount, FlowSlotState::kReenlistCapacity);
}

TEST_F(FlowStatementTest, UnknownOpcodesKeepTheResultAndStay) {
  const std::vector<int32_t> words = {4242, 1, 2};
  int32_t result = 1;
  const auto* s = reinterpret_cast<const FlowStatement*>(words.data());
  EXPECT_EQ(RunFlowStatement(&m(), s, &result), s);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Run({2000, 1, 2, 3, 4}), 0) << "a statement that only occupies its size";
}

TEST_F(FlowStatementTest, TheGameMonthMovesTheClockCounters) {
  data().current_date = GameDate(1560, 3, 17, 5);
  data().dayCount = 100;
  data().tenDayCount = 10;
  data().months_elapsed = 3;
  Run({1880, 1399, 5});
  EXPECT_EQ(data().current_date.year, 1560) << "year 1399 does nothing";
  Run({1880, 1561, 1});
  EXPECT_EQ(data().current_date.year, 1561);
  EXPECT_EQ(data().current_date.month, 1);
  EXPECT_EQ(data().current_date.day, 1);
  EXPECT_EQ(data().current_date.hour, 5);
  const int32_t c = 360 - 60 - 16;  // 1560-3-17 to 1561-1-1
  EXPECT_EQ(data().dayCount, 100 + c);
  EXPECT_EQ(data().tenDayCount, 10 + c / 10);
  EXPECT_EQ(data().months_elapsed, 3 + c / 30);
}

// A statement's operands end with its size: what follows (the next
// statement, or the end of the file) is not one of them.
TEST(FlowStatementOperands, EndWithTheStatementsSize) {
  const std::vector<int32_t> words = {1130, 5, 7, 99, 98};  // 1130 has two operands
  const auto* s = reinterpret_cast<const FlowStatement*>(words.data());
  EXPECT_EQ(s->Operand(1), 5);
  EXPECT_EQ(s->Operand(2), 7);
  EXPECT_EQ(s->Operand(3), 0);
  EXPECT_EQ(s->Operand(4), 0);
  const std::vector<int32_t> bare = {840, 3};  // 840 has none
  EXPECT_EQ(reinterpret_cast<const FlowStatement*>(bare.data())->Operand(1), 0);
}

TEST_F(FlowStatementTest, CastleSoldiersStayWithinTheirBounds) {
  bushou* lord = MakeValidOfficer(world(), 0);
  castle* c = MakeCastle(world(), 0, MakeCorps(world(), MakeClan(world(), lord), lord));
  ASSERT_TRUE(IsValidCastle(c));
  c->soldiers = 100;
  EXPECT_EQ(Run({1130, 0, -500}), 1);
  EXPECT_EQ(c->soldiers, 0u);
  Run({1130, 0, 900000});
  EXPECT_EQ(c->soldiers, 500000u);
  EXPECT_EQ(Run({1130, 1, 10}), 0) << "castle 1 is not valid";
}

// The statements set a castle's soldiers through its setter, so its
// districts take their share of the change.
TEST_F(FlowStatementTest, CastleSoldierStatementsSpreadOverTheDistricts) {
  bushou* lord = MakeValidOfficer(world(), 0);
  castle* c = MakeCorpsCastle(world(), 0, MakeCorps(world(), MakeClan(world(), lord), lord));
  province* d = MakeDistrict(world(), 40, c);
  c->controlled_provinces.push_back(d);
  c->soldiers = 100;
  d->soldiers = 100;
  Run({1130, 0, 300});
  EXPECT_EQ(c->soldiers, 400u);
  EXPECT_EQ(d->soldiers, 400);
  Run({1130, 0, -1000});
  EXPECT_EQ(c->soldiers, 0u);
  EXPECT_EQ(d->soldiers, 0);
  // Lowered to a share (0 %) of its troops.
  c->soldiers = 50;
  d->soldiers = 50;
  Run({1140, 0, 0, 0});
  EXPECT_EQ(c->soldiers, 0u);
  EXPECT_EQ(d->soldiers, 0);
}

TEST_F(FlowStatementTest, ASceneStatementNamesItsRecordMarksItOccurredAndShowsIt) {
  kind32* record = world().GetKind32(2);
  record->id = 150;
  record->value_g = 0;
  record->flags = 0;
  EXPECT_EQ(Run({120, 150}), 0);
  EXPECT_TRUE(record->HasOccurred());
  ASSERT_EQ(TalkRequests().size(), 1u);
  EXPECT_EQ(TalkRequests()[0].kind, TalkRequest::kScene);
  EXPECT_EQ(TalkRequests()[0].value, 150);
  EXPECT_EQ(m().notices.size(), 1u);
  // A record of kind 2 only goes to the notices.
  record->flags = 2 << 3;
  ClearTalkRequests();
  Run({120, 150});
  EXPECT_TRUE(TalkRequests().empty());
  EXPECT_EQ(m().notices.size(), 2u);
}

// ---- Saves ----

std::vector<uint8_t> WriteProgress(EventManager& m, int32_t version, bool fixedData) {
  std::vector<uint8_t> buffer(64 * 1024);
  SaveArchive archive(version);
  EXPECT_TRUE(archive.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, fixedData));
  EXPECT_TRUE(m.Serialize(archive));
  const uint32_t size = archive.GetSize();
  archive.Close();
  buffer.resize(size);
  return buffer;
}

void ReadProgress(EventManager& m, std::vector<uint8_t> bytes, int32_t version, bool fixedData) {
  SaveArchive archive(version);
  ASSERT_TRUE(archive.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveRead, fixedData));
  EXPECT_TRUE(m.Serialize(archive));
  archive.Close();
}

TEST_F(FlowStatementTest, ProgressRoundTripsThroughTheSaveArchiveInItsLayout) {
  for (int32_t s = 0; s < kFlowSlots; ++s) {
    FlowSlotState& slot = m().slots[s];
    slot.hours[63] = 1000 + s;
    slot.runningTimers[1] = 0x80000000u | static_cast<uint32_t>(s);
    slot.vars[31] = -s;
    slot.slotFlags = 0xABC0u + static_cast<uint32_t>(s);
    slot.SetFired(511, true);
    slot.SetFired(s, true);
  }
  m().progressFlags = 0x1234;
  m().globalVars[15] = -7;
  const std::vector<uint8_t> bytes = WriteProgress(m(), kSaveVersion, false);
  ASSERT_EQ(bytes.size(), 32u * 460u + 4u + 32u);
  // Slot 1's record: its last timer at 252, the running mask at 256, the
  // last variable at 388, the slot flags at 392, fired word 0 at 396 and
  // word 15 at 456.
  auto at = [&](size_t offset) {
    int32_t v;
    std::memcpy(&v, bytes.data() + 460 + offset, 4);
    return v;
  };
  EXPECT_EQ(at(252), 1001);
  EXPECT_EQ(static_cast<uint32_t>(at(260)), 0x80000001u);
  EXPECT_EQ(at(388), -1);
  EXPECT_EQ(static_cast<uint32_t>(at(392)), 0xABC1u);
  EXPECT_EQ(at(396), 2);
  EXPECT_EQ(static_cast<uint32_t>(at(456)), 0x80000000u);

  FreeFlowFiles(&m());
  m().InitState();
  ReadProgress(m(), bytes, kSaveVersion, false);
  EXPECT_EQ(m().slots[31].hours[63], 1031);
  EXPECT_EQ(FlowSlotState::IsFired(&m().slots[7], 511), 1);
  EXPECT_EQ(m().slots[7].vars[31], -7);
  EXPECT_EQ(m().progressFlags, 0x1234u);
  EXPECT_EQ(m().globalVars[15], -7);
}

TEST_F(FlowStatementTest, OldSavesCarryHalfTheFiredFlagsAndStartDataNoFlags) {
  m().slots[0].SetFired(300, true);
  m().slots[0].SetFired(3, true);
  m().progressFlags = 9;
  const std::vector<uint8_t> old = WriteProgress(m(), save_version::kEventFiredFlags512 - 1, false);
  EXPECT_EQ(old.size(), 32u * 428u + 36u);
  m().slots[0].SetFired(400, true);  // the reset clears what the save does not hold
  ReadProgress(m(), old, save_version::kEventFiredFlags512 - 1, false);
  EXPECT_EQ(FlowSlotState::IsFired(&m().slots[0], 3), 1);
  EXPECT_EQ(FlowSlotState::IsFired(&m().slots[0], 300), 0);
  EXPECT_EQ(FlowSlotState::IsFired(&m().slots[0], 400), 0);

  const std::vector<uint8_t> start = WriteProgress(m(), kSaveVersion, true);
  EXPECT_EQ(start.size(), 32u * 460u);
  m().progressFlags = 5;
  ReadProgress(m(), start, kSaveVersion, true);
  EXPECT_EQ(m().progressFlags, 0u) << "start data keeps the reset's flags";
}

TEST_F(FlowStatementTest, AShortArchiveCountsAnError) {
  std::vector<uint8_t> bytes = WriteProgress(m(), kSaveVersion, false);
  bytes.resize(1000);
  SaveArchive archive(kSaveVersion);
  ASSERT_TRUE(archive.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveRead, false));
  EXPECT_FALSE(m().Serialize(archive));
  archive.Close();
}

}  // namespace

namespace {

// Counts the modal frames the game thread runs while it waits.
class FrameCounter : public EventHostLink {
 public:
  void ModalFrame() override { ++frames; }
  int32_t frames = 0;
};

TEST_F(FlowStatementTest, TheNewClanJobRunsOnItsThreadAndTheWaitEnds) {
  FrameCounter host;
  SetEventHostLink(&host);
  EXPECT_TRUE(RunNewClanJob(MakeValidOfficer(world(), 3), world().GetCastle(0), -1));
  EXPECT_FALSE(data().IsClanFounding()) << "the founding flag is cleared after the job";
  SetEventHostLink(nullptr);
}

// Notes the name of the thread the founding runs on when it asks the AI
// to recheck its proposals.
class ThreadNameProbe : public WorldAiLink {
 public:
  void RecheckPendingProposals() override { name = win::GetCurrentThreadName(); }
  std::string name = "(not asked)";
};

// The clan founded on the job's thread "MakeShiseiryoku" is the one founded
// on the calling thread from the same world.
TEST_F(FlowStatementTest, TheNewClanIsTheSameOnTheJobsThread) {
  auto found = [this](bool onThread) {
    world().ResetWorld(0);
    gundan* main = nullptr;
    daimyou* old = MakeLedClan(world(), 100, &main);
    MakeOwnedCastle(world(), 3, main);
    bushou* leader = MakeRetainer(world(), 101, nullptr);
    gundan* second = MakeCorps(world(), old, leader);
    castle* home = MakeOwnedCastle(world(), 4, second);
    if (onThread) {
      FrameCounter host;
      SetEventHostLink(&host);
      ThreadNameProbe probe;
      WorldAiLink* saved = &WorldAi();
      SetWorldAiLink(&probe);
      EXPECT_TRUE(RunNewClanJob(leader, home, -1));
      SetWorldAiLink(saved);
      SetEventHostLink(nullptr);
      EXPECT_EQ(probe.name, "MakeShiseiryoku");
    } else {
      FoundNewClan(leader, home, -1, 1);
    }
    const daimyou* founded = second->clan;
    return std::vector<int32_t>{founded != nullptr ? founded->GetIndex() : -1, IndexOf(home->GetOwnerClan()),
                                static_cast<int32_t>(old->corps_list.size())};
  };
  const std::vector<int32_t> direct = found(false);
  EXPECT_NE(direct[0], -1);
  EXPECT_EQ(found(true), direct);
}

// Marriage alliances between clans, emptied again after each test.
class FlowMarriageTest : public FlowStatementTest {
 protected:
  void TearDown() override {
    for (gaikou_relation* r : world().relation_table) r->Reset();
    world().relationList.clear();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
    FlowStatementTest::TearDown();
  }
  // a and b allied by the marriage of x (a's side) and y (b's side).
  gaikou_relation* Marry(daimyou* a, bushou* x, daimyou* b, bushou* y) {
    gaikou_relation* r = FindOrCreateRelation(a, b);
    r->state = 1;
    r->sides[r->GetSideOf(a)].marriage_officer = x;
    r->sides[r->GetSideOf(b)].marriage_officer = y;
    x->spouse = y;
    y->spouse = x;
    RebuildDiplomacyMatrix();
    ClanWarCache::Reset();
    return r;
  }
  static bushou* Bride(bushou* officer) {
    officer->flags |= 2u;
    officer->status = 6;
    return officer;
  }
};

// Statement 871 (a divorce) ends only the alliances the divorced officer
// himself sealed; other marriage alliances of his clan stand.
TEST_F(FlowMarriageTest, ADivorceEndsOnlyTheAlliancesItsOfficerSealed) {
  gundan* corps[3] = {};
  daimyou* clans[3] = {};
  for (int32_t i = 0; i < 3; ++i) {
    clans[i] = MakeLedClan(world(), 10 + i, &corps[i]);
    clans[i]->home_castle = MakeOwnedCastle(world(), i, corps[i]);
  }
  bushou* husband = MakeRetainer(world(), 20, corps[0]);
  bushou* brother = MakeRetainer(world(), 21, corps[0]);
  gaikou_relation* own = Marry(clans[1], Bride(MakeRetainer(world(), 22, corps[0])), clans[0], husband);
  gaikou_relation* other = Marry(clans[0], brother, clans[2], Bride(MakeRetainer(world(), 23, corps[0])));
  ASSERT_TRUE(AreMarriageAllied(clans[0], clans[1]));
  ASSERT_TRUE(AreMarriageAllied(clans[0], clans[2]));

  EXPECT_EQ(Run({871, husband->GetIndex(), 0}), 1);
  EXPECT_FALSE(AreMarriageAllied(clans[0], clans[1]));
  EXPECT_EQ(own->state, 1) << "a plain alliance remains";
  EXPECT_EQ(own->sides[0].marriage_officer, nullptr);
  EXPECT_TRUE(AreMarriageAllied(clans[0], clans[2]));
  EXPECT_EQ(other->sides[0].marriage_officer, brother);
  // Without a spouse there is nothing to dissolve.
  EXPECT_EQ(Run({871, husband->GetIndex(), 0}), 0);
}

// A clan that splits keeps the marriage alliances whose bond officers
// stay in place; one whose officer leaves with the new clan ends.
TEST_F(FlowMarriageTest, ASplitEndsTheMarriageAlliancesItsOfficersLeave) {
  gundan* main = nullptr;
  daimyou* old = MakeLedClan(world(), 100, &main);
  MakeOwnedCastle(world(), 3, main);
  gundan* corpsB = nullptr;
  gundan* corpsC = nullptr;
  daimyou* b = MakeLedClan(world(), 110, &corpsB);
  daimyou* c = MakeLedClan(world(), 120, &corpsC);
  bushou* leader = MakeRetainer(world(), 101, nullptr);
  gundan* second = MakeCorps(world(), old, leader);
  castle* home = MakeOwnedCastle(world(), 4, second);
  PlaceOfficer(leader, home);
  Marry(old, leader, b, Bride(MakeRetainer(world(), 111, corpsB)));
  Marry(old, MakeRetainer(world(), 102, main), c, Bride(MakeRetainer(world(), 121, corpsC)));
  FoundNewClan(leader, home, -1, 1);
  ASSERT_NE(second->clan, old);
  EXPECT_FALSE(AreMarriageAllied(old, b)) << "its bond officer leads the new clan";
  EXPECT_TRUE(AreMarriageAllied(old, c));
}

}  // namespace
