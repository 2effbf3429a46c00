#pragma once
// Compiled messages for tests: msggame.bin from texts in the message
// compiler's notation, loaded into the game's shared message composer as
// the game loads it.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "game/system/msg_tag_expander.h"
#include "tests/support/game_home.h"
#include "tools/msgc/message_compiler.h"

namespace test_support {

// Compiles {"file": "msggame", "messages": [...]} from the messages by id
// into a file of the program's home named after name and loads it;
// UnloadCompiledMessages lets it go.
inline void LoadCompiledMessages(const std::string& name, const std::map<uint32_t, std::string>& messages) {
  std::string source = R"({"file": "msggame", "messages": [)";
  bool first = true;
  for (const auto& [id, text] : messages) {
    if (!first) source += ",";
    first = false;
    std::string escaped;
    for (char c : text) {
      if (c == '"' || c == '\\') escaped += '\\';
      escaped += c;
    }
    source += R"({"id": )" + std::to_string(id) + R"(, "text": ")" + escaped + R"("})";
  }
  source += "]}";
  msgc::Bytes compiled;
  std::string error;
  ASSERT_TRUE(msgc::CompileSource(source, &compiled, &error)) << error;
  const std::string path = GameHome() + "/" + name + "_msggame.bin";
  ASSERT_TRUE(WriteFile(path, compiled));
  ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(path.c_str()));
}

inline void UnloadCompiledMessages() { MsgTagExpander::GetInstance().AttachImage(nullptr, 0); }

}  // namespace test_support
