#include "tools/flowc/flow_compiler.h"

#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "game/events/flow_condition_list.h"
#include "game/events/flow_statement_list.h"
#include "tools/compilerkit/json_fields.h"

namespace flowc {
namespace {

using json = nlohmann::ordered_json;

constexpr int32_t kAnd = 99998;
constexpr int32_t kOr = 99999;
constexpr int32_t kHeaderBytes = 20;
constexpr int32_t kEventBytes = 72;

struct ConditionInfo {
  int32_t bytes;
  const char* name;  // null for the opcodes that test nothing
};

const std::map<int32_t, ConditionInfo>& Conditions() {
  static const std::map<int32_t, ConditionInfo> table = [] {
    std::map<int32_t, ConditionInfo> t;
#define FLOWC_CONDITION(opcode, bytes, Name) t[opcode] = {bytes, #Name};
#define FLOWC_CONDITION_FALSE(opcode, bytes) t[opcode] = {bytes, nullptr};
    FLOW_CONDITION_LIST(FLOWC_CONDITION, FLOWC_CONDITION_FALSE)
#undef FLOWC_CONDITION
#undef FLOWC_CONDITION_FALSE
    return t;
  }();
  return table;
}

const std::map<int32_t, int32_t>& Statements() {
  static const std::map<int32_t, int32_t> table = [] {
    std::map<int32_t, int32_t> t;
#define FLOWC_STATEMENT(opcode, bytes) t[opcode] = bytes;
    FLOW_STATEMENT_LIST(FLOWC_STATEMENT)
#undef FLOWC_STATEMENT
    return t;
  }();
  return table;
}

// ---- Little-endian output ----

void Put32(Bytes& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
void Put64At(Bytes& out, size_t at, int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<uint8_t>(u >> (8 * i));
}
void Put32At(Bytes& out, size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(u >> (8 * i));
}
int32_t Get32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}
int64_t Get64(const uint8_t* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
  return static_cast<int64_t>(u);
}

// ---- Compiling ----

using compilerkit::CompileError;
using compilerkit::Fail;
using compilerkit::Integer;
using compilerkit::OnlyKeys;

int32_t Word(const json& v, const std::string& where) {
  return static_cast<int32_t>(Integer(v, where, INT32_MIN, UINT32_MAX));
}

void Condition(const json& c, const std::string& where, Bytes& out, int32_t depth) {
  if (!c.is_object()) Fail(where, "a condition object is expected");
  const bool negate = c.contains("not") && Integer(c["not"], where + ".not", 0, 1) != 0;
  const bool all = c.contains("all");
  const bool any = c.contains("any");
  if (all || any) {
    if (depth >= 32) Fail(where, "groups nested deeper than 32");
    if (all && any) Fail(where, "\"all\" and \"any\" in one group");
    OnlyKeys(c, where, {"all", "any", "not"});
    const json& members = c[all ? "all" : "any"];
    if (!members.is_array()) Fail(where, "the members are an array");
    const size_t at = out.size();
    Put32(out, all ? kAnd : kOr);
    Put32(out, negate ? 1 : 0);
    Put32(out, static_cast<int32_t>(members.size()));
    Put32(out, 0);
    for (size_t i = 0; i < members.size(); ++i) {
      Condition(members[i], where + "[" + std::to_string(i) + "]", out, depth + 1);
    }
    Put32At(out, at + 12, static_cast<int32_t>((out.size() - at - 16) / 4));
    return;
  }
  OnlyKeys(c, where, {"op", "args", "not"});
  if (!c.contains("op")) Fail(where, "a condition needs \"op\", \"all\" or \"any\"");
  int32_t opcode;
  if (c["op"].is_string()) {
    opcode = ConditionOpcode(c["op"].get<std::string>());
    if (opcode < 0) Fail(where, "unknown condition \"" + c["op"].get<std::string>() + "\"");
  } else {
    opcode = Word(c["op"], where + ".op");
  }
  const auto it = Conditions().find(opcode);
  if (it == Conditions().end()) Fail(where, "condition " + std::to_string(opcode) + " is not in the language");
  const json args = c.contains("args") ? c["args"] : json::array();
  if (!args.is_array()) Fail(where, "\"args\" is an array");
  const size_t want = static_cast<size_t>(it->second.bytes - 8) / 4;
  if (args.size() != want) {
    Fail(where, "condition " + std::to_string(opcode) + " takes " + std::to_string(want) + " operands");
  }
  Put32(out, opcode);
  Put32(out, negate ? 1 : 0);
  for (size_t i = 0; i < args.size(); ++i) Put32(out, Word(args[i], where + ".args"));
}

void Statement(const json& s, const std::string& where, Bytes& out) {
  OnlyKeys(s, where, {"op", "args"});
  if (!s.contains("op")) Fail(where, "a statement needs \"op\"");
  const int32_t opcode = Word(s["op"], where + ".op");
  const auto it = Statements().find(opcode);
  if (it == Statements().end()) Fail(where, "statement " + std::to_string(opcode) + " is not in the language");
  const json args = s.contains("args") ? s["args"] : json::array();
  if (!args.is_array()) Fail(where, "\"args\" is an array");
  const size_t want = static_cast<size_t>(it->second - 4) / 4;
  if (args.size() != want) {
    Fail(where, "statement " + std::to_string(opcode) + " takes " + std::to_string(want) + " operands");
  }
  Put32(out, opcode);
  for (size_t i = 0; i < args.size(); ++i) Put32(out, Word(args[i], where + ".args"));
}

Bytes Compile(const json& doc) {
  OnlyKeys(doc, "file", {"slot", "revision", "events"});
  const int32_t slot = static_cast<int32_t>(Integer(doc.value("slot", json(0)), "file.slot", 0, 30));
  const int32_t revision = static_cast<int32_t>(Integer(doc.value("revision", json(1)), "file.revision", 0, INT32_MAX));
  const json events = doc.value("events", json::array());
  if (!events.is_array()) Fail("file", "\"events\" is an array");
  const int32_t n = static_cast<int32_t>(events.size());

  Bytes out = {'Z', '2', '6', '0'};
  Put32(out, revision);
  Put32(out, slot);
  Put32(out, 0);
  Put32(out, n);
  out.resize(out.size() + 8u * static_cast<size_t>(n), 0);
  const size_t eventsAt = out.size();
  out.resize(out.size() + static_cast<size_t>(kEventBytes) * static_cast<size_t>(n), 0);

  for (int32_t i = 0; i < n; ++i) {
    const json& e = events[static_cast<size_t>(i)];
    const std::string where = "events[" + std::to_string(i) + "]";
    OnlyKeys(e, where, {"flag", "kind", "priority", "when", "branch", "then", "else"});
    const size_t at = eventsAt + static_cast<size_t>(kEventBytes) * static_cast<size_t>(i);
    Put64At(out, kHeaderBytes + 8u * static_cast<size_t>(i), static_cast<int64_t>(at));
    Put32At(out, at + 0, slot);
    Put32At(out, at + 4, static_cast<int32_t>(Integer(e.value("flag", json(i)), where + ".flag", -1, 511)));
    Put32At(out, at + 8, static_cast<int32_t>(Integer(e.value("kind", json(0)), where + ".kind", 0, 7)));
    Put32At(out, at + 16, static_cast<int32_t>(Integer(e.value("priority", json(0)), where + ".priority", 0, UINT32_MAX)));
    for (auto [key, field] : {std::pair<const char*, size_t>{"when", 24}, {"branch", 32}}) {
      if (!e.contains(key)) continue;
      Put64At(out, at + field, static_cast<int64_t>(out.size()));
      Condition(e[key], where + "." + key, out, 0);
    }
    for (auto [key, field] : {std::pair<const char*, size_t>{"then", 40}, {"else", 56}}) {
      if (!e.contains(key)) continue;
      const json& list = e[key];
      if (!list.is_array()) Fail(where + "." + key, "a list of statements is expected");
      if (list.empty()) continue;
      Put32At(out, at + field, static_cast<int32_t>(list.size()));
      Put64At(out, at + field + 8, static_cast<int64_t>(out.size()));
      for (size_t k = 0; k < list.size(); ++k) {
        Statement(list[k], where + "." + key + "[" + std::to_string(k) + "]", out);
      }
    }
  }
  return out;
}

// ---- Dumping ----

class DumpError {
 public:
  explicit DumpError(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  void Need(uint64_t at, uint64_t bytes, const char* what) const {
    if (at > size_ || bytes > size_ - at) throw DumpError(std::string(what) + " outside the file");
  }
  int32_t At32(uint64_t at) const {
    Need(at, 4, "a word");
    return Get32(data_ + at);
  }
  int64_t At64(uint64_t at) const {
    Need(at, 8, "an offset");
    return Get64(data_ + at);
  }

  json Condition(uint64_t at, uint64_t end, int32_t depth, uint64_t* next) const {
    Need(at, 8, "a condition");
    if (at + 8 > end) throw DumpError("a condition outside its group");
    const int32_t opcode = At32(at);
    const bool negate = At32(at + 4) != 0;
    json c = json::object();
    if (opcode == kAnd || opcode == kOr) {
      if (depth >= 32) throw DumpError("condition groups nested deeper than 32");
      const uint32_t members = static_cast<uint32_t>(At32(at + 8));
      const uint64_t areaEnd = at + 16 + 4ull * static_cast<uint32_t>(At32(at + 12));
      if (areaEnd > end) throw DumpError("a group's members outside its block");
      json list = json::array();
      uint64_t p = at + 16;
      for (uint32_t k = 0; k < members; ++k) list.push_back(Condition(p, areaEnd, depth + 1, &p));
      if (p != areaEnd) throw DumpError("a group's length does not match its members");
      c[opcode == kAnd ? "all" : "any"] = list;
      if (negate) c["not"] = true;
      *next = areaEnd;
      return c;
    }
    const auto it = Conditions().find(opcode);
    if (it == Conditions().end()) throw DumpError("condition " + std::to_string(opcode) + " is not in the language");
    const uint64_t bytes = static_cast<uint64_t>(it->second.bytes);
    if (at + bytes > end) throw DumpError("a condition beyond its block");
    c["op"] = opcode;
    json args = json::array();
    for (uint64_t b = 8; b < bytes; b += 4) args.push_back(At32(at + b));
    if (!args.empty()) c["args"] = args;
    if (negate) c["not"] = true;
    *next = at + bytes;
    return c;
  }

  json Statements(uint64_t at, int32_t count) const {
    json list = json::array();
    for (int32_t i = 0; i < count; ++i) {
      const int32_t opcode = At32(at);
      const auto it = Statements_().find(opcode);
      if (it == Statements_().end()) throw DumpError("statement " + std::to_string(opcode) + " is not in the language");
      Need(at, static_cast<uint64_t>(it->second), "a statement");
      json s = json::object();
      s["op"] = opcode;
      json args = json::array();
      for (int32_t b = 4; b < it->second; b += 4) args.push_back(At32(at + static_cast<uint64_t>(b)));
      if (!args.empty()) s["args"] = args;
      list.push_back(s);
      at += static_cast<uint64_t>(it->second);
    }
    return list;
  }

 private:
  static const std::map<int32_t, int32_t>& Statements_() { return flowc::Statements(); }

  const uint8_t* data_;
  size_t size_;
};

json Dump(const uint8_t* data, size_t size) {
  Reader r(data, size);
  r.Need(0, kHeaderBytes, "the header");
  if (std::memcmp(data, "Z260", 4) != 0) throw DumpError("no \"Z260\" magic");
  const int32_t n = r.At32(16);
  if (n < 0) throw DumpError("a negative event count");
  json doc = json::object();
  doc["slot"] = r.At32(8);
  doc["revision"] = r.At32(4);
  json events = json::array();
  for (int32_t i = 0; i < n; ++i) {
    const int64_t at = r.At64(kHeaderBytes + 8ull * static_cast<uint64_t>(i));
    if (at < 0) throw DumpError("an event outside the file");
    const auto e = static_cast<uint64_t>(at);
    r.Need(e, kEventBytes, "an event");
    json event = json::object();
    event["flag"] = r.At32(e + 4);
    event["kind"] = r.At32(e + 8);
    event["priority"] = static_cast<uint32_t>(r.At32(e + 16));
    for (auto [key, field] : {std::pair<const char*, uint64_t>{"when", 24}, {"branch", 32}}) {
      const int64_t offset = r.At64(e + field);
      if (offset == 0) continue;
      if (offset < 0) throw DumpError("a condition block outside the file");
      uint64_t next = 0;
      event[key] = r.Condition(static_cast<uint64_t>(offset), size, 0, &next);
    }
    for (auto [key, field] : {std::pair<const char*, uint64_t>{"then", 40}, {"else", 56}}) {
      const int32_t count = r.At32(e + field);
      const int64_t offset = r.At64(e + field + 8);
      if (count == 0 && offset == 0) continue;
      if (count < 0 || offset <= 0) throw DumpError("a statement list outside the file");
      event[key] = r.Statements(static_cast<uint64_t>(offset), count);
    }
    events.push_back(event);
  }
  doc["events"] = events;
  return doc;
}

}  // namespace

int32_t ConditionOpcode(const std::string& name) {
  for (const auto& [opcode, info] : Conditions()) {
    if (info.name != nullptr && name == info.name) return opcode;
  }
  return -1;
}

std::string ConditionName(int32_t opcode) {
  const auto it = Conditions().find(opcode);
  return it != Conditions().end() && it->second.name != nullptr ? it->second.name : std::string();
}

bool CompileSource(const std::string& source, Bytes* out, std::string* error) {
  try {
    const json doc = json::parse(source, nullptr, true, true);
    *out = Compile(doc);
    return true;
  } catch (const CompileError& e) {
    if (error != nullptr) *error = e.text();
  } catch (const json::exception& e) {
    if (error != nullptr) *error = e.what();
  }
  return false;
}

bool DumpFlow(const uint8_t* data, size_t size, std::string* text, std::string* error) {
  try {
    *text = Dump(data, size).dump(2) + "\n";
    return true;
  } catch (const DumpError& e) {
    if (error != nullptr) *error = e.text();
  } catch (const json::exception& e) {
    if (error != nullptr) *error = e.what();
  }
  return false;
}

}  // namespace flowc
