#pragma once
// Checked reading of a readable source's JSON: a fault names its place
// ("events[2].kind: the value 9 is out of range") and ends the compile.
// Every object allows "comment" beside its own keys; any other unknown key
// is refused, so that a misspelt field never passes silently.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace compilerkit {

class CompileError {
 public:
  explicit CompileError(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
  throw CompileError(where + ": " + what);
}

template <class Json>
void OnlyKeys(const Json& object, const std::string& where, std::initializer_list<const char*> allowed) {
  if (!object.is_object()) Fail(where, "an object is expected");
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = it.key() == "comment";
    for (const char* k : allowed) known = known || it.key() == k;
    if (!known) Fail(where, "unknown key \"" + it.key() + "\"");
  }
}

// An integer within [lo, hi]; true and false read as 1 and 0.
template <class Json>
int64_t Integer(const Json& v, const std::string& where, int64_t lo, int64_t hi) {
  if (v.is_boolean()) return v.template get<bool>() ? 1 : 0;
  if (!v.is_number_integer()) Fail(where, "an integer is expected");
  const int64_t n = v.is_number_unsigned()
                        ? static_cast<int64_t>(std::min<uint64_t>(v.template get<uint64_t>(), INT64_MAX))
                        : v.template get<int64_t>();
  if (n < lo || n > hi) Fail(where, "the value " + std::to_string(n) + " is out of range");
  return n;
}

}  // namespace compilerkit
