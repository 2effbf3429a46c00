#include "tools/treec/tree_compiler.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/ai/bt/name_hash.h"
#include "game/ai/tree/game_node_types.h"
#include "tools/compilerkit/json_fields.h"

namespace treec {

namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

// ---- Node types ----

struct RuntimeType {
  const char* shortName;
  const char* typeName;  // its hash is the type hash
};

constexpr RuntimeType kRuntimeTypes[] = {
    {"Root", "CBehaviorTreeRootNode"},
    {"Selector", "CBehaviorTreeSelectorNode"},
    {"Sequential", "CBehaviorTreeSequentialNode"},
    {"Priority", "CBehaviorTreePriorityNode"},
    {"Probability", "CBehaviorTreeProbabilityNode"},
    {"Parallel", "CBehaviorTreeParallelNode"},
    {"OneSelector", "CBehaviorTreeOneSelectorNode"},
    {"StaticLink", "CBehaviorTreeStaticLinkNode"},
    {"DynamicLink", "CBehaviorTreeDynamicLinkNode"},
    {"Joint", "CBehaviorTreeJointNode"},
    {"Loop", "CBehaviorTreeLoopDecoratorNode"},
    {"Condition", "CBehaviorTreeConditionDecoratorNode"},
    {"Reverse", "CBehaviorTreeReverseDecoratorNode"},
    {"Interval", "CBehaviorTreeIntervalDecoratorNode"},
};
static_assert(NameHashOf("CBehaviorTreeRootNode") == 0xF3836309);
static_assert(NameHashOf("CBehaviorTreeSelectorNode") == 0x0908082C);
static_assert(NameHashOf("CBehaviorTreeIntervalDecoratorNode") == 0x6A2539A5);

constexpr uint32_t kRootHash = NameHashOf("CBehaviorTreeRootNode");

struct NodeType {
  std::string name;  // how the description names it
  uint32_t hash = 0;
  bool user = false;
  bool runtime = false;
};

bool ResolveType(const std::string& text, NodeType* out) {
  for (const RuntimeType& t : kRuntimeTypes) {
    if (text == t.shortName || text == t.typeName) {
      *out = NodeType{t.shortName, NameHashOf(t.typeName), false, true};
      return true;
    }
  }
  for (const GameNodeType& t : kGameNodeTypes) {
    if (text == t.name) {
      *out = NodeType{t.name, t.typeHash, true, false};
      return true;
    }
  }
  return false;
}

std::string TypeNameOf(uint32_t hash, bool user) {
  if (!user) {
    for (const RuntimeType& t : kRuntimeTypes) {
      if (NameHashOf(t.typeName) == hash) return t.shortName;
    }
  } else if (const GameNodeType* t = FindGameNodeType(hash)) {
    return t->name;
  }
  return "";
}

std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

// ---- Bytes ----

void PutU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
void PutZeros(Bytes& out, size_t n) { out.insert(out.end(), n, 0); }
uint32_t FloatBits(double v) {
  const float f = static_cast<float>(v);
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}
float BitsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// ---- Compiling ----

using compilerkit::CompileError;
using compilerkit::Fail;
using compilerkit::Integer;
using compilerkit::OnlyKeys;

uint32_t Word(const json& v, const std::string& where) {
  if (v.is_string()) return NameHashOf(v.get<std::string>().c_str());
  if (v.is_object()) {
    OnlyKeys(v, where, {"float"});
    if (!v.contains("float") || !v["float"].is_number()) Fail(where, "{\"float\": number} is expected");
    return FloatBits(v["float"].get<double>());
  }
  return static_cast<uint32_t>(Integer(v, where, INT32_MIN, UINT32_MAX));
}

std::vector<uint32_t> Words(const json& v, const std::string& where) {
  if (!v.is_array()) Fail(where, "a list of words is expected");
  std::vector<uint32_t> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(Word(v[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

// A mode given by number or by one of its names.
int64_t Mode(const json& v, const std::string& where, std::initializer_list<const char*> names) {
  if (v.is_string()) {
    int64_t i = 0;
    for (const char* n : names) {
      if (v.get<std::string>() == n) return i;
      ++i;
    }
    Fail(where, "unknown mode \"" + v.get<std::string>() + "\"");
  }
  return Integer(v, where, INT32_MIN, INT32_MAX);
}

struct Record {
  uint32_t flags = 0;
  uint32_t hash = 0;
  uint32_t nodeId = 0;
  uint32_t unused = 0;
  int32_t parent = -1;
  int32_t capacity = 0;
  std::vector<uint32_t> words;
  std::string name;
  std::vector<uint32_t> second;
};

void ConditionItems(const json& list, const std::string& where, std::vector<uint32_t>* words) {
  if (!list.is_array()) Fail(where, "a list of conditions is expected");
  std::vector<uint32_t> items;
  int32_t count = 0;
  auto term = [&](const json& t, const std::string& at) {
    OnlyKeys(t, at, {"term", "negate", "args"});
    if (!t.contains("term")) Fail(at, "a term needs \"term\" (its condition id)");
    const std::vector<uint32_t> args = t.contains("args") ? Words(t["args"], at + ".args") : std::vector<uint32_t>{};
    if (args.size() > 255) Fail(at, "more than 255 arguments");
    items.insert(items.end(), {2, static_cast<uint32_t>(t.contains("negate") ? Integer(t["negate"], at, 0, 1) : 0),
                               Word(t["term"], at + ".term"), 0, static_cast<uint32_t>(args.size())});
    items.insert(items.end(), args.begin(), args.end());
    ++count;
  };
  for (size_t i = 0; i < list.size(); ++i) {
    const json& item = list[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (item.is_object() && (item.contains("all_of") || item.contains("any_of"))) {
      OnlyKeys(item, at, {"all_of", "any_of", "negate"});
      const bool any = item.contains("any_of");
      const json& members = any ? item["any_of"] : item["all_of"];
      if (!members.is_array() || members.size() > 255) Fail(at, "a group holds a list of at most 255 terms");
      items.insert(items.end(), {any ? 1u : 0u,
                                 static_cast<uint32_t>(item.contains("negate") ? Integer(item["negate"], at, 0, 1) : 0),
                                 0, static_cast<uint32_t>(members.size()), 0});
      ++count;
      for (size_t m = 0; m < members.size(); ++m) term(members[m], at + "[" + std::to_string(m) + "]");
    } else {
      term(item, at);
    }
  }
  if (count > 255) Fail(where, "more than 255 condition items");
  words->push_back(static_cast<uint32_t>(count));
  words->insert(words->end(), items.begin(), items.end());
}

// The words a runtime node's readable fields give; false when it has none
// of them (its words come from "words" or its defaults).
void RuntimeWords(const NodeType& type, const json& node, const std::string& where, Record* r) {
  const std::string& t = type.name;
  auto get = [&](const char* key, int64_t fallback, std::initializer_list<const char*> names = {}) -> uint32_t {
    if (!node.contains(key)) return static_cast<uint32_t>(fallback);
    return static_cast<uint32_t>(Mode(node[key], where + "." + key, names));
  };
  if (t == "Sequential") {
    r->words = {get("order", 0, {"children", "priority", "shuffle", "weighted"}),
                get("policy", 1, {"first_success", "all", "run_all"}), get("same_step", 0)};
  } else if (t == "OneSelector") {
    r->words = {get("choice", 0, {"highest", "lowest", "random", "weighted"})};
  } else if (t == "Parallel") {
    r->words = {get("policy", 0)};
  } else if (t == "StaticLink") {
    r->words = {get("link", 0)};
  } else if (t == "Loop") {
    r->words = {get("limit", 1), get("mode", 0, {"count", "until_success", "until_failure"})};
  } else if (t == "Condition") {
    r->words = {get("invert", 0), get("all", 1), get("mode", 0, {"entry", "while", "until"})};
    if (node.contains("conditions")) ConditionItems(node["conditions"], where + ".conditions", &r->words);
  } else if (t == "Interval") {
    if (node.contains("seconds") && !node["seconds"].is_number()) Fail(where + ".seconds", "a number is expected");
    r->words = {FloatBits(node.contains("seconds") ? node["seconds"].get<double>() : 0.0)};
  }
  if ((t == "Sequential" || t == "OneSelector") && node.contains("weights")) {
    r->second = Words(node["weights"], where + ".weights");
    r->flags |= 8;
  }
}

void Flatten(const json& node, int32_t parent, const std::string& where, std::vector<Record>* out) {
  if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
    Fail(where, "a node needs a \"type\"");
  }
  const std::string typeText = node["type"].get<std::string>();
  NodeType type;
  if (typeText.rfind("0x", 0) == 0 || typeText.rfind("0X", 0) == 0) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(typeText.c_str() + 2, &end, 16);
    if (*end != '\0' || typeText.size() < 3 || v > UINT32_MAX) Fail(where, "bad type hash " + typeText);
    type.hash = static_cast<uint32_t>(v);
    if (!node.contains("user")) Fail(where, "a type given by its hash needs \"user\"");
    type.user = Integer(node["user"], where + ".user", 0, 1) != 0;
  } else if (!ResolveType(typeText, &type)) {
    Fail(where, "unknown node type \"" + typeText + "\"");
  } else if (node.contains("user")) {
    Fail(where, "\"user\" goes only with a type given by its hash");
  }

  static const std::map<std::string, std::set<std::string>> kFields = {
      {"Sequential", {"order", "policy", "same_step", "weights"}},
      {"OneSelector", {"choice", "weights"}},
      {"Parallel", {"policy"}},
      {"StaticLink", {"link"}},
      {"Loop", {"limit", "mode"}},
      {"Condition", {"invert", "all", "mode", "conditions"}},
      {"Interval", {"seconds"}},
  };
  const std::set<std::string> common = {"type", "user", "comment", "id", "name", "capacity", "words",
                                        "second", "unused", "children"};
  auto fields = kFields.find(type.runtime ? type.name : "");
  bool readable = false;
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (common.count(it.key())) continue;
    if (fields != kFields.end() && fields->second.count(it.key())) {
      readable = true;
      continue;
    }
    Fail(where, "unknown key \"" + it.key() + "\" for " + typeText);
  }

  Record r;
  r.hash = type.hash;
  r.parent = parent;
  if (type.user) r.flags |= 1;
  if (node.contains("words")) {
    if (readable) Fail(where, "give either \"words\" or the node's own fields, not both");
    r.words = Words(node["words"], where + ".words");
  } else if (type.runtime) {
    RuntimeWords(type, node, where, &r);
  }
  if (node.contains("second")) {
    if (r.flags & 8) Fail(where, "give either \"second\" or \"weights\", not both");
    r.second = Words(node["second"], where + ".second");
    r.flags |= 8;
  }
  if (node.contains("id")) {
    r.nodeId = static_cast<uint32_t>(Integer(node["id"], where + ".id", INT32_MIN, INT32_MAX));
    r.flags |= 4;
  }
  if (node.contains("name")) {
    if (!node["name"].is_string()) Fail(where + ".name", "a text is expected");
    r.name = node["name"].get<std::string>();
    if (r.name.size() > 255) Fail(where + ".name", "longer than 255 bytes");
    r.flags |= 2;
  }
  if (node.contains("unused")) {
    r.unused = Word(node["unused"], where + ".unused");
    r.flags |= 16;
  }
  const json empty = json::array();
  const json& children = node.contains("children") ? node["children"] : empty;
  if (!children.is_array()) Fail(where + ".children", "a list of nodes is expected");
  r.capacity = node.contains("capacity") ? static_cast<int32_t>(Integer(node["capacity"], where + ".capacity", INT32_MIN,
                                                                        INT32_MAX))
                                         : static_cast<int32_t>(children.size());
  const auto index = static_cast<int32_t>(out->size());
  out->push_back(std::move(r));
  for (size_t i = 0; i < children.size(); ++i) {
    Flatten(children[i], index, where + ".children[" + std::to_string(i) + "]", out);
  }
}

void TreeChunk(const json& tree, const std::string& where, Bytes* out) {
  OnlyKeys(tree, where, {"id", "root"});
  if (!tree.contains("root")) Fail(where, "a tree needs a \"root\"");
  std::vector<Record> records;
  Flatten(tree["root"], -1, where + ".root", &records);
  if (records[0].hash != kRootHash || (records[0].flags & 1)) Fail(where + ".root", "the first node must be a Root");
  Bytes body;
  PutTag(body, "QVBT");
  PutU32(body, 0);
  PutU32(body, static_cast<uint32_t>(tree.contains("id") ? Integer(tree["id"], where + ".id", INT32_MIN, INT32_MAX) : 0));
  PutU32(body, 0);
  PutU32(body, static_cast<uint32_t>(records.size()));
  for (const Record& r : records) {
    PutU32(body, r.flags);
    PutU32(body, r.hash);
    if (r.flags & 4) PutU32(body, r.nodeId);
    if (r.flags & 16) PutU32(body, r.unused);
    PutU32(body, static_cast<uint32_t>(r.parent));
    PutU32(body, static_cast<uint32_t>(r.capacity));
    PutU32(body, static_cast<uint32_t>(r.words.size()));
    for (uint32_t w : r.words) PutU32(body, w);
    if (r.flags & 2) {
      PutU32(body, static_cast<uint32_t>(r.name.size()));
      body.insert(body.end(), r.name.begin(), r.name.end());
    }
    if (r.flags & 8) {
      PutU32(body, static_cast<uint32_t>(r.second.size()));
      for (uint32_t w : r.second) PutU32(body, w);
    }
  }
  PutTag(*out, "ITBY");
  PutU32(*out, static_cast<uint32_t>(body.size()));
  PutZeros(*out, 8);
  out->insert(out->end(), body.begin(), body.end());
}

void BlackboardChunk(const json& bb, const std::string& where, Bytes* out) {
  OnlyKeys(bb, where, {"replace", "capacity", "growth", "variables"});
  Bytes body;
  PutZeros(body, 32);
  PutZeros(body, 16);
  PutU32(body, 1);
  PutZeros(body, 16);
  body.push_back(static_cast<uint8_t>(bb.contains("replace") ? Integer(bb["replace"], where + ".replace", 0, 255) : 1));
  body.push_back(static_cast<uint8_t>(bb.contains("capacity") ? Integer(bb["capacity"], where + ".capacity", -128, 127)
                                                              : 32));
  body.push_back(static_cast<uint8_t>(bb.contains("growth") ? Integer(bb["growth"], where + ".growth", -128, 127) : 0));
  body.push_back(0);
  const json empty = json::array();
  const json& vars = bb.contains("variables") ? bb["variables"] : empty;
  if (!vars.is_array()) Fail(where + ".variables", "a list is expected");
  PutU32(body, static_cast<uint32_t>(vars.size()));
  for (size_t i = 0; i < vars.size(); ++i) {
    const json& v = vars[i];
    const std::string at = where + ".variables[" + std::to_string(i) + "]";
    OnlyKeys(v, at, {"name", "key", "int", "float", "object", "vector", "type", "value", "extra"});
    uint32_t key = 0;
    if (v.contains("name") == v.contains("key")) Fail(at, "give the variable's \"name\" or its \"key\"");
    if (v.contains("name")) {
      if (!v["name"].is_string()) Fail(at + ".name", "a text is expected");
      key = NameHashOf(v["name"].get<std::string>().c_str());
    } else {
      key = Word(v["key"], at + ".key");
    }
    uint32_t value[4] = {0, 0, 0, 0};
    uint32_t type = 0;
    int kinds = 0;
    if (v.contains("int")) {
      type = 2;
      value[0] = static_cast<uint32_t>(Integer(v["int"], at + ".int", INT32_MIN, INT32_MAX));
      ++kinds;
    }
    if (v.contains("float")) {
      if (!v["float"].is_number()) Fail(at + ".float", "a number is expected");
      type = 3;
      value[0] = FloatBits(v["float"].get<double>());
      ++kinds;
    }
    if (v.contains("object")) {
      // An address is never stored: the variable starts as none.
      if (!v["object"].is_null()) Fail(at + ".object", "only null can be given");
      type = 1;
      ++kinds;
    }
    if (v.contains("vector")) {
      const std::vector<uint32_t> w = Words(v["vector"], at + ".vector");
      if (w.size() != 4) Fail(at + ".vector", "four words are expected");
      std::copy(w.begin(), w.end(), value);
      type = 0;
      ++kinds;
    }
    if (v.contains("type")) {
      type = static_cast<uint32_t>(Integer(v["type"], at + ".type", INT32_MIN, INT32_MAX));
      const std::vector<uint32_t> w = v.contains("value") ? Words(v["value"], at + ".value") : std::vector<uint32_t>{};
      if (w.size() > 4) Fail(at + ".value", "at most four words");
      std::copy(w.begin(), w.end(), value);
      ++kinds;
    } else if (v.contains("value")) {
      Fail(at, "\"value\" goes with \"type\"");
    }
    if (kinds != 1) Fail(at, "give exactly one of \"int\", \"float\", \"object\", \"vector\" or \"type\"");
    for (uint32_t w : value) PutU32(body, w);
    PutU32(body, key);
    PutU32(body, type);
    PutU32(body, static_cast<uint32_t>(v.contains("extra") ? Word(v["extra"], at + ".extra") : 0));
    PutU32(body, 0);
  }
  PutTag(*out, "IBBY");
  PutU32(*out, static_cast<uint32_t>(body.size()));
  PutZeros(*out, 8);
  out->insert(out->end(), body.begin(), body.end());
}

// ---- Reading a pack back ----

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool U32(uint32_t* v) {
    if (size_ - pos_ < 4) return false;
    *v = static_cast<uint32_t>(data_[pos_]) | static_cast<uint32_t>(data_[pos_ + 1]) << 8 |
         static_cast<uint32_t>(data_[pos_ + 2]) << 16 | static_cast<uint32_t>(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  bool Bytes(void* out, size_t n) {
    if (size_ - pos_ < n) return false;
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  bool Skip(size_t n) {
    if (size_ - pos_ < n) return false;
    pos_ += n;
    return true;
  }
  size_t Left() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

[[noreturn]] void Bad(const std::string& what) { throw CompileError(what); }

ordered WordList(Reader& r, uint32_t n, const char* what) {
  ordered list = ordered::array();
  if (n > r.Left() / 4) Bad(std::string("the ") + what + " run past the end");
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t w = 0;
    r.U32(&w);
    list.push_back(static_cast<int32_t>(w));
  }
  return list;
}

ordered DumpTree(Reader& r) {
  char magic[4];
  uint32_t skip = 0, id = 0, m = 0;
  if (!r.Bytes(magic, 4) || std::memcmp(magic, "QVBT", 4) != 0) Bad("a tree chunk without \"QVBT\"");
  if (!r.U32(&skip) || !r.U32(&id) || !r.U32(&skip) || !r.U32(&m)) Bad("a tree chunk cut short");
  if (m == 0 || m > r.Left() / 20) Bad("a tree chunk with a bad node count");
  std::vector<ordered> nodes(m);
  std::vector<int32_t> parents(m);
  for (uint32_t i = 0; i < m; ++i) {
    uint32_t flags = 0, hash = 0, nodeId = 0, unused = 0, parent = 0, capacity = 0, k = 0;
    if (!r.U32(&flags) || !r.U32(&hash) || ((flags & 4) && !r.U32(&nodeId)) || ((flags & 16) && !r.U32(&unused)) ||
        !r.U32(&parent) || !r.U32(&capacity) || !r.U32(&k)) {
      Bad("node record " + std::to_string(i) + " cut short");
    }
    ordered node;
    const bool user = (flags & 1) != 0;
    const std::string name = TypeNameOf(hash, user);
    node["type"] = name.empty() ? Hex(hash) : name;
    if (name.empty()) node["user"] = user;
    if (flags & 4) node["id"] = static_cast<int32_t>(nodeId);
    node["words"] = WordList(r, k, "parameter words");
    if (flags & 2) {
      uint32_t length = 0;
      if (!r.U32(&length) || length > 255 || length > r.Left()) Bad("a bad node name");
      std::string text(length, '\0');
      r.Bytes(text.data(), length);
      node["name"] = text;
    }
    if (flags & 8) {
      uint32_t k2 = 0;
      if (!r.U32(&k2)) Bad("node record " + std::to_string(i) + " cut short");
      node["second"] = WordList(r, k2, "second words");
    }
    if (flags & 16) node["unused"] = static_cast<int32_t>(unused);
    if (flags & ~31u) Bad("node record " + std::to_string(i) + " has unknown flags");
    node["capacity"] = static_cast<int32_t>(capacity);
    parents[i] = static_cast<int32_t>(parent);
    if (i == 0 ? parents[i] != -1 : (parents[i] < 0 || static_cast<uint32_t>(parents[i]) >= i)) {
      Bad("node record " + std::to_string(i) + " names a parent that is not an earlier record");
    }
    nodes[i] = std::move(node);
  }
  // Children in record order; a record follows its parent's earlier
  // children and their subtrees (the order this compiler writes).
  std::vector<std::vector<uint32_t>> children(m);
  for (uint32_t i = 1; i < m; ++i) children[parents[i]].push_back(i);
  std::vector<uint32_t> expect;  // pre-order check
  std::vector<uint32_t> stack = {0};
  while (!stack.empty()) {
    const uint32_t i = stack.back();
    stack.pop_back();
    expect.push_back(i);
    for (auto it = children[i].rbegin(); it != children[i].rend(); ++it) stack.push_back(*it);
  }
  for (uint32_t i = 0; i < m; ++i) {
    if (expect[i] != i) Bad("the node records are not in tree order");
  }
  for (uint32_t i = 0; i < m; ++i) {
    const size_t n = children[i].size();
    if (nodes[i]["capacity"].get<int32_t>() == static_cast<int32_t>(n)) nodes[i].erase("capacity");
  }
  for (uint32_t i = m; i-- > 0;) {
    if (children[i].empty()) continue;
    ordered list = ordered::array();
    for (uint32_t c : children[i]) list.push_back(std::move(nodes[c]));
    nodes[i]["children"] = std::move(list);
  }
  ordered tree;
  tree["id"] = static_cast<int32_t>(id);
  tree["root"] = std::move(nodes[0]);
  return tree;
}

ordered DumpBlackboard(Reader& r) {
  uint8_t head[76];
  if (!r.Bytes(head, 76)) Bad("a blackboard chunk cut short");
  ordered bb;
  bb["replace"] = head[68];
  bb["capacity"] = static_cast<int8_t>(head[69]);
  bb["growth"] = static_cast<int8_t>(head[70]);
  const uint32_t n = static_cast<uint32_t>(head[72]) | static_cast<uint32_t>(head[73]) << 8 |
                     static_cast<uint32_t>(head[74]) << 16 | static_cast<uint32_t>(head[75]) << 24;
  if (n > r.Left() / 32) Bad("a blackboard chunk with a bad entry count");
  ordered vars = ordered::array();
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t w[8];
    for (uint32_t& x : w) r.U32(&x);
    ordered v;
    v["key"] = static_cast<int32_t>(w[4]);
    const auto type = static_cast<int32_t>(w[5]);
    if (type == 2 && w[1] == 0 && w[2] == 0 && w[3] == 0) {
      v["int"] = static_cast<int32_t>(w[0]);
    } else if (type == 3 && w[1] == 0 && w[2] == 0 && w[3] == 0 && std::isfinite(BitsFloat(w[0]))) {
      v["float"] = BitsFloat(w[0]);
    } else if (type == 1 && w[0] == 0 && w[1] == 0 && w[2] == 0 && w[3] == 0) {
      v["object"] = nullptr;
    } else if (type == 0) {
      v["vector"] = {static_cast<int32_t>(w[0]), static_cast<int32_t>(w[1]), static_cast<int32_t>(w[2]),
                     static_cast<int32_t>(w[3])};
    } else {
      v["type"] = type;
      v["value"] = {static_cast<int32_t>(w[0]), static_cast<int32_t>(w[1]), static_cast<int32_t>(w[2]),
                    static_cast<int32_t>(w[3])};
    }
    if (w[6] != 0) v["extra"] = static_cast<int32_t>(w[6]);
    vars.push_back(std::move(v));
  }
  bb["variables"] = std::move(vars);
  return bb;
}

// Indented JSON with lists of plain values kept on one line.
void Print(const ordered& v, int indent, std::string* out) {
  const std::string pad(static_cast<size_t>(indent) * 2, ' ');
  if (v.is_object()) {
    if (v.empty()) {
      *out += "{}";
      return;
    }
    *out += "{\n";
    size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
      *out += pad + "  " + ordered(it.key()).dump() + ": ";
      Print(it.value(), indent + 1, out);
      *out += i + 1 < v.size() ? ",\n" : "\n";
    }
    *out += pad + "}";
  } else if (v.is_array()) {
    bool flat = true;
    for (const auto& e : v) flat = flat && !e.is_structured();
    if (flat) {
      *out += "[";
      for (size_t i = 0; i < v.size(); ++i) *out += (i > 0 ? ", " : "") + v[i].dump();
      *out += "]";
      return;
    }
    *out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      *out += pad + "  ";
      Print(v[i], indent + 1, out);
      *out += i + 1 < v.size() ? ",\n" : "\n";
    }
    *out += pad + "]";
  } else {
    *out += v.dump();
  }
}

}  // namespace

bool CompileSource(const std::string& source, Bytes* out, std::string* error) {
  try {
    const json doc = json::parse(source, nullptr, true, true);
    OnlyKeys(doc, "the description", {"version", "extra", "blackboard", "trees"});
    if (!doc.contains("trees") || !doc["trees"].is_array() || doc["trees"].empty()) {
      Fail("the description", "\"trees\" must list at least one tree");
    }
    Bytes chunks;
    uint32_t chunkCount = 0;
    if (doc.contains("blackboard")) {
      BlackboardChunk(doc["blackboard"], "blackboard", &chunks);
      ++chunkCount;
    }
    for (size_t i = 0; i < doc["trees"].size(); ++i) {
      TreeChunk(doc["trees"][i], "trees[" + std::to_string(i) + "]", &chunks);
      ++chunkCount;
    }
    Bytes blob;
    PutTag(blob, "TB1Y");
    PutZeros(blob, 12);
    PutU32(blob, chunkCount + 1);
    PutZeros(blob, 12);
    PutTag(blob, "IZSY");
    PutTag(blob, "0000");
    PutZeros(blob, 16);
    blob.insert(blob.end(), chunks.begin(), chunks.end());

    const auto version =
        static_cast<int32_t>(doc.contains("version") ? Integer(doc["version"], "version", INT32_MIN, INT32_MAX) : 2);
    const uint32_t extra = doc.contains("extra") ? Word(doc["extra"], "extra") : 0;
    if (version < 2 && extra != 0) Fail("extra", "a pack of version below 2 has no extra word");
    Bytes pack;
    PutTag(pack, "BTPK");
    PutU32(pack, static_cast<uint32_t>(version));
    PutZeros(pack, 8);
    PutU32(pack, 32);
    PutU32(pack, static_cast<uint32_t>(blob.size()));
    PutU32(pack, extra);
    PutU32(pack, 0);
    pack.insert(pack.end(), blob.begin(), blob.end());
    *out = std::move(pack);
    return true;
  } catch (const CompileError& e) {
    if (error != nullptr) *error = e.text();
  } catch (const json::exception& e) {
    if (error != nullptr) *error = e.what();
  }
  return false;
}

bool DumpPack(const uint8_t* data, size_t size, std::string* text, std::string* error) {
  try {
    Reader file(data, size);
    char magic[4];
    uint32_t version = 0, skip = 0, offset = 0, blobSize = 0, extra = 0;
    if (!file.Bytes(magic, 4) || std::memcmp(magic, "BTPK", 4) != 0) Bad("not a tree pack (no \"BTPK\")");
    if (!file.U32(&version) || !file.U32(&skip) || !file.U32(&skip) || !file.U32(&offset) || !file.U32(&blobSize)) {
      Bad("the pack header is cut short");
    }
    if (static_cast<int32_t>(version) >= 2 && !file.U32(&extra)) Bad("the pack header is cut short");
    if (offset > size || blobSize > size - offset) Bad("the blob lies outside the file");
    Reader r(data + offset, blobSize);
    uint8_t head[56];
    if (!r.Bytes(head, 56) || std::memcmp(head, "TB1Y", 4) != 0 || std::memcmp(head + 32, "IZSY", 4) != 0) {
      Bad("the blob headers are damaged");
    }
    const uint32_t chunks = static_cast<uint32_t>(head[16]) | static_cast<uint32_t>(head[17]) << 8 |
                            static_cast<uint32_t>(head[18]) << 16 | static_cast<uint32_t>(head[19]) << 24;
    ordered doc;
    doc["version"] = static_cast<int32_t>(version);
    if (extra != 0) doc["extra"] = static_cast<int32_t>(extra);
    ordered trees = ordered::array();
    for (uint32_t c = 1; c < chunks; ++c) {
      char tag[4];
      if (!r.Bytes(tag, 4) || !r.Skip(12)) Bad("a chunk header is cut short");
      if (std::memcmp(tag, "IBBY", 4) == 0) {
        if (doc.contains("blackboard")) Bad("a second blackboard chunk");
        doc["blackboard"] = DumpBlackboard(r);
      } else if (std::memcmp(tag, "ITBY", 4) == 0) {
        trees.push_back(DumpTree(r));
      } else {
        Bad("a chunk of unknown kind \"" + std::string(tag, 4) + "\"");
      }
    }
    doc["trees"] = std::move(trees);
    text->clear();
    Print(doc, 0, text);
    *text += "\n";
    return true;
  } catch (const CompileError& e) {
    if (error != nullptr) *error = e.text();
  } catch (const ordered::exception& e) {
    if (error != nullptr) *error = e.what();
  }
  return false;
}

}  // namespace treec
