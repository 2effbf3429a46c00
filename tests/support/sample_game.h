#pragma once
// A new game on the build's sample world with the game folder's script
// parameters loaded, as the game loads them.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/sample_world.h"
#include "tests/support/script_params.h"

class SampleGameFixture : public SampleWorldFixture {
 protected:
  void SetUp() override {
    SampleWorldFixture::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(GetScriptParamSystem()->Init(kScriptParamCount, 4096, &heap_.pool()));
    GetScriptParamSystem()->LoadScriptParamsFrom(std::string(ZORA26_SAMPLE_FOLDER) + "/");
    ASSERT_EQ(TestWorld().NewGame(1), 1);
  }
  void TearDown() override {
    GetScriptParamSystem()->Init(0, 0, nullptr);
    SampleWorldFixture::TearDown();
  }

  sp_test::Heap heap_{8u << 20};
};
