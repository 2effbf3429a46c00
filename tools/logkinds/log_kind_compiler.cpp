#include "tools/logkinds/log_kind_compiler.h"

#include <nlohmann/json.hpp>

#include <set>

#include "tools/msgc/message_compiler.h"
#include "tools/xltable/table_writer.h"

namespace logkinds {

namespace {

using nlohmann::json;

enum Column : size_t {
  kCategory,
  kStyle,
  kReserved,
  kFirstText,
  kSecondText,
  kExtraMessage,
  kLinkKind,
  kDisplayA,
  kDisplayB,
  kPriority,
  kNotice,
  kKeep,
};

bool Fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

bool IntField(const json& row, const char* name, int64_t lo, int64_t hi, int64_t* value, std::string* why) {
  if (!row.contains(name)) return true;
  const json& v = row.at(name);
  if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi) {
    *why = std::string(name) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  *value = v.get<int64_t>();
  return true;
}

// A text entry: its id into the record's column, its text into the
// message source.
bool TextField(const json& row, const char* name, std::set<int64_t>* ids, json* messages, int64_t* id,
               std::string* why) {
  if (!row.contains(name)) return true;
  const json& t = row.at(name);
  if (!t.is_object() || !t.contains("id") || !t.contains("text") || !t.at("text").is_string()) {
    *why = std::string(name) + " must be {\"id\": ..., \"text\": \"...\"}";
    return false;
  }
  if (!IntField(t, "id", 0, 1999999, id, why)) return false;
  if (!ids->insert(*id).second) {
    *why = std::string(name) + " text id " + std::to_string(*id) + " is used twice";
    return false;
  }
  const std::string text = t.at("text").get<std::string>();
  msgc::Bytes program;
  std::string compileError;
  if (!msgc::CompileMessageUtf8(text, &program, &compileError)) {
    *why = std::string(name) + " text does not compile: " + compileError;
    return false;
  }
  messages->push_back({{"id", *id}, {"text", text}});
  return true;
}

}  // namespace

bool CompileLogKinds(const std::string& source, Bytes* table, std::string* messageSource, std::string* error) {
  json doc;
  try {
    doc = json::parse(source);
  } catch (const json::exception& e) {
    return Fail(error, std::string("not JSON: ") + e.what());
  }
  if (!doc.is_object() || !doc.contains("kinds") || !doc.at("kinds").is_array()) {
    return Fail(error, "the source holds no \"kinds\" list");
  }
  xltable::TableBuilder builder({xltable::kInt16, xltable::kUInt8, xltable::kUInt8, xltable::kInt32, xltable::kInt32,
                                 xltable::kInt32, xltable::kInt16, xltable::kInt16, xltable::kInt16, xltable::kUInt8,
                                 xltable::kUInt8, xltable::kUInt8});
  for (int32_t kind = 0; kind < kKinds; ++kind) {
    const size_t r = builder.AddRecord();
    builder.SetInt(r, kCategory, -1);
    builder.SetInt(r, kStyle, 4);
    for (size_t c : {kFirstText, kSecondText, kExtraMessage, kLinkKind, kDisplayA, kDisplayB}) builder.SetInt(r, c, -1);
  }
  std::set<int64_t> kinds;
  std::set<int64_t> ids;
  json messages = json::array();
  for (const json& row : doc.at("kinds")) {
    std::string why;
    int64_t kind = -1;
    if (!row.is_object() || !IntField(row, "kind", 0, kKinds - 1, &kind, &why) || kind < 0) {
      return Fail(error, "a row without a kind 0-574: " + row.dump());
    }
    auto bad = [&](const std::string& what) { return Fail(error, "kind " + std::to_string(kind) + ": " + what); };
    if (!kinds.insert(kind).second) return bad("listed twice");
    const auto r = static_cast<size_t>(kind);
    int64_t category = -1, style = 4, extra = -1, link = -1, displayA = -1, displayB = -1;
    int64_t first = -1, second = -1;
    if (!IntField(row, "category", -1, 8, &category, &why) || !IntField(row, "style", 0, 5, &style, &why) ||
        !IntField(row, "extra_message", -1, INT32_MAX, &extra, &why) ||
        !IntField(row, "link_kind", -1, 2, &link, &why) || !IntField(row, "display_a", -1, INT16_MAX, &displayA, &why) ||
        !IntField(row, "display_b", -1, INT16_MAX, &displayB, &why) ||
        !TextField(row, "short", &ids, &messages, &first, &why) ||
        !TextField(row, "detail", &ids, &messages, &second, &why)) {
      return bad(why);
    }
    bool priority = false, notice = false, keep = false;
    if (row.contains("flags")) {
      if (!row.at("flags").is_array()) return bad("flags must be a list");
      for (const json& f : row.at("flags")) {
        const std::string name = f.is_string() ? f.get<std::string>() : std::string();
        if (name == "priority") {
          priority = true;
        } else if (name == "notice") {
          notice = true;
        } else if (name == "keep") {
          keep = true;
        } else {
          return bad("unknown flag " + f.dump());
        }
      }
    }
    builder.SetInt(r, kCategory, category);
    builder.SetInt(r, kStyle, style);
    builder.SetInt(r, kFirstText, first);
    builder.SetInt(r, kSecondText, second);
    builder.SetInt(r, kExtraMessage, extra);
    builder.SetInt(r, kLinkKind, link);
    builder.SetInt(r, kDisplayA, displayA);
    builder.SetInt(r, kDisplayB, displayB);
    builder.SetInt(r, kPriority, priority ? 1 : 0);
    builder.SetInt(r, kNotice, notice ? 1 : 0);
    builder.SetInt(r, kKeep, keep ? 1 : 0);
  }
  if (!builder.Build(table, error)) return false;
  *messageSource = json{{"file", "msggame"}, {"compress", true}, {"messages", messages}}.dump(1);
  return true;
}

}  // namespace logkinds
