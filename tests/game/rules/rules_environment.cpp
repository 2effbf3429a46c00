// The rules' tests read the texts of records and values: the test message
// tables are loaded for the whole program, before any test runs.

#include "tests/support/test_messages.h"

namespace {

::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test_support::MessagesEnvironment);

}  // namespace
