#include "game/system/text_format.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/base/code_page.h"
#include "game/base/temp_string_ring.h"
#include "game/base/wide_format.h"
#include "game/system/message_tables.h"
#include "game/system/name_collation.h"
#include "lib/qwinsys/qd3dapp.h"

namespace {

// The formatter's own working area per call, in units (4,096 bytes): the
// copy of a text argument, the sub-format and the formatted piece.
constexpr uint32_t kScratchUnits = 2048;
// Room for one formatted number.
constexpr uint32_t kNumberRoom = 32;

// Where the formatter takes its arguments from.
class ArgSource {
 public:
  virtual ~ArgSource() = default;
  virtual bool NextInt(int32_t* v) = 0;
  virtual bool NextDouble(double* v) = 0;
  virtual bool NextText(const char16_t** v) = 0;
};

// A va_list: the caller's format is trusted to match it.
class VaListArgs final : public ArgSource {
 public:
  explicit VaListArgs(va_list args) { va_copy(args_, args); }
  ~VaListArgs() override { va_end(args_); }
  bool NextInt(int32_t* v) override {
    *v = va_arg(args_, int32_t);
    return true;
  }
  bool NextDouble(double* v) override {
    *v = va_arg(args_, double);
    return true;
  }
  bool NextText(const char16_t** v) override {
    *v = va_arg(args_, const char16_t*);
    return true;
  }

 private:
  va_list args_;
};

// Typed arguments: a conversion without an argument of its kind fails.
class CheckedArgs final : public ArgSource {
 public:
  CheckedArgs(const FormatArg* args, int32_t count) : args_(args), count_(args == nullptr ? 0 : count) {}
  bool NextInt(int32_t* v) override {
    const FormatArg* a = Next(FormatArg::kInt);
    if (a != nullptr) *v = a->i;
    return a != nullptr;
  }
  bool NextDouble(double* v) override {
    const FormatArg* a = Next(FormatArg::kDouble);
    if (a != nullptr) *v = a->d;
    return a != nullptr;
  }
  bool NextText(const char16_t** v) override {
    const FormatArg* a = Next(FormatArg::kText);
    if (a != nullptr) *v = a->s;
    return a != nullptr;
  }

 private:
  const FormatArg* Next(FormatArg::Kind kind) {
    if (next_ >= count_ || args_[next_].kind != kind) return nullptr;
    return &args_[next_++];
  }
  const FormatArg* args_;
  int32_t count_;
  int32_t next_ = 0;
};

bool IsConversion(char16_t c) { return c == u'd' || c == u'x' || c == u'f' || c == u's'; }

// Flags, width, precision and the length letters that mean nothing for
// 32-bit values and UTF-16 texts.
bool IsSpecUnit(char16_t c) {
  return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'.' ||
         c == u'l' || c == u'h';
}

// The decimal number written just before the conversion letter (0 when
// there is none).
uint32_t NumberBeforeLetter(const char16_t* spec, uint32_t length) {
  uint32_t end = length;
  while (end > 0 && (spec[end - 1] == u'l' || spec[end - 1] == u'h')) --end;
  uint32_t start = end;
  while (start > 0 && spec[start - 1] >= u'0' && spec[start - 1] <= u'9') --start;
  uint32_t n = 0;
  for (uint32_t i = start; i < end; ++i) {
    n = n * 10 + static_cast<uint32_t>(spec[i] - u'0');
    if (n > kScratchUnits) return kScratchUnits;  // no piece of that size fits
  }
  return n;
}

int32_t Format(char16_t* out, int32_t outBytes, const char16_t* format, ArgSource& args) {
  if (out == nullptr) return 0;
  if (outBytes > 1) out[0] = 0;
  if (format == nullptr || format[0] == 0) return 0;
  const uint32_t capacity = outBytes > 0 ? static_cast<uint32_t>(outBytes) / 2 : 0;
  uint32_t written = 0;
  const char16_t* p = format;
  while (*p != 0) {
    if (*p != u'%' || p[1] == u'%') {
      const char16_t c = *p;
      p += c == u'%' ? 2 : 1;
      if (capacity - written < 2) break;  // only the terminator's unit is left
      out[written++] = c;
      out[written] = 0;
      continue;
    }
    const char16_t* spec = p + 1;
    const char16_t* q = spec;
    while (*q != 0 && !IsConversion(*q)) ++q;
    if (*q == 0) break;  // the format ends inside a conversion
    const auto specLength = static_cast<uint32_t>(q - spec);
    if (specLength + 3 > kScratchUnits) break;
    // The sub-format: "%", the flags, width and precision, the letter.
    std::u16string sub = u"%";
    bool known = true;
    for (uint32_t i = 0; i < specLength; ++i) {
      if (!IsSpecUnit(spec[i])) known = false;
      else if (spec[i] != u'l' && spec[i] != u'h') sub.push_back(spec[i]);
    }
    if (!known) break;
    sub.push_back(*q);

    char16_t piece[kScratchUnits];
    int32_t n = -1;
    switch (*q) {
      case u'd': {
        int32_t v = 0;
        if (args.NextInt(&v)) n = FormatWide(piece, kNumberRoom + 1, sub.c_str(), v);
        break;
      }
      case u'x': {
        int32_t v = 0;
        if (args.NextInt(&v)) n = FormatWide(piece, kNumberRoom + 1, sub.c_str(), static_cast<uint32_t>(v));
        break;
      }
      case u'f': {
        double v = 0.0;
        if (args.NextDouble(&v)) n = FormatWide(piece, kNumberRoom + 1, sub.c_str(), v);
        break;
      }
      default: {  // 's'
        const char16_t* text = nullptr;
        if (!args.NextText(&text)) break;
        if (text == nullptr) text = u"";
        const uint32_t length = WStrLen(text);
        const uint32_t room = std::max(length, NumberBeforeLetter(spec, specLength));
        // The text's copy, the sub-format and the piece share the area.
        if (static_cast<uint64_t>(length) + 1 + sub.size() + 1 + room + 1 > kScratchUnits) break;
        n = FormatWide(piece, room + 1, sub.c_str(), text);
        break;
      }
    }
    if (n < 0) break;
    if (static_cast<uint64_t>(written) + static_cast<uint32_t>(n) + 1 > capacity) break;
    std::memcpy(out + written, piece, static_cast<size_t>(n) * sizeof(char16_t));
    written += static_cast<uint32_t>(n);
    out[written] = 0;
    p = q + 1;
  }
  return static_cast<int32_t>(written);
}

constexpr int32_t kScratchBytes = TempStringRing::kWideChars * 2;

char16_t* Scratch() { return TempStringRing::GetInstance().NextWide(); }

// A message text used as the format of one number.
const char16_t* FormatWithNumber(const char16_t* format, int32_t n) {
  char16_t* out = Scratch();
  const FormatArg arg = FormatArg::Int(n);
  FormatTextChecked(out, kScratchBytes, format, &arg, 1);
  return out;
}

const char16_t* Msg(uint32_t id) { return GetMsgText(id); }

}  // namespace

int32_t FormatTextV(char16_t* out, int32_t outBytes, const char16_t* format, va_list args) {
  VaListArgs source(args);
  return Format(out, outBytes, format, source);
}

int32_t FormatText(char16_t* out, int32_t outBytes, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int32_t n = FormatTextV(out, outBytes, format, args);
  va_end(args);
  return n;
}

int32_t FormatTextChecked(char16_t* out, int32_t outBytes, const char16_t* format, const FormatArg* args,
                          int32_t argCount) {
  CheckedArgs source(args, argCount);
  return Format(out, outBytes, format, source);
}

uint32_t WStrLen(const char16_t* text) {
  uint32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

uint32_t WStrLenOrZero(const char16_t* text) { return text == nullptr ? 0 : WStrLen(text); }

void WStrCpy(char16_t* dst, const char16_t* src) {
  std::memcpy(dst, src, (static_cast<size_t>(WStrLen(src)) + 1) * sizeof(char16_t));
}

char16_t* WStrNCpy(char16_t* dst, const char16_t* src, uint32_t n) {
  const uint32_t count = std::min(WStrLen(src) + 1, n);
  std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(char16_t));
  return dst + count;
}

char16_t* WStrCat(char16_t* dst, uint32_t dstBytes, const char16_t* src) {
  if (dst == nullptr) return nullptr;
  const uint64_t have = WStrLen(dst);
  const uint64_t add = WStrLen(src);
  if ((have + add + 1) * 2 <= dstBytes) {
    std::memcpy(dst + have, src, static_cast<size_t>(add + 1) * sizeof(char16_t));
  }
  return dst;
}

int32_t WStrNCmp(const char16_t* a, const char16_t* b, uint32_t n) {
  if (a == nullptr || b == nullptr) return -100;
  for (uint32_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]);
    if (a[i] == 0) break;
  }
  return 0;
}

int32_t CompareReadingJapanese(const char16_t* a, const char16_t* b) {
  if (a == nullptr || b == nullptr) return -100;
  if (KanaLess(a, b)) return -1;
  return KanaLess(b, a) ? 1 : 0;
}

int32_t WStrCmp40(const char16_t* a, const char16_t* b) {
  char16_t x[40];
  char16_t y[40];
  WStrNCpy(x, a, 40);
  WStrNCpy(y, b, 40);
  x[39] = 0;
  y[39] = 0;
  return WStrNCmp(x, y, 40);
}

bool WStrEquals40(const char16_t* a, const char16_t* b) { return WStrCmp40(a, b) == 0; }

const char16_t* WStrFindFrom(const char16_t* text, const char16_t* part) {
  if (text == nullptr || part == nullptr) return nullptr;
  constexpr uint32_t kMax = TempStringRing::kWideChars;
  std::u16string haystack(text, std::min(WStrLen(text), kMax - 1));
  std::u16string needle(part, std::min(WStrLen(part), kMax - 1));
  const size_t at = haystack.find(needle);
  if (at == std::u16string::npos) return nullptr;
  char16_t* out = Scratch();
  const size_t n = std::min<size_t>(haystack.size() - at, kMax - 1);
  std::memcpy(out, haystack.data() + at, n * sizeof(char16_t));
  out[n] = 0;
  return out;
}

int32_t WStrToInt(const char16_t* text) {
  if (text == nullptr) return 0;
  char16_t copy[TempStringRing::kWideChars];
  const uint32_t n = std::min(WStrLen(text), static_cast<uint32_t>(TempStringRing::kWideChars - 1));
  std::memcpy(copy, text, n * sizeof(char16_t));
  copy[n] = 0;
  const char* narrow = ToNarrow(copy, -1);
  errno = 0;
  const long long v = std::strtoll(narrow, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

const char16_t* FormatNumberText(int32_t n) { return FormatWithNumber(GetStrDataText1(24996), n); }

const char16_t* FormatIntText(int32_t n, int32_t units, char16_t* out) {
  FormatText(out, units * 2, u"%d", n);
  return out;
}

const char16_t* FormatSignedText(int32_t n) {
  if (n > 0) return FormatWithNumber(u"+%d", n);
  if (n < 0) return FormatNumberText(n);
  return Scratch();
}

const char16_t* FormatSignedTextZero(int32_t n) {
  if (n > 0) return FormatWithNumber(u"+%d", n);
  if (n == 0) return FormatWithNumber(u"%d", n);
  return FormatNumberText(n);
}

const char16_t* FormatMessage25319(int32_t n) {
  if (n < 0) return Msg(26392);
  return FormatWithNumber(Msg(25319), n);
}

const char16_t* FormatMessage26074(int32_t n) {
  if (n > 0) return FormatWithNumber(Msg(26074), n);
  char16_t* out = Scratch();
  if (n < 0) FormatText(out, kScratchBytes, u"%d%s", n, Msg(25341));
  else FormatText(out, kScratchBytes, u"%s%s", Msg(25468), Msg(25341));
  return out;
}

const char16_t* FormatMessage25717(int32_t n) {
  if (n < 0) return ConcatText(Msg(25468), Msg(25326));
  return FormatWithNumber(Msg(25717), n);
}

const char16_t* FormatBySign26049(int32_t n) {
  if (n < 0) return FormatWithNumber(GetStrDataText1(26051), -n);
  if (n == 0) return FormatWithNumber(GetStrDataText1(26049), 0);
  return FormatWithNumber(GetStrDataText1(26050), n);
}

const char16_t* FormatMessage26642(int32_t n) { return FormatWithNumber(Msg(26642), n); }

const char16_t* FormatMessage26638(int32_t n) { return FormatWithNumber(Msg(26638), n); }

const char16_t* ConcatText(const char16_t* a, const char16_t* b) {
  char16_t* out = Scratch();
  FormatText(out, kScratchBytes, u"%s%s", a, b);
  return out;
}

const char16_t* ParenText(const char16_t* a) {
  char16_t* out = Scratch();
  FormatText(out, kScratchBytes, u"(%s)", a);
  return out;
}

char16_t* AppendSuffixText(char16_t* out, const char16_t* a) {
  FormatText(out, 4096, u"%s%s", a, Msg(25417));
  return out;
}

const char16_t* GetNameFormatText() { return Msg(25315); }

namespace {

template <size_t N>
const char16_t* FromList(const uint32_t (&ids)[N], int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= N) return EmptyText();
  return Msg(ids[i]);
}

}  // namespace

const char16_t* GetConditionText(int32_t i) {
  static constexpr uint32_t kIds[] = {25655, 25656, 25657};
  return FromList(kIds, i);
}

const char16_t* GetVoiceText(int32_t i) {
  // Read once, on first use.
  static const char16_t* const* texts = [] {
    static const char16_t* list[12];
    for (int32_t k = 0; k < 12; ++k) list[k] = GetStrDataText1(26265 + k);
    return list;
  }();
  if (i < 0 || i >= 12) return EmptyText();
  return texts[i];
}

const char16_t* GetTypeNameText(int32_t i) {
  if (i < 0 || i > 7) return EmptyText();
  return Msg(25434 + static_cast<uint32_t>(i));
}

const char16_t* GetListText12(int32_t i) {
  if (i < 1 || i > 10) return EmptyText();
  return Msg(26597 + static_cast<uint32_t>(i));
}

const char16_t* GetListText4a(int32_t i) {
  static constexpr uint32_t kIds[] = {26595, 26596, 26597, 25327};
  return FromList(kIds, i);
}

const char16_t* GetListText4b(int32_t i) {
  if (i < 0 || i > 3) return EmptyText();
  return Msg(26277 + static_cast<uint32_t>(i));
}

const char16_t* GetListText3(int32_t i) {
  static constexpr uint32_t kIds[] = {25296, 25449, 25841};
  return FromList(kIds, i);
}

const char16_t* GetListText6(int32_t i) {
  static constexpr uint32_t kIds[] = {24976, 24977, 24978, 24979, 25645, 25904};
  return FromList(kIds, i);
}

const char16_t* GetText26010() { return Msg(26010); }

int32_t GetTextStyleIndex() { return IsJapaneseOrEnglish() ? 2 : 1; }

bool IsJapaneseOrEnglish() {
  const int language = qd3dapp::GetLanguage();
  return language == 0 || language == 3;
}

bool IsTextStyleFlag() { return false; }
