// Loading parameter files: records, the end marker, bad indices and damaged
// files, and the order of the fourteen files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/ai/script_param/script_param_fixture.h"
#include "tests/support/system_test_env.h"

namespace {

using sp_test::Op;
using sp_test::ScriptParamTest;

constexpr int32_t kEnd = kScriptParamEndMarker;
constexpr int32_t kTerm = kScriptParamTerminator;

std::vector<uint8_t> Bytes(const std::vector<int32_t>& words) {
  std::vector<uint8_t> out;
  for (int32_t w : words) {
    const auto u = static_cast<uint32_t>(w);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  return out;
}

class ScriptParamFileTest : public ScriptParamTest {
 protected:
  int32_t Parse(const std::vector<int32_t>& words) {
    const std::vector<uint8_t> bytes = Bytes(words);
    return system_.ParseScriptParamFile(bytes.data(), bytes.size());
  }
};

TEST_F(ScriptParamFileTest, RecordsAndTheEndMarker) {
  EXPECT_EQ(Parse({kEnd}), 1);
  EXPECT_EQ(system_.GetPool().UsedCount(), 0);
  EXPECT_EQ(system_.ParseScriptParamFile(nullptr, 0), 0);

  EXPECT_EQ(Parse({7, Op(1), 3, 4, kTerm, 3388, 9, kTerm, kEnd, 5, 6, kTerm}), 1);
  EXPECT_EQ(Eval(7), 7);
  EXPECT_EQ(Eval(3388), 9);
  EXPECT_EQ(Eval(5), 0);  // after the end marker: not read

  // Within a file the later record wins; an empty record keeps what was.
  EXPECT_EQ(Parse({8, 1, kTerm, 8, 2, kTerm, 7, kTerm, kEnd}), 1);
  EXPECT_EQ(Eval(8), 2);
  EXPECT_EQ(Eval(7), 7);
}

TEST_F(ScriptParamFileTest, ABadIndexStopsTheFileAndKeepsWhatCameBefore) {
  for (int32_t bad : {kScriptParamCount, -1, INT32_MIN}) {
    EXPECT_EQ(Parse({10, 11, kTerm, bad, 5, kTerm, 12, 13, kTerm, kEnd}), 0) << bad;
    EXPECT_EQ(Eval(10), 11);
    EXPECT_EQ(Eval(12), 0);
  }
}

TEST_F(ScriptParamFileTest, LongestRecord) {
  // 255 tokens: 127 sums of 128 ones.
  std::vector<int32_t> words = {30};
  for (int i = 0; i < 127; ++i) words.push_back(Op(1));
  for (int i = 0; i < 128; ++i) words.push_back(1);
  ASSERT_EQ(words.size(), 256u);
  words.push_back(kTerm);
  words.push_back(kEnd);
  EXPECT_EQ(Parse(words), 1);
  EXPECT_EQ(Eval(30), 128);
  EXPECT_EQ(system_.GetPool().UsedCount(), 255);

  // 256 tokens without a terminator: the file is damaged; nothing more of
  // it is taken and the parameter keeps its expression.
  std::vector<int32_t> longer = {31, 1, kTerm, 30};
  for (int i = 0; i < 255; ++i) longer.push_back(Op(24));
  longer.push_back(2);
  longer.push_back(kTerm);
  longer.push_back(32);
  longer.push_back(3);
  longer.push_back(kTerm);
  longer.push_back(kEnd);
  EXPECT_EQ(Parse(longer), 0);
  EXPECT_EQ(Eval(31), 1);
  EXPECT_EQ(Eval(30), 128);
  EXPECT_EQ(Eval(32), 0);
}

TEST_F(ScriptParamFileTest, DamagedRecordsAreRefusedAndStopTheFile) {
  struct Damaged {
    const char* what;
    std::vector<int32_t> words;
  };
  const std::vector<Damaged> cases = {
      {"operands not filled", {40, Op(1), 3, kTerm, 41, 1, kTerm, kEnd}},
      {"operator 31", {40, Op(31), kTerm, kEnd}},
      {"an operator past the table", {40, Op(1), 3, Op(40), kTerm, kEnd}},
      {"built-in 285", {40, kScriptParamBuiltinBit + 285, 0, kTerm, kEnd}},
      {"a token with bits 29 and 30", {40, 0x60000001, 3, 4, kTerm, kEnd}},
      {"data ending inside a record", {40, Op(1), 3}},
      {"data ending after a record", {40, 5, kTerm}},
  };
  for (const Damaged& d : cases) {
    Set(40, {99});
    EXPECT_EQ(Parse(d.words), 0) << d.what;
    if (std::string(d.what) != "data ending after a record") {
      EXPECT_EQ(Eval(40), 99) << d.what;
    }
    EXPECT_EQ(Eval(41), 0) << d.what;
  }
  // A word cut short at the end.
  std::vector<uint8_t> bytes = Bytes({42, 6, kTerm});
  bytes.push_back(0x7F);
  EXPECT_EQ(system_.ParseScriptParamFile(bytes.data(), bytes.size()), 0);
  EXPECT_EQ(Eval(42), 6);
}

TEST(ScriptParamFiles, ARecordThePoolCannotHoldIsRefused) {
  sp_test::Heap heap(1u << 20);
  ScriptParamSystem system;
  ASSERT_TRUE(system.Init(10, 4, &heap.pool()));
  const std::vector<uint8_t> fits = Bytes({1, Op(1), 1, 2, kTerm, 1, Op(2), 9, Op(24), 3, kTerm, kEnd});
  EXPECT_EQ(system.ParseScriptParamFile(fits.data(), fits.size()), 1);  // the old nodes are reused
  const std::vector<uint8_t> tooMany = Bytes({2, Op(24), 1, kTerm, kEnd});
  EXPECT_EQ(system.ParseScriptParamFile(tooMany.data(), tooMany.size()), 0);
  testing_script_params::ResetSlots();
  EXPECT_EQ(sp_test::EvaluateWith(system, 1), 6);
  EXPECT_EQ(sp_test::EvaluateWith(system, 2), 0);
}

// ---- The fourteen files ----

class ScriptParamLoadTest : public ScriptParamTest {
 protected:
  void SetUp() override {
    ScriptParamTest::SetUp();
    folder_ = test_support::GameHome() + "/game_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    ScriptParamTest::TearDown();
  }
  void Write(const std::string& topic, const std::vector<int32_t>& words) {
    ASSERT_TRUE(test_support::WriteFile(folder_ + "/PARAM/ScriptParam_" + topic + ".bin", Bytes(words)));
  }
  std::string folder_;
};

TEST_F(ScriptParamLoadTest, FilesLoadInTheirOrderAndTheLastRecordWins) {
  Write("05_season", {1, 105, kTerm, 2, 205, kTerm, 4, 405, kTerm, kEnd});
  Write("01_define", {1, 101, kTerm, 3, 301, kTerm, kEnd});
  Write("20_submit", {3, 320, kTerm, kEnd});
  Write("02_common", {4, 402, kTerm, 5, 502, kTerm, kEnd});
  Write("13_tutorial", {5, 513, kTerm, kEnd});
  // A damaged file keeps what it read before the damage.
  Write("09_battle", {6, 609, kTerm, kScriptParamCount, 7, kTerm, kEnd});
  system_.LoadScriptParamsFrom(folder_);
  EXPECT_EQ(Eval(1), 101);  // 01 is read after 05
  EXPECT_EQ(Eval(2), 205);
  EXPECT_EQ(Eval(3), 320);  // 20 is read after 01
  EXPECT_EQ(Eval(4), 405);  // 05 after 02
  EXPECT_EQ(Eval(5), 513);
  EXPECT_EQ(Eval(6), 609);
  EXPECT_EQ(Eval(7), 0);
}

TEST_F(ScriptParamLoadTest, MissingAndEmptyFilesAreSkipped) {
  system_.LoadScriptParamsFrom(folder_);  // no PARAM folder at all
  EXPECT_EQ(system_.GetPool().UsedCount(), 0);
  Write("03_initial", {});
  Write("04_base", {9, 7, kTerm, kEnd});
  system_.LoadScriptParamsFrom(folder_ + "/");
  EXPECT_EQ(Eval(9), 7);
}

// The sample world's sources are named after files the game reads: a
// parameter of each one answers once the folder is loaded.
TEST_F(ScriptParamLoadTest, EverySampleSourceIsAFileTheGameReads) {
  const std::string sample = ZORA26_SAMPLE_FOLDER;
  if (sample.empty()) GTEST_SKIP() << "no sample folder";
  system_.LoadScriptParamsFrom(sample + "/");
  EXPECT_EQ(Eval(155), 5);      // 03_initial: the loyalty band
  EXPECT_NE(Eval(608), 0);      // 03_initial: the alliance term
  EXPECT_NE(Eval(2116), 0);     // 03_initial: the loyalty of years of service
  EXPECT_NE(Eval(653), 0);      // 06_politics: the recent-relation days
  EXPECT_NE(Eval(152), 0);      // 04_base: the crop yield
  EXPECT_NE(Eval(958, {5}), 0); // 02_common: a castle's capped figure
}

}  // namespace
