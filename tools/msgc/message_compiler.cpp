#include "tools/msgc/message_compiler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "game/system/message_codes.h"
#include "tools/xltable/table_writer.h"

namespace msgc {
namespace {

using namespace msgcode;

struct RefName {
  const char* name;
  Group group;
};

constexpr RefName kRefNames[] = {
    {"num", kNumber},    {"str", kString},   {"officer", kOfficer}, {"castle", kCastle}, {"clan", kClan},
    {"corps", kCorps},   {"unit", kUnit},    {"kuni", kOldProvince}, {"rec", kKind10},   {"tribe", kTribe},
    {"prov", kProvince}, {"bunit", kPointer}, {"pair", kNamePair},
};

void PutLe32(Bytes* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutToken(Bytes* b, uint8_t token) {
  b->push_back(kFlow);
  b->push_back(kFlow);
  b->push_back(token);
}

std::string Hex(char16_t u) {
  char s[16];
  std::snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(u));
  return s;
}

// The bytes of one text-mode run.
Bytes TextRunBytes(const std::u16string& units) {
  Bytes b = {kSwitch, kSwitch, kTextOn};
  for (char16_t u : units) {
    b.push_back(static_cast<uint8_t>(u & 0xFF));
    b.push_back(static_cast<uint8_t>(u >> 8));
  }
  b.insert(b.end(), {kSwitch, kSwitch, kTextOff});
  return b;
}

// Whether a text run reads back as the same text, both when it is printed
// and when the region holding it is skipped (skipping scans every byte for
// flow tokens and the commands that carry operands).
bool IsSafeRun(const std::u16string& units) {
  for (size_t i = 0; i + 1 < units.size(); ++i) {
    // 07 07 at a unit's start followed by 02 would end text mode early.
    if (units[i] == 0x0707 && (units[i + 1] & 0xFF) == kTextOff) return false;
  }
  const Bytes b = TextRunBytes(units);
  size_t p = 0;
  while (p < b.size()) {
    if (b[p] == kFlow && p + 1 < b.size() && b[p + 1] == kFlow) return false;
    if (b[p] == kCommand && p + 1 < b.size()) {
      const uint8_t c = b[p + 1];
      if (c == kCall || c == kJump) {
        if (p + 6 > b.size()) return false;  // the operand would run past the text
        p += 6;
        continue;
      }
      // A count after "S%" would skip that many more regions.
      if (c == kSelect && p + 3 < b.size() && b[p + 2] == '%' && std::isdigit(b[p + 3])) return false;
      p += 2;
      continue;
    }
    ++p;
  }
  return true;
}

class Compiler {
 public:
  bool Compile(std::u16string_view source, Bytes* out, std::string* error) {
    size_t i = 0;
    bool ok = true;
    while (ok && i < source.size()) {
      const char16_t u = source[i];
      if (u == u'{' && i + 1 < source.size() && source[i + 1] == u'{') {
        text_.push_back(u'{');
        i += 2;
      } else if (u == u'}' && i + 1 < source.size() && source[i + 1] == u'}') {
        text_.push_back(u'}');
        i += 2;
      } else if (u == u'}') {
        ok = Fail("a '}' without its '{' (write '}}' for the character)");
      } else if (u == u'{') {
        const size_t close = source.find(u'}', i + 1);
        if (close == std::u16string_view::npos) {
          ok = Fail("a '{' without its '}' (write '{{' for the character)");
          break;
        }
        std::string code;
        for (size_t k = i + 1; k < close; ++k) {
          if (source[k] > 126) {
            ok = Fail("only ASCII may stand inside '{' '}'");
            break;
          }
          code.push_back(static_cast<char>(source[k]));
        }
        if (ok) ok = FlushText() && Statement(code);
        i = close + 1;
      } else if (u == 0) {
        ok = Fail("a NUL character in the text");
      } else {
        text_.push_back(u);
        ++i;
      }
    }
    if (ok) ok = FlushText();
    if (ok) {
      while (!blocks_.empty() && blocks_.back().select) CloseSelect();
      if (!blocks_.empty()) ok = Fail("an {if} without its {end}");
    }
    if (!ok) {
      if (error != nullptr) *error = error_;
      return false;
    }
    PutToken(&bytes_, kTokenEnd);
    *out = std::move(bytes_);
    return true;
  }

 private:
  struct Block {
    bool select;
    size_t countAt;    // where a select's count goes
    int32_t alternatives;
  };

  bool Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
  }

  // Text runs; a run is split where its bytes would read back wrongly.
  bool FlushText() {
    if (text_.empty()) return true;
    std::u16string run;
    for (char16_t u : text_) {
      run.push_back(u);
      if (IsSafeRun(run)) continue;
      run.pop_back();
      if (!run.empty()) {
        const Bytes b = TextRunBytes(run);
        bytes_.insert(bytes_.end(), b.begin(), b.end());
      }
      run.assign(1, u);
      if (!IsSafeRun(run)) return Fail("the character " + Hex(u) + " cannot be stored in a message");
    }
    const Bytes b = TextRunBytes(run);
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    text_.clear();
    return true;
  }

  // ---- code inside braces ----
  void SkipSpaces() {
    while (at_ < code_.size() && code_[at_] == ' ') ++at_;
  }
  bool AtEnd() {
    SkipSpaces();
    return at_ >= code_.size();
  }
  bool Accept(const char* word) {
    SkipSpaces();
    const size_t n = std::char_traits<char>::length(word);
    if (code_.compare(at_, n, word) != 0) return false;
    at_ += n;
    return true;
  }
  std::string Word() {
    SkipSpaces();
    const size_t start = at_;
    while (at_ < code_.size() && (std::isalnum(static_cast<unsigned char>(code_[at_])) || code_[at_] == '_' ||
                                  code_[at_] == '/')) {
      ++at_;
    }
    return code_.substr(start, at_ - start);
  }
  bool Number(uint64_t limit, uint32_t* value) {
    SkipSpaces();
    if (at_ >= code_.size() || !std::isdigit(static_cast<unsigned char>(code_[at_]))) {
      return Fail("a number is missing in {" + code_ + "}");
    }
    uint64_t v = 0;
    int digits = 0;
    while (at_ < code_.size() && std::isdigit(static_cast<unsigned char>(code_[at_]))) {
      v = v * 10 + static_cast<uint64_t>(code_[at_++] - '0');
      if (++digits > 10 || v > limit) return Fail("the number is too large in {" + code_ + "}");
    }
    *value = static_cast<uint32_t>(v);
    return true;
  }
  // One printable character: a field, a colour letter or an escape letter.
  bool Letter(uint8_t* b) {
    SkipSpaces();
    if (at_ < code_.size() && code_[at_] == '#') {
      ++at_;
      uint32_t v = 0;
      if (!Number(255, &v)) return false;
      if (v < 32) return Fail("a field byte below 32 in {" + code_ + "}");
      *b = static_cast<uint8_t>(v);
      return true;
    }
    if (at_ >= code_.size() || code_[at_] <= ' ') return Fail("a letter is missing in {" + code_ + "}");
    *b = static_cast<uint8_t>(code_[at_++]);
    return true;
  }

  bool Statement(const std::string& code) {
    code_ = code;
    at_ = 0;
    bareRef_ = false;
    functionDepth_ = 0;
    const size_t start = at_;
    const std::string word = Word();
    bool ok = false;
    if (word == "if") {
      PutToken(&bytes_, kTokenIf);
      ok = Condition();
      if (ok) blocks_.push_back(Block{false, 0, 0});
    } else if (word == "end") {
      while (!blocks_.empty() && blocks_.back().select) CloseSelect();
      if (blocks_.empty()) return Fail("an {end} without its {if}");
      blocks_.pop_back();
      PutToken(&bytes_, kTokenEnd);
      ok = true;
    } else if (word == "select") {
      bytes_.push_back(kCommand);
      bytes_.push_back(kSelect);
      const size_t countAt = bytes_.size();
      ok = Expression();
      if (ok) blocks_.push_back(Block{true, countAt, 0});
    } else if (word == "or") {
      if (blocks_.empty() || !blocks_.back().select) return Fail("an {or} outside a {select}");
      ++blocks_.back().alternatives;
      PutToken(&bytes_, kTokenEnd);
      ok = true;
    } else if (word == "call" || word == "jump") {
      uint32_t number = 0;
      ok = Number(1999999, &number);
      if (ok) {
        bytes_.push_back(kCommand);
        bytes_.push_back(word == "call" ? kCall : kJump);
        PutLe32(&bytes_, number);
      }
    } else if (word == "return") {
      bytes_.push_back(kCommand);
      bytes_.push_back(kReturn);
      ok = Expression();
    } else if (word == "set") {
      ok = SetStatement();
    } else if (word == "colour" || word == "/colour") {
      uint8_t letter = 'Z';
      ok = word == "/colour" || Letter(&letter);
      if (ok) bytes_.insert(bytes_.end(), {kEscape, 'C', letter});
    } else if (word == "esc") {
      uint8_t letter = 0;
      ok = Letter(&letter);
      if (ok) {
        bytes_.insert(bytes_.end(), {kEscape, letter});
        if (!AtEnd()) {
          uint8_t second = 0;
          ok = Letter(&second);
          if (ok) bytes_.push_back(second);
        }
      }
    } else {
      // A value to print: a reference or a function first.
      at_ = start;
      SkipSpaces();
      if (at_ < code_.size() && std::isdigit(static_cast<unsigned char>(code_[at_]))) {
        return Fail("a value to print starts with a reference or a function: {" + code_ + "}");
      }
      topRefs_ = 0;
      topOperators_ = 0;
      ok = Expression();
      // A tag's text is what prints, whatever follows it.
      if (ok && topRefs_ > 0 && topOperators_ > 0) {
        return Fail("a value with a reference prints the reference's text; {set} a number slot to the result and "
                    "print that: {" + code_ + "}");
      }
    }
    if (ok && !AtEnd()) return Fail("unexpected '" + code_.substr(at_) + "' in {" + code_ + "}");
    return ok;
  }

  void CloseSelect() {
    const Block block = blocks_.back();
    blocks_.pop_back();
    const std::string count = "%" + std::to_string(block.alternatives + 1);
    bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(block.countAt), count.begin(), count.end());
  }

  bool SetStatement() {
    const std::string name = Word();
    Group group = kInvalid;
    int32_t slot = 0;
    if (!RefSlot(name, &group, &slot)) return false;
    if (group != kNumber && group != kString && !(group >= kOfficer && group <= kProvince)) {
      return Fail("{set} cannot change " + name);
    }
    if (!Accept("=")) return Fail("{set} needs '=' in {" + code_ + "}");
    bytes_.insert(bytes_.end(), {kCommand, kSet, kValue, static_cast<uint8_t>(FirstCode(group) + slot)});
    return Expression();
  }

  bool RefSlot(const std::string& name, Group* group, int32_t* slot) {
    for (const RefName& r : kRefNames) {
      const std::string base = r.name;
      if (name.size() == base.size() + 1 && name.compare(0, base.size(), base) == 0 &&
          std::isdigit(static_cast<unsigned char>(name.back()))) {
        *group = r.group;
        *slot = name.back() - '0';
        return true;
      }
    }
    return Fail("unknown name '" + name + "' in {" + code_ + "}");
  }

  bool Condition() {
    if (!Comparison()) return false;
    for (;;) {
      if (Accept("&&")) {
        bytes_.insert(bytes_.end(), {kJoin, '&'});
      } else if (Accept("||")) {
        bytes_.insert(bytes_.end(), {kJoin, '|'});
      } else {
        return true;
      }
      if (!Comparison()) return false;
    }
  }

  bool Comparison() {
    if (!Expression()) return false;
    static const struct {
      const char* text;
      uint8_t op;
    } kOps[] = {{"!=", '!'}, {"<=", '{'}, {">=", '}'}, {"==", '='}, {"<", '<'}, {">", '>'}};
    for (const auto& op : kOps) {
      if (Accept(op.text)) {
        bytes_.insert(bytes_.end(), {kCompare, op.op});
        return Expression();
      }
    }
    return true;
  }

  bool Expression() {
    if (!Operand()) return false;
    for (;;) {
      SkipSpaces();
      if (at_ >= code_.size()) return true;
      const char c = code_[at_];
      if (c != '+' && c != '-' && c != '*' && c != '/' && c != '%') return true;
      ++at_;
      if (functionDepth_ == 0) ++topOperators_;
      bytes_.insert(bytes_.end(), {kOperator, static_cast<uint8_t>(c)});
      bareRef_ = false;
      if (!Operand()) return false;
    }
  }

  bool Operand() {
    SkipSpaces();
    if (at_ >= code_.size()) return Fail("an operand is missing in {" + code_ + "}");
    if (std::isdigit(static_cast<unsigned char>(code_[at_]))) {
      // A bare reference would take the literal's first byte as its field.
      if (bareRef_) return Fail("a reference without a field cannot be followed by a number: {" + code_ + "}");
      uint32_t v = 0;
      if (!Number(UINT32_MAX, &v)) return false;
      const std::string digits = "%" + std::to_string(v);
      bytes_.insert(bytes_.end(), digits.begin(), digits.end());
      return true;
    }
    const std::string name = Word();
    if (name.empty()) return Fail("an operand is missing in {" + code_ + "}");
    if (name == "percent" || name == "random" || name == "fn") {
      uint8_t selector = name == "percent" ? kFunctionPercent : kFunctionRandom;
      if (name == "fn") {
        if (!Accept(".") || !Letter(&selector)) return Fail("fn needs its selector: fn.X(...)");
        if (selector < kFirstFunction || selector > kLastFunction) return Fail("no function has that selector");
      }
      bytes_.insert(bytes_.end(), {kValue, kFunctionCode, selector});
      bareRef_ = false;
      if (!Accept("(")) return Fail("a function needs its operands in '(' ')'");
      int32_t count = 0;
      ++functionDepth_;
      if (!Accept(")")) {
        do {
          if (!Expression()) return false;
          ++count;
        } while (Accept(","));
        if (!Accept(")")) return Fail("a ')' is missing in {" + code_ + "}");
      }
      --functionDepth_;
      if (count != FunctionOperandCount(selector)) return Fail("wrong number of operands in {" + code_ + "}");
      bareRef_ = false;
      return true;
    }
    Group group = kInvalid;
    int32_t slot = 0;
    if (!RefSlot(name, &group, &slot)) return false;
    if (functionDepth_ == 0) ++topRefs_;
    bytes_.push_back(kValue);
    bytes_.push_back(static_cast<uint8_t>(FirstCode(group) + slot));
    bareRef_ = false;
    if (Accept(".")) {
      uint8_t field = 0;
      if (!Letter(&field)) return false;
      bytes_.push_back(field);
    } else if (group == kNumber || group == kString) {
      bytes_.push_back('2');
    } else {
      bareRef_ = true;  // answers its slot value
    }
    return true;
  }

  Bytes bytes_;
  std::u16string text_;
  std::vector<Block> blocks_;
  std::string code_;
  size_t at_ = 0;
  bool bareRef_ = false;
  int32_t functionDepth_ = 0;
  int32_t topRefs_ = 0;
  int32_t topOperators_ = 0;
  std::string error_;
};

constexpr uint32_t kSegmentSize = 10000;

bool BuildTextFile(const std::map<uint32_t, std::u16string>& texts, bool eventFile, bool compress, Bytes* out,
                   std::string* error) {
  const uint32_t tableCount = eventFile ? 1 : 5;
  std::vector<std::vector<std::u16string>> tables(tableCount);
  for (const auto& [id, text] : texts) {
    uint32_t table = 0;
    uint32_t entry = 0;
    if (!StrDataSlot(id, eventFile, &table, &entry)) {
      *error = "message id " + std::to_string(id) + " has no place in " + (eventFile ? "ev_strdata" : "strdata");
      return false;
    }
    if (tables[table].size() <= entry) tables[table].resize(entry + 1);
    tables[table][entry] = text;
  }
  std::vector<Bytes> subFiles;
  for (const auto& table : tables) {
    Bytes block;
    if (!xltable::BuildTextTable(table, &block, error)) return false;
    subFiles.push_back(std::move(block));
  }
  return xltable::BuildOffsetTableFile(subFiles, compress, out, error);
}

}  // namespace

bool CompileMessage(std::u16string_view source, Bytes* out, std::string* error) {
  Compiler compiler;
  return compiler.Compile(source, out, error);
}

bool CompileMessageUtf8(std::string_view source, Bytes* out, std::string* error) {
  std::u16string text;
  if (!xltable::Utf8ToUtf16(source, &text)) {
    *error = "the text is not UTF-8";
    return false;
  }
  return CompileMessage(text, out, error);
}

bool BuildSegments(const std::map<uint32_t, Bytes>& messages, std::vector<Bytes>* segments, std::string* error) {
  segments->clear();
  if (!messages.empty() && messages.rbegin()->first >= 2000000) {
    *error = "message number " + std::to_string(messages.rbegin()->first) + " is 2,000,000 or more";
    return false;
  }
  const uint32_t segmentCount = messages.empty() ? 1 : messages.rbegin()->first / kSegmentSize + 1;
  for (uint32_t s = 0; s < segmentCount; ++s) {
    auto first = messages.lower_bound(s * kSegmentSize);
    auto last = messages.lower_bound((s + 1) * kSegmentSize);
    uint32_t count = 0;
    for (auto it = first; it != last; ++it) count = it->first - s * kSegmentSize + 1;
    Bytes segment;
    PutLe32(&segment, count);
    segment.resize(4 + 4 * static_cast<size_t>(count));
    // An entry without a message reads an empty program.
    const auto empty = static_cast<uint32_t>(segment.size());
    PutToken(&segment, kTokenEnd);
    for (uint32_t e = 0; e < count; ++e) {
      auto it = messages.find(s * kSegmentSize + e);
      uint32_t offset = empty;
      if (it != messages.end()) {
        offset = static_cast<uint32_t>(segment.size());
        segment.insert(segment.end(), it->second.begin(), it->second.end());
      }
      for (int i = 0; i < 4; ++i) segment[4 + 4 * e + i] = static_cast<uint8_t>(offset >> (8 * i));
    }
    segments->push_back(std::move(segment));
  }
  return true;
}

bool StrDataSlot(uint32_t id, bool eventFile, uint32_t* table, uint32_t* entry) {
  if (eventFile) {
    if (id < 29061 || id > 46928) return false;
    *table = 0;
    *entry = id - 29061;
    return true;
  }
  static constexpr struct {
    uint32_t first, last;
  } kTables[] = {{0, 24958}, {24960, 29059}, {46930, 49929}, {49931, 50052}, {50054, 50073}};
  for (uint32_t t = 0; t < 5; ++t) {
    if (id >= kTables[t].first && id <= kTables[t].last) {
      *table = t;
      *entry = id - kTables[t].first;
      return true;
    }
  }
  return false;
}

bool MergeSources(const std::vector<std::string>& jsons, std::string* merged, std::string* error) {
  nlohmann::json result;
  for (size_t i = 0; i < jsons.size(); ++i) {
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(jsons[i]);
    } catch (const nlohmann::json::exception& e) {
      *error = "source " + std::to_string(i + 1) + " is not JSON: " + e.what();
      return false;
    }
    if (!doc.is_object() || !doc.contains("file") || !doc["file"].is_string() || !doc.contains("messages") ||
        !doc["messages"].is_array()) {
      *error = "source " + std::to_string(i + 1) + " needs \"file\" and \"messages\"";
      return false;
    }
    if (i == 0) {
      result = doc;
      continue;
    }
    if (doc["file"] != result["file"]) {
      *error = "source " + std::to_string(i + 1) + " is of another file";
      return false;
    }
    for (const auto& m : doc["messages"]) result["messages"].push_back(m);
  }
  if (result.is_null()) {
    *error = "no source";
    return false;
  }
  *merged = result.dump();
  return true;
}

bool CompileSource(const std::string& json, Bytes* out, std::string* error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    *error = std::string("not JSON: ") + e.what();
    return false;
  }
  if (!doc.is_object() || !doc.contains("file") || !doc["file"].is_string() || !doc.contains("messages") ||
      !doc["messages"].is_array()) {
    *error = "the source needs \"file\" and \"messages\"";
    return false;
  }
  const std::string file = doc["file"].get<std::string>();
  if (file != "msggame" && file != "strdata" && file != "ev_strdata") {
    *error = "unknown file \"" + file + "\"";
    return false;
  }
  const bool compress = doc.value("compress", true);
  std::map<uint32_t, Bytes> programs;
  std::map<uint32_t, std::u16string> texts;
  for (const auto& m : doc["messages"]) {
    if (!m.is_object() || !m.contains("id") || !m["id"].is_number_unsigned() || !m.contains("text") ||
        !m["text"].is_string()) {
      *error = "every message needs an unsigned \"id\" and a \"text\"";
      return false;
    }
    const uint64_t id = m["id"].get<uint64_t>();
    if (id > UINT32_MAX) {
      *error = "message id " + std::to_string(id) + " is too large";
      return false;
    }
    const auto key = static_cast<uint32_t>(id);
    const std::string where = "message " + std::to_string(id) + ": ";
    if (programs.count(key) != 0 || texts.count(key) != 0) {
      *error = where + "the id is given twice";
      return false;
    }
    std::u16string text;
    if (!xltable::Utf8ToUtf16(m["text"].get<std::string>(), &text)) {
      *error = where + "the text is not UTF-8";
      return false;
    }
    if (file == "msggame") {
      Bytes program;
      std::string why;
      if (!CompileMessage(text, &program, &why)) {
        *error = where + why;
        return false;
      }
      programs[key] = std::move(program);
    } else {
      texts[key] = std::move(text);
    }
  }
  if (file != "msggame") return BuildTextFile(texts, file == "ev_strdata", compress, out, error);
  std::vector<Bytes> segments;
  if (!BuildSegments(programs, &segments, error)) return false;
  return xltable::BuildOffsetTableFile(segments, compress, out, error);
}

}  // namespace msgc
