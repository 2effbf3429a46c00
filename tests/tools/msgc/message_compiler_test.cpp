// Messages compiled by tools/msgc and read back through the game's readers.

#include "tools/msgc/message_compiler.h"

#include <gtest/gtest.h>

#include "game/system/message_tables.h"
#include "tests/game/system/message_script_fixture.h"

namespace script_test {
namespace {

class CompilerTest : public ScriptTest {
 protected:
  // Compiles the messages by number and loads them.
  void Compile(const std::map<uint32_t, std::string>& sources) {
    std::map<uint32_t, Bytes> programs;
    for (const auto& [number, text] : sources) {
      std::string error;
      ASSERT_TRUE(msgc::CompileMessageUtf8(text, &programs[number], &error)) << text << ": " << error;
      ASSERT_GE(programs[number].size(), 3u);
      EXPECT_EQ(Bytes(programs[number].end() - 3, programs[number].end()), Bytes({5, 5, 5}));
    }
    Load(programs);
  }
  std::u16string RunText(const std::string& source) {
    Compile({{0, source}});
    return expander_->Run(0);
  }
};

TEST_F(CompilerTest, MessagesPrintWhatTheySay) {
  struct Case {
    const char* source;
    std::vector<int32_t> numbers;
    std::u16string text;
  };
  const Case cases[] = {
      {"Hello, 世界", {}, u"Hello, 世界"},
      {"{{x}}", {}, u"{x}"},
      {"{num0} koku", {5}, u"5 koku"},
      {"{num0.4}/{num1.4}", {-3, 0}, u"-3/+0"},
      {"{if num0 > 100}rich{end}poor", {150}, u"rich"},
      {"{if num0 > 100}rich{end}poor", {50}, u"poor"},
      {"{if num0 >= 1 && num1 < 5 || num2}y{end}n", {0, 0, 1}, u"y"},
      {"{if num0 >= 1 && num1 < 5 || num2}y{end}n", {1, 9, 0}, u"n"},
      {"{if num0 == 0 - 1}none{end}some", {-1}, u"none"},
      {"{select num0}a{or}b{or}c", {1}, u"b"},
      {"{select num0}a{or}b{or}c", {9}, u"c"},
      {"{if num1}{select num0}a{or}b{end}after", {0, 0}, u"after"},
      {"{if num1}{select num0}a{or}b{end}after", {1, 1}, u"b"},
      {"{if 0}{if 1}x{end}y{end}z", {}, u"z"},
      {"{set num9 = num0 * 3 + 1}{num9}", {2}, u"7"},
      {"{colour B}x{/colour}{esc V}", {}, u"\x1b" u"CBx\x1b" u"CZ\x1bV"},
      {"{random(1)}{percent(100)}{fn.4(1, 2)}", {}, u"010"},
      {"{if 0}匁%2{end}ok", {}, u"ok"},  // text whose bytes look like code when skipped
      {"{if 0}a\u0505\u0505x{end}ok", {}, u"ok"},
      {"匁%2", {}, u"匁%2"},
      {"\u0505\u0505", {}, u"\u0505\u0505"},
      {"\u25531", {}, u"\u25531"},
      {"\u0707\u0102", {}, u"\u0707\u0102"},
      {"C{if 0}C{end}J", {}, u"CJ"},
  };
  for (const Case& c : cases) {
    expander_->Reset();
    for (size_t i = 0; i < c.numbers.size(); ++i) expander_->SetNumber(c.numbers[i], static_cast<int32_t>(i));
    EXPECT_EQ(RunText(c.source), c.text) << c.source;
  }
}

TEST_F(CompilerTest, TextsArgumentsCallsAndReturns) {
  Compile({{0, "<{call 10001}>"},
           {10001, "{if num0}yes{end}no"},
           {2, "{return num0 + 2}"},
           {3, "{set str2 = str0}{str2}/{str0.3}"},
           {4, "{jump 10001}never"}});
  expander_->SetNumber(1, 0);
  expander_->SetString(u"text", 0);
  EXPECT_EQ(std::u16string(expander_->Run(0)), u"<yes>");
  EXPECT_EQ(expander_->Evaluate(2), 3);
  EXPECT_EQ(std::u16string(expander_->Run(3)), u"text/");  // field 3 prints nothing
  expander_->SetNumber(0, 0);
  EXPECT_EQ(std::u16string(expander_->Run(0)), u"<no>");
  EXPECT_EQ(std::u16string(expander_->Run(4)), u"no");
  EXPECT_EQ(std::u16string(expander_->Run(1)), u"");  // no message there
}

TEST_F(CompilerTest, MalformedMessagesAreRefused) {
  const char* sources[] = {
      "{",     "}",          "{if 1}x",        "{end}",          "{or}",          "{num0 + 1}",  "{5}",
      "{fn.4(officer0, 5)}", "{unknown0}",     "{call 2000000}", "{set officer0.3 = 1}",
      "{percent(1, 2)}",     "{num0.#7}",      "{if num0 >}",    "{set bunit0 = 1}", "{fn.!(1)}",  "{num0 num1}",
      "{colour}",            "{officer0.}",    "{if num0 == -1}x{end}",
  };
  for (const char* source : sources) {
    Bytes out;
    std::string error;
    EXPECT_FALSE(msgc::CompileMessageUtf8(source, &out, &error)) << source;
    EXPECT_FALSE(error.empty()) << source;
  }
}

TEST_F(CompilerTest, SourceFilesBecomeMessageFiles) {
  const std::string game = R"({"file": "msggame", "messages": [
      {"id": 150425, "text": "{num0} koku"}, {"id": 3, "text": "three"}]})";
  Bytes file;
  std::string error;
  ASSERT_TRUE(msgc::CompileSource(game, &file, &error)) << error;
  const std::string path = test_support::GameHome() + "/compiled_msggame.bin";
  ASSERT_TRUE(test_support::WriteFile(path, file));
  ASSERT_TRUE(expander_->LoadFile(path.c_str()));
  expander_->SetNumber(12, 0);
  EXPECT_EQ(std::u16string(expander_->Run(150425)), u"12 koku");
  EXPECT_EQ(std::u16string(expander_->Run(3)), u"three");

  const std::string events = R"({"file": "ev_strdata", "compress": false, "messages": [
      {"id": 29061, "text": "first"}, {"id": 29070, "text": "tenth"}]})";
  ASSERT_TRUE(msgc::CompileSource(events, &file, &error)) << error;
  const std::string folder = test_support::GameHome() + "/events";
  ASSERT_TRUE(test_support::WriteFile(folder + "/MSG/JP/ev_strdata.bin", file));
  testing_messages::SetBaseFolder(folder + "/");
  LoadEvStrData();
  EXPECT_EQ(std::u16string(GetEvStrDataText(29061)), u"first");
  EXPECT_EQ(std::u16string(GetEvStrDataText(29070)), u"tenth");
  EXPECT_EQ(std::u16string(GetEvStrDataText(29065)), u"");
  ReleaseEvStrData();
  testing_messages::SetBaseFolder("");

  const char* bad[] = {
      "[]",
      R"({"file": "other", "messages": []})",
      R"({"file": "strdata", "messages": [{"id": 24959, "text": "gap"}]})",
      R"({"file": "ev_strdata", "messages": [{"id": 1, "text": "x"}]})",
      R"({"file": "msggame", "messages": [{"id": 2000000, "text": "x"}]})",
      R"({"file": "msggame", "messages": [{"id": 5, "text": "x"}, {"id": 5, "text": "y"}]})",
      R"({"file": "msggame", "messages": [{"id": 5, "text": "{"}]})",
      R"({"file": "msggame", "messages": [{"id": -5, "text": "x"}]})",
  };
  for (const char* source : bad) {
    EXPECT_FALSE(msgc::CompileSource(source, &file, &error)) << source;
  }
}

TEST_F(CompilerTest, SourcesOfOneFileMerge) {
  std::string merged;
  std::string error;
  ASSERT_TRUE(msgc::MergeSources({R"({"file": "msggame", "compress": false, "messages": [{"id": 1, "text": "a"}]})",
                                  R"({"file": "msggame", "messages": [{"id": 2, "text": "b{num0}"}]})"},
                                 &merged, &error))
      << error;
  Bytes file;
  ASSERT_TRUE(msgc::CompileSource(merged, &file, &error)) << error;
  const std::string path = test_support::GameHome() + "/merged_msggame.bin";
  ASSERT_TRUE(test_support::WriteFile(path, file));
  ASSERT_TRUE(expander_->LoadFile(path.c_str()));
  expander_->SetNumber(4, 0);
  EXPECT_EQ(std::u16string(expander_->Run(1)), u"a");
  EXPECT_EQ(std::u16string(expander_->Run(2)), u"b4");
  // Sources of two files, a source that is not one, none at all; an id in
  // two sources is refused by the compiler.
  EXPECT_FALSE(msgc::MergeSources({R"({"file": "msggame", "messages": []})", R"({"file": "strdata", "messages": []})"},
                                  &merged, &error));
  EXPECT_FALSE(msgc::MergeSources({R"({"file": "msggame", "messages": []})", "[]"}, &merged, &error));
  EXPECT_FALSE(msgc::MergeSources({}, &merged, &error));
  ASSERT_TRUE(msgc::MergeSources({R"({"file": "msggame", "messages": [{"id": 1, "text": "a"}]})",
                                  R"({"file": "msggame", "messages": [{"id": 1, "text": "b"}]})"},
                                 &merged, &error));
  EXPECT_FALSE(msgc::CompileSource(merged, &file, &error));
}

}  // namespace
}  // namespace script_test
