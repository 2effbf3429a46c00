// The parameter compiler: expressions to tokens, refusals, and files that
// load through the game's loader and evaluate.

#include "tools/paramc/param_compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ai/script_param/script_param_fixture.h"

namespace {

using sp_test::Bi;
using sp_test::Op;
using sp_test::ScriptParamTest;

paramc::Tokens Compile(const std::string& text) {
  paramc::Tokens tokens;
  std::string error;
  EXPECT_TRUE(paramc::CompileExpression(text, &tokens, &error)) << text << ": " << error;
  return tokens;
}

std::string Refusal(const std::string& text) {
  paramc::Tokens tokens;
  std::string error;
  EXPECT_FALSE(paramc::CompileExpression(text, &tokens, &error)) << text;
  return error;
}

TEST(ParamCompiler, ExpressionsToTokens) {
  EXPECT_EQ(Compile("3 + 4"), (paramc::Tokens{Op(1), 3, 4}));
  EXPECT_EQ(Compile("op(2, 3, 4)"), (paramc::Tokens{Op(2), 3, 4}));
  EXPECT_EQ(Compile("10 - 3 - 2"), (paramc::Tokens{Op(2), Op(2), 10, 3, 2}));
  EXPECT_EQ(Compile("1 + 2 * 3"), (paramc::Tokens{Op(1), 1, Op(3), 2, 3}));
  EXPECT_EQ(Compile("(1 + 2) * 3"), (paramc::Tokens{Op(3), Op(1), 1, 2, 3}));
  EXPECT_EQ(Compile("-7 / 2"), (paramc::Tokens{Op(4), -7, 2}));
  EXPECT_EQ(Compile("-arg(0)"), (paramc::Tokens{Op(2), 0, Bi(0), 0}));
  EXPECT_EQ(Compile("!is_null(1)"), (paramc::Tokens{Op(10), Bi(2), 1}));
  EXPECT_EQ(Compile("arg(0) >= 1 && arg(1) != 2"), (paramc::Tokens{Op(7), Op(15), Bi(0), 0, 1, Op(12), Bi(0), 1, 2}));
  EXPECT_EQ(Compile("arg(0) ? 1 : arg(1) ? 2 : 3"), (paramc::Tokens{Op(6), Bi(0), 0, 1, Op(6), Bi(0), 1, 2, 3}));
  EXPECT_EQ(Compile("if(1, 2, 3)"), (paramc::Tokens{Op(6), 1, 2, 3}));
  EXPECT_EQ(Compile("max(birth_year(1), builtin(59, 2))"), (paramc::Tokens{Op(17), Bi(59), 1, Bi(59), 2}));
  EXPECT_EQ(Compile("param(12) ^ 0x1F"), (paramc::Tokens{Op(9), Op(21), 12, 31}));
  EXPECT_EQ(Compile("int_min()"), (paramc::Tokens{Op(19)}));
  EXPECT_EQ(Compile("536870911"), (paramc::Tokens{0x1FFFFFFF}));
  EXPECT_EQ(Compile("-2147483648"), (paramc::Tokens{INT32_MIN}));
  EXPECT_EQ(Compile(" random_keyed( 100 , arg( 3 ) ) "), (paramc::Tokens{Op(23), 100, Bi(0), 3}));
  EXPECT_EQ(paramc::FindBuiltin("leadership"), 73);
  EXPECT_EQ(paramc::BuiltinName(264), "tribe_soldiers");
  EXPECT_EQ(paramc::FindBuiltin("no_such"), -1);
}

TEST(ParamCompiler, RefusesWhatTheLoaderRefuses) {
  EXPECT_NE(Refusal("536870912").find("2^29"), std::string::npos);
  EXPECT_NE(Refusal("0x20000000").find("2^29"), std::string::npos);
  EXPECT_NE(Refusal("-2147483649").find("-2147483648"), std::string::npos);
  EXPECT_NE(Refusal("op(20)").find("operator 20"), std::string::npos);
  EXPECT_NE(Refusal("op(31)").find("operator 31"), std::string::npos);
  EXPECT_NE(Refusal("op(6, 1, 2)").find("takes 3 operands"), std::string::npos);
  EXPECT_NE(Refusal("max(1)").find("takes 2 operands"), std::string::npos);
  EXPECT_NE(Refusal("builtin(285, 0)").find("0-284"), std::string::npos);
  EXPECT_NE(Refusal("frobnicate(1)").find("unknown function"), std::string::npos);
  EXPECT_NE(Refusal("1 +").find("too soon"), std::string::npos);
  EXPECT_NE(Refusal("(1 + 2").find("expected ')'"), std::string::npos);
  EXPECT_NE(Refusal("1 2").find("unexpected"), std::string::npos);
  EXPECT_NE(Refusal("12abc").find("malformed"), std::string::npos);
  EXPECT_NE(Refusal("1.5").find("malformed"), std::string::npos);
  // 255 tokens fit, 256 do not.
  std::string sum = "1";
  for (int i = 0; i < 127; ++i) sum += " + 1";
  EXPECT_EQ(Compile(sum).size(), 255u);
  EXPECT_NE(Refusal(sum + " - 0").find("at most 255"), std::string::npos);
}

TEST(ParamCompiler, SourceFiles) {
  paramc::Bytes bytes;
  std::string error;
  EXPECT_FALSE(paramc::CompileSource("[]", &bytes, &error));
  EXPECT_FALSE(paramc::CompileSource(R"({"params": [{"id": 1, "exp": "1"}]})", &bytes, &error));
  EXPECT_NE(error.find("unknown key"), std::string::npos);
  EXPECT_FALSE(paramc::CompileSource(R"({"params": [{"id": 3389, "expr": "1"}]})", &bytes, &error));
  EXPECT_NE(error.find("0 to 3388"), std::string::npos);
  EXPECT_FALSE(paramc::CompileSource(R"({"params": [{"id": 5, "expr": "1"}, {"id": 5, "expr": "2"}]})", &bytes,
                                     &error));
  EXPECT_NE(error.find("twice"), std::string::npos);
  EXPECT_FALSE(paramc::CompileSource(R"({"params": [{"id": 5, "expr": "1 +"}]})", &bytes, &error));
  EXPECT_NE(error.find("parameter 5"), std::string::npos);
  ASSERT_TRUE(paramc::CompileSource(R"({"comment": "c", "params": []})", &bytes, &error)) << error;
  EXPECT_EQ(bytes, (paramc::Bytes{0xFF, 0xFF, 0xFF, 0x7F}));
  // Token lists that did not come from an expression are checked too.
  EXPECT_FALSE(paramc::WriteParamFile({{1, {Op(1), 3}}}, &bytes, &error));
  EXPECT_FALSE(paramc::WriteParamFile({{1, {5, 6}}}, &bytes, &error));
  EXPECT_FALSE(paramc::WriteParamFile({{1, {}}}, &bytes, &error));
}

class CompiledParams : public ScriptParamTest {
 protected:
  void Load(const std::string& json) {
    paramc::Bytes bytes;
    std::string error;
    ASSERT_TRUE(paramc::CompileSource(json, &bytes, &error)) << error;
    EXPECT_EQ(system_.ParseScriptParamFile(bytes.data(), bytes.size()), 1);
  }
};

TEST_F(CompiledParams, CompiledFilesLoadAndEvaluate) {
  Load(R"json({
    "comment": "A few formulas of each kind.",
    "params": [
      {"id": 1, "expr": "3 + 4"},
      {"id": 2, "comment": "first minus second", "expr": "op(2, 3, 4)"},
      {"id": 3, "expr": "-7 / 2"},
      {"id": 4, "expr": "5 / 0 + 5 % 0 * 100"},
      {"id": 5, "expr": "arg(0) > 10 ? arg(1) * 2 : param(6)"},
      {"id": 6, "expr": "max(arg(1), 3) + is_null(2)"},
      {"id": 7, "expr": "round(arg(0) / 4) + floor(-1 / 2) + sqrt(81)"},
      {"id": 3388, "expr": "int_min()"}
    ]
  })json");
  EXPECT_EQ(Eval(1), 7);
  EXPECT_EQ(Eval(2), -1);
  EXPECT_EQ(Eval(3), -3);
  EXPECT_EQ(Eval(4), 1);
  EXPECT_EQ(Eval(5, {11, 21}), 42);
  EXPECT_EQ(Eval(5, {10, 21}), 22);
  EXPECT_EQ(Eval(5, {10, 1}), 4);
  EXPECT_EQ(Eval(7, {10}), 11);  // 3 - 1 + 9
  EXPECT_EQ(Eval(3388), INT32_MIN);
}

}  // namespace
