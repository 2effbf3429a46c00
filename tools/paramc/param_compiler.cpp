#include "tools/paramc/param_compiler.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "game/ai/script_param/script_param_node.h"
#include "game/ai/script_param/script_param_system.h"

namespace paramc {

namespace {

constexpr int32_t Op(int32_t k) { return kScriptParamOperatorBit + k; }
constexpr int32_t Builtin(int32_t k) { return kScriptParamBuiltinBit + k; }

struct NamedBuiltin {
  const char* name;
  int32_t number;
};

// One name for each distinct answer; numbers that repeat another's answer
// are reached with builtin(number, argument).
constexpr NamedBuiltin kBuiltinNames[] = {
    {"arg", 0},
    {"ref_id", 1},
    {"is_null", 2},
    {"unit_query9", 3},
    {"unit_query11", 4},
    {"not_unit_any", 5},
    {"unit_troops_any", 6},
    {"unit_route_flag", 8},
    {"unit_u2", 10},
    {"unit_index", 11},
    {"not_live_unit", 13},
    {"unit_state_bit3", 14},
    {"unit_state_bit1", 15},
    {"unit_route_flag_is1", 16},
    {"unit_route_flag_is2or3", 17},
    {"unit_route_flag_is5", 18},
    {"unit_linked_route_flag", 19},
    {"unit_route_has2", 20},
    {"unit_route_has5", 21},
    {"unit_route_has2or5", 22},
    {"world_value0", 24},
    {"world_value1", 25},
    {"world_value2", 26},
    {"world_value3", 27},
    {"castle_c1", 28},
    {"castle_durability", 29},
    {"castle_c2_count", 30},
    {"castle_c3", 31},
    {"castle_main_flag", 32},
    {"castle_total_troops", 33},
    {"castle_troops", 34},
    {"castle_officer_troops", 35},
    {"castle_one", 36},
    {"not_castle", 37},
    {"castle_besieged", 40},
    {"castle_index", 45},
    {"castle_c5", 53},
    {"castle_province", 54},
    {"castle_lord_leadership", 55},
    {"castle_lord_valor", 56},
    {"castle_lord_intelligence", 57},
    {"castle_lord_politics", 58},
    {"birth_year", 59},
    {"year2", 60},
    {"death_year", 61},
    {"service_year", 62},
    {"years_of_service", 63},
    {"officer_index", 64},
    {"base_leadership", 65},
    {"base_valor", 66},
    {"base_intelligence", 67},
    {"base_politics", 68},
    {"growth_leadership", 69},
    {"growth_valor", 70},
    {"growth_intelligence", 71},
    {"growth_politics", 72},
    {"leadership", 73},
    {"valor", 74},
    {"intelligence", 75},
    {"politics", 76},
    {"not_officer", 77},
    {"blood_group", 78},
    {"loyalty", 80},
    {"officer_ten", 81},
    {"age", 82},
    {"age_unchecked", 83},
    {"status", 84},
    {"health", 85},
    {"is_castle_lord", 88},
    {"is_clan_lord", 89},
    {"is_corps_leader", 90},
    {"in_player_command", 91},
    {"in_player_lord_corps", 92},
    {"is_retainer", 93},
    {"is_plain_retainer", 94},
    {"status_is0", 95},
    {"status_is1", 96},
    {"status_is3", 98},
    {"status_is6", 101},
    {"is_dead", 102},
    {"has_spouse", 103},
    {"is_retired", 104},
    {"is_female", 105},
    {"officer_flag_bit2", 106},
    {"officer_flag_bits24_25", 107},
    {"lord_relation", 108},
    {"officer_rank", 109},
    {"officer_flag_bit30", 110},
    {"officer_flag_bit14", 111},
    {"has_appeared", 114},
    {"voice_type", 115},
    {"ambition", 117},
    {"human", 118},
    {"post_leadership", 119},
    {"post_valor", 120},
    {"post_intelligence", 121},
    {"post_politics", 122},
    {"bu_side", 123},
    {"bu_state_bit22", 124},
    {"bu_state_bit2", 125},
    {"bu_state_bit3", 126},
    {"bu_state_bit6", 127},
    {"bu_state_bit7", 128},
    {"not_battle_unit", 129},
    {"bu_first_link", 131},
    {"bu_foreign_bit6", 132},
    {"bu_query25", 133},
    {"bu_active_or_bit30", 135},
    {"bu_table_row", 136},
    {"bu_table_chain", 137},
    {"bu_query44", 138},
    {"bu_b3", 139},
    {"bu_b4", 140},
    {"bu_strength_drop", 141},
    {"bu_officer_count", 142},
    {"bu_b6", 143},
    {"bu_b7", 144},
    {"bu_b8", 145},
    {"bu_b9", 146},
    {"bu_free_and_active", 147},
    {"bu_second_link", 150},
    {"bu_any_link", 151},
    {"bu_query20_is6", 152},
    {"point_g1", 153},
    {"point_g3", 154},
    {"point_group_owner_count", 155},
    {"point_occupant_decides", 156},
    {"bu_b11", 160},
    {"corps_index", 215},
    {"castle_has_lord", 220},
    {"unit_officer_leadership", 232},
    {"unit_officer_valor", 233},
    {"unit_officer_intelligence", 234},
    {"unit_officer_politics", 235},
    {"unit_troops", 237},
    {"castle_c6", 239},
    {"k12_leadership", 240},
    {"k12_valor", 241},
    {"k12_intelligence", 242},
    {"k12_politics", 243},
    {"k12_officer_index", 244},
    {"tribe_soldiers", 264},
    {"tribe_t2", 265},
    {"tribe_t3", 266},
    {"tribe_t4", 267},
    {"tribe_t5", 268},
    {"bu_b12", 271},
    {"bu_b13", 272},
    {"bu_b14", 273},
    {"bu_commander_leadership", 274},
    {"bu_commander_valor", 275},
    {"bu_commander_intelligence", 276},
    {"bu_commander_politics", 277},
    {"bu_b15", 278},
    {"bu_b16", 279},
};

// Functions written by name: their operator and operand count.
struct NamedOperator {
  const char* name;
  int32_t op;
};
constexpr NamedOperator kOperatorNames[] = {
    {"if", 6},     {"max", 17},  {"min", 18},          {"int_min", 19},      {"param", 21},
    {"random", 22}, {"random_keyed", 23}, {"abs", 24}, {"pow", 25},          {"floor", 26},
    {"ceil", 27},  {"round", 28}, {"sqrt", 29},        {"random_seeded", 30},
};

// ---- Expression trees ----

struct Node {
  int32_t token = 0;
  std::vector<std::unique_ptr<Node>> operands;
};
using NodePtr = std::unique_ptr<Node>;

NodePtr Make(int32_t token) {
  auto n = std::make_unique<Node>();
  n->token = token;
  return n;
}

NodePtr Make(int32_t token, NodePtr a) {
  NodePtr n = Make(token);
  n->operands.push_back(std::move(a));
  return n;
}

NodePtr Make(int32_t token, NodePtr a, NodePtr b) {
  NodePtr n = Make(token, std::move(a));
  n->operands.push_back(std::move(b));
  return n;
}

void Emit(const Node& n, Tokens* out) {
  out->push_back(n.token);
  for (const NodePtr& o : n.operands) Emit(*o, out);
}

// ---- Parser ----

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool Parse(NodePtr* out, std::string* error) {
    NodePtr n = Ternary();
    SkipSpace();
    if (error_.empty() && pos_ < text_.size()) Fail("unexpected '" + std::string(1, text_[pos_]) + "'");
    if (!error_.empty()) {
      *error = error_ + " at column " + std::to_string(errorPos_ + 1);
      return false;
    }
    *out = std::move(n);
    return true;
  }

 private:
  void Fail(const std::string& why) { FailAt(pos_, why); }
  void FailAt(size_t at, const std::string& why) {
    if (error_.empty()) {
      error_ = why;
      errorPos_ = at;
    }
  }
  bool Failed() const { return !error_.empty(); }

  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  // Takes the symbol when it comes next (and is not the start of a longer
  // one listed in notBefore).
  bool Accept(std::string_view symbol, std::string_view notBefore = {}) {
    SkipSpace();
    if (text_.substr(pos_, symbol.size()) != symbol) return false;
    if (pos_ + symbol.size() < text_.size() && notBefore.find(text_[pos_ + symbol.size()]) != std::string_view::npos) {
      return false;
    }
    pos_ += symbol.size();
    return true;
  }
  void Expect(std::string_view symbol) {
    if (!Accept(symbol)) Fail("expected '" + std::string(symbol) + "'");
  }

  NodePtr Ternary() {
    NodePtr condition = Or();
    if (Failed() || !Accept("?")) return condition;
    NodePtr yes = Ternary();
    Expect(":");
    NodePtr no = Ternary();
    if (Failed()) return nullptr;
    NodePtr n = Make(Op(6), std::move(condition), std::move(yes));
    n->operands.push_back(std::move(no));
    return n;
  }

  // Left-associative binary levels.
  template <class Next>
  NodePtr Binary(Next next, std::initializer_list<std::pair<std::string_view, int32_t>> ops,
                 std::string_view notBefore = {}) {
    NodePtr left = (this->*next)();
    while (!Failed()) {
      bool matched = false;
      for (const auto& [symbol, op] : ops) {
        if (Accept(symbol, notBefore)) {
          NodePtr right = (this->*next)();
          if (Failed()) return nullptr;
          left = Make(Op(op), std::move(left), std::move(right));
          matched = true;
          break;
        }
      }
      if (!matched) break;
    }
    return left;
  }

  NodePtr Or() { return Binary(&Parser::And, {{"||", 8}}); }
  NodePtr And() { return Binary(&Parser::Xor, {{"&&", 7}}); }
  NodePtr Xor() { return Binary(&Parser::Equality, {{"^", 9}}); }
  NodePtr Equality() { return Binary(&Parser::Relation, {{"==", 11}, {"!=", 12}}); }
  NodePtr Relation() { return Binary(&Parser::Additive, {{"<=", 16}, {">=", 15}, {"<", 14}, {">", 13}}); }
  NodePtr Additive() { return Binary(&Parser::Term, {{"+", 1}, {"-", 2}}); }
  NodePtr Term() { return Binary(&Parser::Unary, {{"*", 3}, {"/", 4}, {"%", 5}}); }

  NodePtr Unary() {
    if (Accept("!", "=")) {
      NodePtr operand = Unary();
      return Failed() ? nullptr : Make(Op(10), std::move(operand));
    }
    if (Accept("-")) {
      SkipSpace();
      if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) return Number(true);
      NodePtr operand = Unary();
      return Failed() ? nullptr : Make(Op(2), Make(0), std::move(operand));
    }
    return Primary();
  }

  NodePtr Number(bool negative) {
    SkipSpace();
    const size_t start = pos_;
    uint64_t value = 0;
    int base = 10;
    if (text_.substr(pos_, 2) == "0x" || text_.substr(pos_, 2) == "0X") {
      base = 16;
      pos_ += 2;
    }
    const size_t digits = pos_;
    while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_])));
      const int d = c <= '9' ? c - '0' : c - 'a' + 10;
      if (d >= base) break;
      value = value * base + static_cast<uint64_t>(d);
      if (value > (uint64_t{1} << 32)) value = uint64_t{1} << 32;  // too large either way
      ++pos_;
    }
    if (pos_ == digits || (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                                   text_[pos_] == '_' || text_[pos_] == '.'))) {
      pos_ = start;
      Fail("malformed number");
      return nullptr;
    }
    if (!negative && value > static_cast<uint64_t>(kScriptParamLargestLiteral)) {
      pos_ = start;
      Fail("a literal must be below 2^29 (536870912)");
      return nullptr;
    }
    if (negative && value > uint64_t{1} << 31) {
      pos_ = start;
      Fail("a literal must not be below -2147483648");
      return nullptr;
    }
    return Make(negative ? static_cast<int32_t>(-static_cast<int64_t>(value)) : static_cast<int32_t>(value));
  }

  std::vector<NodePtr> Arguments() {
    std::vector<NodePtr> args;
    Expect("(");
    if (Failed()) return args;
    if (Accept(")")) return args;
    do {
      args.push_back(Ternary());
      if (Failed()) return args;
    } while (Accept(","));
    Expect(")");
    return args;
  }

  // A literal operand (operator and built-in numbers of the raw forms).
  bool LiteralOf(const NodePtr& n, int32_t* value) {
    if (!n || !n->operands.empty() || ClassifyScriptParamToken(n->token) != ScriptParamTokenKind::Literal) {
      return false;
    }
    *value = n->token;
    return true;
  }

  NodePtr WithOperands(size_t at, int32_t token, std::vector<NodePtr> args, const std::string& name) {
    const size_t want = static_cast<size_t>(ScriptParamTokenArity(token));
    if (args.size() != want) {
      FailAt(at, name + " takes " + std::to_string(want) + " operand" + (want == 1 ? "" : "s") + ", not " +
           std::to_string(args.size()));
      return nullptr;
    }
    NodePtr n = Make(token);
    n->operands = std::move(args);
    return n;
  }

  NodePtr Primary() {
    SkipSpace();
    if (pos_ >= text_.size()) {
      Fail("expression ends too soon");
      return nullptr;
    }
    const char c = text_[pos_];
    if (std::isdigit(static_cast<unsigned char>(c))) return Number(false);
    if (Accept("(")) {
      NodePtr inner = Ternary();
      Expect(")");
      return Failed() ? nullptr : std::move(inner);
    }
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != '_') {
      Fail("unexpected '" + std::string(1, c) + "'");
      return nullptr;
    }
    const size_t start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
      ++pos_;
    }
    const std::string name(text_.substr(start, pos_ - start));
    std::vector<NodePtr> args = Arguments();
    if (Failed()) return nullptr;
    // Errors below point at the name.
    if (name == "op") {
      int32_t k = -1;
      if (args.empty() || !LiteralOf(args.front(), &k) || k < 0) {
        FailAt(start, "op needs an operator number first");
        return nullptr;
      }
      if (k == 20) {
        FailAt(start, "operator 20 ends a record and cannot stand in an expression");
        return nullptr;
      }
      if (k >= kScriptParamOperatorHandlers) {
        FailAt(start, "operator " + std::to_string(k) + " does not exist");
        return nullptr;
      }
      args.erase(args.begin());
      return WithOperands(start, Op(k), std::move(args), "operator " + std::to_string(k));
    }
    if (name == "builtin") {
      int32_t k = -1;
      if (args.size() != 2 || !LiteralOf(args.front(), &k) || k < 0 || k >= kScriptParamBuiltinCount) {
        FailAt(start, "builtin takes a number 0-284 and an argument");
        return nullptr;
      }
      return Make(Builtin(k), std::move(args[1]));
    }
    if (const int32_t b = FindBuiltin(name); b >= 0) return WithOperands(start, Builtin(b), std::move(args), name);
    for (const NamedOperator& o : kOperatorNames) {
      if (name == o.name) return WithOperands(start, Op(o.op), std::move(args), name);
    }
    FailAt(start, "unknown function '" + name + "'");
    return nullptr;
  }

  std::string_view text_;
  size_t pos_ = 0;
  std::string error_;
  size_t errorPos_ = 0;
};

// What the loader would refuse in a token list.
bool CheckTokens(const Tokens& tokens, std::string* error) {
  if (tokens.empty()) {
    *error = "an expression needs at least one token";
    return false;
  }
  if (tokens.size() > static_cast<size_t>(kScriptParamMaxTokens)) {
    *error = "the expression has " + std::to_string(tokens.size()) + " tokens; at most " +
             std::to_string(kScriptParamMaxTokens) + " fit in a record";
    return false;
  }
  int64_t owed = 1;
  for (int32_t t : tokens) {
    if (t == kScriptParamTerminator) {
      *error = "operator 20 ends a record and cannot stand in an expression";
      return false;
    }
    if (!IsScriptParamTokenHandled(t)) {
      *error = "token " + std::to_string(t) + " has no meaning";
      return false;
    }
    if (owed <= 0) {
      *error = "tokens follow a complete expression";
      return false;
    }
    owed += ScriptParamTokenArity(t) - 1;
  }
  if (owed > 0) {
    *error = "operands are missing";
    return false;
  }
  return true;
}

void PutWord(Bytes* out, int32_t word) {
  const auto u = static_cast<uint32_t>(word);
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(u >> (8 * i)));
}

}  // namespace

int32_t FindBuiltin(std::string_view name) {
  for (const NamedBuiltin& b : kBuiltinNames) {
    if (name == b.name) return b.number;
  }
  return -1;
}

std::string_view BuiltinName(int32_t number) {
  for (const NamedBuiltin& b : kBuiltinNames) {
    if (b.number == number) return b.name;
  }
  return {};
}

bool CompileExpression(std::string_view text, Tokens* out, std::string* error) {
  NodePtr tree;
  if (!Parser(text).Parse(&tree, error)) return false;
  Tokens tokens;
  Emit(*tree, &tokens);
  if (!CheckTokens(tokens, error)) return false;
  *out = std::move(tokens);
  return true;
}

bool WriteParamFile(const std::vector<Record>& records, Bytes* out, std::string* error) {
  std::set<int32_t> seen;
  Bytes bytes;
  for (const Record& r : records) {
    const std::string where = "parameter " + std::to_string(r.id) + ": ";
    if (r.id < 0 || r.id >= kScriptParamCount) {
      *error = where + "numbers run from 0 to " + std::to_string(kScriptParamCount - 1);
      return false;
    }
    if (!seen.insert(r.id).second) {
      *error = where + "given twice";
      return false;
    }
    std::string why;
    if (!CheckTokens(r.tokens, &why)) {
      *error = where + why;
      return false;
    }
    PutWord(&bytes, r.id);
    for (int32_t t : r.tokens) PutWord(&bytes, t);
    PutWord(&bytes, kScriptParamTerminator);
  }
  PutWord(&bytes, kScriptParamEndMarker);
  *out = std::move(bytes);
  return true;
}

bool CompileSource(const std::string& json, Bytes* out, std::string* error) {
  const nlohmann::json source = nlohmann::json::parse(json, nullptr, false);
  if (source.is_discarded() || !source.is_object()) {
    *error = "the source is not a JSON object";
    return false;
  }
  for (const auto& [key, value] : source.items()) {
    if (key != "comment" && key != "params") {
      *error = "unknown key '" + key + "'";
      return false;
    }
  }
  const auto params = source.find("params");
  if (params == source.end() || !params->is_array()) {
    *error = "\"params\" must be a list";
    return false;
  }
  std::vector<Record> records;
  for (const nlohmann::json& p : *params) {
    if (!p.is_object()) {
      *error = "every entry of \"params\" must be an object";
      return false;
    }
    for (const auto& [key, value] : p.items()) {
      if (key != "comment" && key != "id" && key != "expr") {
        *error = "unknown key '" + key + "' in a parameter";
        return false;
      }
    }
    const auto id = p.find("id");
    const auto expr = p.find("expr");
    if (id == p.end() || !id->is_number_integer() || expr == p.end() || !expr->is_string()) {
      *error = "every parameter needs an integer \"id\" and an \"expr\" text";
      return false;
    }
    const int64_t number = id->get<int64_t>();
    Record r;
    r.id = number >= INT32_MIN && number <= INT32_MAX ? static_cast<int32_t>(number) : -1;
    std::string why;
    if (!CompileExpression(expr->get<std::string>(), &r.tokens, &why)) {
      *error = "parameter " + std::to_string(number) + ": " + why;
      return false;
    }
    records.push_back(std::move(r));
  }
  return WriteParamFile(records, out, error);
}

}  // namespace paramc
