#pragma once
// What the strategy-rule tests share: the message tables of a test home
// (tests/support/test_messages.h) loaded for the whole program, and an
// empty world per test with the play data reset and the language set.

#include <gtest/gtest.h>

#include "game/data/records/play_data.h"
#include "tests/game/system/system_test_env.h"
#include "tests/support/test_messages.h"
#include "tests/support/test_world.h"

namespace rules_test {

using test_support::Msg;
using test_support::Str;
using test_support::U16;

// The test home first (before the world's arena), then the message files.
class RulesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    system_test::SetLanguage(0);
    test_support::LoadTestMessages();
    TestWorld();
  }
  void TearDown() override { test_support::ReleaseTestMessages(); }
};

// An empty world with the play data reset and the texts in Japanese.
using RulesTest = PlayWorldTest;

}  // namespace rules_test
