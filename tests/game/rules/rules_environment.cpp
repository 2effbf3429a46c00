#include "tests/game/rules/rules_fixture.h"

namespace {

::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new rules_test::RulesEnvironment);

}  // namespace
