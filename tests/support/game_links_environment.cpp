// Every test program of the game runs with the layers' links handed down,
// as the game's application does first thing at start-up.

#include <gtest/gtest.h>

#include "game/app/game_links.h"

namespace {

class GameLinksEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InstallGameLinks(); }
};

::testing::Environment* const g_links = ::testing::AddGlobalTestEnvironment(new GameLinksEnvironment);

}  // namespace
