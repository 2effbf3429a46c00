#pragma once
// The world the officer, clan and castle tests build on: an empty world
// with its builders (WorldTest), the date set, the status ranks a test sets
// put back afterwards, and a script-parameter system of the test's own
// whose parameters a test sets to constants or expressions.

#include <initializer_list>
#include <string>
#include <vector>

#include "game/ai/script_param/script_param_system.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/play_data.h"
#include "tests/support/script_params.h"
#include "tests/support/test_world.h"
#include "tools/paramc/param_compiler.h"

class OfficerWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(GetScriptParamSystem()->Init(kScriptParamCount, 256, &heap_.pool()));
    play().current_date = GameDate(1570, 1, 1, 0);
    for (int32_t r = 0; r < 8; ++r) {
      const mibun* rank = world().GetMibun(r);
      savedRanks_[r] = {rank->id, rank->merit_threshold, rank->max_fiefs, rank->flags};
    }
  }
  void TearDown() override {
    GetScriptParamSystem()->Init(0, 0, nullptr);
    for (int32_t r = 0; r < 8; ++r) {
      mibun* rank = world().GetMibun(r);
      rank->id = savedRanks_[r].id;
      rank->merit_threshold = savedRanks_[r].merit_threshold;
      rank->max_fiefs = savedRanks_[r].max_fiefs;
      rank->flags = savedRanks_[r].flags;
    }
    play().player = nullptr;
    WorldTest::TearDown();
  }

  // Parameter n answers the value / the expression's tokens.
  void Param(int32_t n, int32_t value) { sp_test::SetTokens(*GetScriptParamSystem(), n, {value}); }
  void ParamTokens(int32_t n, const std::vector<int32_t>& tokens) {
    sp_test::SetTokens(*GetScriptParamSystem(), n, tokens);
  }
  // Parameter n answers the expression (the sample world's syntax).
  void Expr(int32_t n, const char* text) {
    paramc::Tokens tokens;
    std::string error;
    ASSERT_TRUE(paramc::CompileExpression(text, &tokens, &error)) << text << ": " << error;
    ParamTokens(n, tokens);
  }

  // Status ranks 1-7 reached at the given merits (a 0 ends the scale).
  void Ranks(std::initializer_list<int32_t> thresholds, std::initializer_list<int32_t> fiefs = {}) {
    int32_t r = 0;
    for (int32_t t : thresholds) {
      mibun* rank = world().GetMibun(r);
      rank->id = static_cast<int16_t>(r);
      rank->merit_threshold = t;
      ++r;
    }
    r = 0;
    for (int32_t f : fiefs) world().GetMibun(r++)->max_fiefs = static_cast<uint16_t>(f);
  }

 private:
  sp_test::Heap heap_{1u << 20};
  struct SavedRank {
    int16_t id;
    int32_t merit_threshold;
    uint16_t max_fiefs;
    uint8_t flags;
  };
  SavedRank savedRanks_[8] = {};
};
