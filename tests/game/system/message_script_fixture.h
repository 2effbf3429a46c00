#pragma once
// Hand-made byte programs for the message interpreter, and a fixture that
// packs them into a msggame file and loads it into an expander.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/system/message_codes.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/system_test_env.h"
#include "tools/msgc/message_compiler.h"
#include "tools/xltable/table_writer.h"

namespace script_test {

using Bytes = std::vector<uint8_t>;

// A byte program built piece by piece.
class Program {
 public:
  Program& Raw(std::initializer_list<uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }
  Program& Raw(const std::string& ascii) {
    bytes_.insert(bytes_.end(), ascii.begin(), ascii.end());
    return *this;
  }
  Program& Text(const std::u16string& text) {
    Raw({msgcode::kSwitch, msgcode::kSwitch, msgcode::kTextOn});
    for (char16_t u : text) Raw({static_cast<uint8_t>(u & 0xFF), static_cast<uint8_t>(u >> 8)});
    return Raw({msgcode::kSwitch, msgcode::kSwitch, msgcode::kTextOff});
  }
  Program& Token(uint8_t x) { return Raw({msgcode::kFlow, msgcode::kFlow, x}); }
  Program& If() { return Token(msgcode::kTokenIf); }
  Program& End() { return Token(msgcode::kTokenEnd); }
  Program& Literal(uint64_t n) { return Raw("%" + std::to_string(n)); }
  Program& Op(char op) { return Raw({msgcode::kOperator, static_cast<uint8_t>(op)}); }
  Program& Compare(char op) { return Raw({msgcode::kCompare, static_cast<uint8_t>(op)}); }
  Program& Join(char joiner) { return Raw({msgcode::kJoin, static_cast<uint8_t>(joiner)}); }
  Program& Ref(uint8_t code, uint8_t field) { return Raw({msgcode::kValue, code, field}); }
  Program& Function(uint8_t selector) { return Raw({msgcode::kValue, msgcode::kFunctionCode, selector}); }
  Program& Command(uint8_t letter) { return Raw({msgcode::kCommand, letter}); }
  Program& Id(uint32_t id) {
    for (int i = 0; i < 4; ++i) Raw({static_cast<uint8_t>(id >> (8 * i))});
    return *this;
  }
  Program& Call(uint32_t id) { return Command(msgcode::kCall).Id(id); }
  Program& Return() { return Command(msgcode::kReturn); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_test::SetLanguage(0);
    expander_ = std::make_unique<MsgTagExpander>();
    expander_->Reset();
  }

  // Packs the programs by message number and loads them.
  void Load(const std::map<uint32_t, Bytes>& messages) {
    std::vector<Bytes> segments;
    std::string error;
    ASSERT_TRUE(msgc::BuildSegments(messages, &segments, &error)) << error;
    LoadSegments(segments);
  }
  void LoadSegments(const std::vector<Bytes>& segments) {
    Bytes file;
    std::string error;
    ASSERT_TRUE(xltable::BuildOffsetTableFile(segments, false, &file, &error)) << error;
    static int serial = 0;
    const std::string path = test_support::GameHome() + "/msggame_" + std::to_string(++serial) + ".bin";
    ASSERT_TRUE(test_support::WriteFile(path, file));
    ASSERT_TRUE(expander_->LoadFile(path.c_str()));
  }
  // Loads one program as message 0 and runs it.
  std::u16string RunOne(const Program& p) {
    Load({{0, p.bytes()}});
    return expander_->Run(0);
  }
  int32_t EvaluateOne(const Program& p) {
    Load({{0, p.bytes()}});
    return expander_->Evaluate(0);
  }

  std::unique_ptr<MsgTagExpander> expander_;
};

}  // namespace script_test
