#include "game/system/inline_text.h"

#include <cstring>
#include <iterator>
#include <string>

#include "game/base/code_page.h"
#include "game/system/table_file.h"
#include "game/system/world_link.h"
#include "lib/qwinsys/pad_mode.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/core/not_built_yet.h"

namespace {

bool IsHalfWidthKatakana(char16_t u) { return u >= 0xFF61 && u <= 0xFF9F; }

bool IsColourCode(const char16_t* p) { return p[0] == kTextEscape && p[1] == u'C' && p[2] != 0; }

// Widths in 48ths of the cell, in code order.
constexpr uint8_t kAsciiWidths[] = {
    18, 18, 38, 31, 31, 48, 42, 18, 18, 18, 24, 31, 18, 19, 17, 18, 31, 31, 31, 31, 31, 31, 31, 31,
    31, 31, 18, 18, 31, 31, 31, 31, 43, 38, 34, 35, 37, 34, 31, 39, 38, 17, 21, 36, 31, 44, 37, 39,
    34, 39, 37, 32, 34, 37, 37, 47, 35, 35, 34, 17, 31, 18, 31, 31, 18, 28, 30, 26, 30, 27, 19, 28,
    31, 15, 17, 29, 15, 42, 31, 29, 30, 30, 23, 24, 18, 31, 27, 38, 26, 28, 26, 18, 17, 17, 31};
constexpr uint8_t kHiraganaWidths[] = {
    36, 44, 38, 46, 31, 36, 34, 37, 38, 45, 46, 47, 37, 40, 30, 34, 41, 44, 36, 39, 36, 38, 36, 38,
    44, 45, 47, 47, 42, 44, 43, 44, 42, 43, 37, 45, 46, 42, 45, 34, 38, 43, 45, 44, 46, 45, 44, 48,
    48, 44, 46, 46, 43, 45, 45, 45, 46, 46, 44, 48, 48, 36, 46, 45, 47, 37, 41, 48, 40, 48, 31, 38,
    39, 35, 38, 48, 38, 39, 47, 44, 46, 38, 43};
constexpr uint8_t kKatakanaWidths[] = {
    38, 41, 30, 41, 33, 39, 40, 48, 37, 45, 41, 45, 45, 45, 38, 45, 45, 46, 43, 45, 48, 48, 43, 43,
    40, 42, 43, 45, 40, 43, 38, 43, 47, 47, 35, 43, 45, 44, 45, 32, 37, 45, 48, 39, 44, 32, 44, 46,
    46, 39, 39, 39, 39, 44, 44, 44, 46, 46, 43, 45, 44, 42, 30, 41, 34, 45, 37, 42, 37, 47, 35, 41,
    42, 34, 45, 38, 44, 34, 39, 48, 48, 40, 42, 42, 32, 33};
static_assert(std::size(kAsciiWidths) == 126 - 32 + 1);
static_assert(std::size(kHiraganaWidths) == 0x3093 - 0x3041 + 1);
static_assert(std::size(kKatakanaWidths) == 0x30F6 - 0x30A1 + 1);

constexpr int16_t kColourIds[36] = {274, 185, 184, 186, 187, 189, 302, 303, 183, 183, 237, 239,
                                    239, 240, 241, 243, 243, 244, 295, 185, 184, 183, 238, 242,
                                    307, 274, 440, 188, 183, 183, 183, 183, 183, 183, 183, 183};

constexpr char16_t kLineStartForbidden[] = {
    0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2,
    0x00B0, 0x2019, 0x201D, 0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3009, 0x300B,
    0x300D, 0x300F, 0x3011, 0x3015, 0x309B, 0x309C, 0x309D, 0x309E, 0x30EE, 0x30F5, 0x30F6,
    0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F,
    0xFF3D, 0xFF5D, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF70, 0xFF9E, 0xFF9F, 0xFFE0};
static_assert(std::size(kLineStartForbidden) == 54);

constexpr char16_t kLineEndForbidden[] = {0x0024, 0x0028, 0x005B, 0x005C, 0x007B, 0x00A3, 0x00A5, 0x2018,
                                          0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0xFF04,
                                          0xFF08, 0xFF3B, 0xFF5B, 0xFF62, 0xFFE1, 0xFFE5};
static_assert(std::size(kLineEndForbidden) == 22);

template <size_t N>
bool InTable(const char16_t (&table)[N], char16_t u) {
  for (char16_t t : table) {
    if (t == u) return true;
  }
  return false;
}

// One icon character: its code in the Japanese (and English), traditional
// and simplified Chinese builds, its image and the flag passed with it.
struct IconRow {
  char16_t codes[3];
  int32_t imageId;
  int32_t flag;
};

constexpr IconRow kSymbolIcons[] = {
    {{0x32A4, 0x2560, 0xE018}, 68817, 1}, {{0x32A5, 0x256C, 0xE019}, 71703, 1},
    {{0x32A6, 0x2563, 0xE01A}, 71698, 1}, {{0x32A7, 0x255A, 0xE01B}, 71699, 1},
    {{0x32A8, 0x2569, 0xE01C}, 71701, 1}, {{0x3231, 0x255D, 0xE01D}, 71731, 0},
    {{0x3232, 0x2552, 0xE01E}, 71707, 1}, {{0x3239, 0x2564, 0xE01F}, 68831, 1},
    {{0x2523, 0x2555, 0xE020}, 68760, 1}, {{0x2533, 0x2568, 0xE021}, 68752, 1},
    {{0x252B, 0x255C, 0xE022}, 68771, 1}, {{0x253B, 0x2551, 0xE023}, 68763, 1},
    {{0x254B, 0x2558, 0xE024}, 68830, 1}, {{0x2520, 0x2567, 0xE025}, 68754, 1},
    {{0x252F, 0x255B, 0xE026}, 71680, 1}, {{0x2528, 0x2553, 0xE027}, 71829, 1},
    {{0x2537, 0x2559, 0xE028}, 68755, 1}, {{0x253F, 0x2593, 0xE029}, 68814, 1},
    {{0x251D, 0x2554, 0xE02A}, 71662, 1}, {{0x2530, 0x2566, 0xE02B}, 71887, 0},
    {{0x2525, 0x2557, 0xE02C}, 71729, 1}, {{0x2538, 0x0391, 0xE02D}, 68777, 0},
    {{0x2542, 0x0392, 0xE02E}, 68835, 0}, {{0x337E, 0x0393, 0xE02F}, 68819, 0},
    {{0x337D, 0x0394, 0xE030}, 68839, 0}, {{0x337C, 0x0395, 0xE031}, 68837, 0},
    {{0x222E, 0x0396, 0xE032}, 68821, 0}, {{0x2211, 0x0397, 0xE033}, 68806, 0},
    {{0x221F, 0x0398, 0xE034}, 68783, 0}, {{0x22BF, 0x0399, 0xE035}, 68815, 0},
};
static_assert(std::size(kSymbolIcons) == 30);

constexpr IconRow kPadButtonIcons[] = {
    {{0x3349, 0x33CE, 0xE004}, 71935, 0}, {{0x3314, 0x33A1, 0xE005}, 71936, 0},
    {{0x3322, 0x338E, 0xE006}, 71937, 0}, {{0x334D, 0x338F, 0xE007}, 71938, 0},
    {{0x3318, 0x33C4, 0xE008}, 71939, 0}, {{0x3327, 0x00B0, 0xE009}, 71940, 0},
    {{0x3303, 0x5163, 0xE00A}, 71942, 0}, {{0x3336, 0x5161, 0xE00B}, 71941, 0},
    {{0x3351, 0x33D5, 0xE00C}, 71928, 0}, {{0x3357, 0x339C, 0xE00D}, 71929, 0},
    {{0x330D, 0x339D, 0xE00E}, 71930, 0}, {{0x3326, 0x339E, 0xE00F}, 71931, 0},
    {{0x3323, 0x5159, 0xE010}, 71943, 0}, {{0x332B, 0x515B, 0xE011}, 71944, 0},
    {{0x334A, 0x255F, 0xE012}, 71932, 0}, {{0x333B, 0x515E, 0xE013}, 71934, 0},
    {{0x339C, 0x515D, 0xE014}, 71933, 0}, {{0x339D, 0x55E7, 0xE015}, 71945, 1},
    {{0x339E, 0x74E9, 0xE016}, 71948, 0}, {{0x338E, 0x7CCE, 0xE017}, 71949, 0},
};
static_assert(std::size(kPadButtonIcons) == 20);

// The icon tables' column of the running language (English reads the
// Japanese one).
int IconColumn() {
  switch (qd3dapp::GetLanguage()) {
    case 1: return 1;
    case 2: return 2;
    default: return 0;
  }
}

template <size_t N>
bool FindIcon(const IconRow (&rows)[N], char16_t unit, int32_t* imageId, int32_t* flag) {
  const int column = IconColumn();
  for (const IconRow& row : rows) {
    if (row.codes[column] != unit) continue;
    if (imageId != nullptr) *imageId = row.imageId;
    if (flag != nullptr) *flag = row.flag;
    return true;
  }
  return false;
}

bool IsChineseBuild() {
  const int language = qd3dapp::GetLanguage();
  return language == 1 || language == 2;
}

// The switch of the text system that lets a widget's layout honour "<FTB>".
bool IsFtbSwitchOn() {
  NOT_BUILT_YET("system/TextSystem::GetTagSwitch");
  return false;
}

// Output of bounded length; everything past the capacity is dropped.
class BoundedOut {
 public:
  BoundedOut(char16_t* out, uint32_t capacity) : out_(out), capacity_(out == nullptr ? 0 : capacity) {
    if (capacity_ > 0) out_[0] = 0;
  }
  // False (and nothing written) when the unit and a terminator do not fit.
  bool Put(char16_t u) {
    if (used_ + 1 >= capacity_) {
      full_ = true;
      return false;
    }
    out_[used_++] = u;
    out_[used_] = 0;
    return true;
  }
  bool Put(const char16_t* text, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
      if (!Put(text[i])) return false;
    }
    return true;
  }
  bool Full() const { return full_; }
  uint32_t Used() const { return used_; }

 private:
  char16_t* out_;
  uint32_t capacity_;
  uint32_t used_ = 0;
  bool full_ = false;
};

// The texts that replace the bracketed name codes come from the world's
// records, through the sources the world handed down.
InlineNameSource g_names;

const char16_t* OrEmpty(const char16_t* text) { return text != nullptr ? text : EmptyText(); }

const char16_t* OfficerNameText(int32_t officer, char16_t form) {
  return g_names.officer_name != nullptr ? OrEmpty(g_names.officer_name(officer, form)) : EmptyText();
}
const char16_t* PlayerOfficerNameText(char16_t form) {
  return g_names.player_officer_name != nullptr ? OrEmpty(g_names.player_officer_name(form)) : EmptyText();
}
const char16_t* AdviserNameText(char16_t form) {
  return g_names.adviser_name != nullptr ? OrEmpty(g_names.adviser_name(form)) : EmptyText();
}
const char16_t* TopIshinLordNameText(char16_t form) {
  return g_names.top_ishin_lord_name != nullptr ? OrEmpty(g_names.top_ishin_lord_name(form)) : EmptyText();
}
const char16_t* TitleLordNameText(int32_t title) {
  return g_names.title_lord_name != nullptr ? OrEmpty(g_names.title_lord_name(title)) : EmptyText();
}
const char16_t* CastleNameText(int32_t castle) {
  return g_names.castle_name != nullptr ? OrEmpty(g_names.castle_name(castle)) : EmptyText();
}
const char16_t* PlayerCastleNameText() {
  return g_names.player_castle_name != nullptr ? OrEmpty(g_names.player_castle_name()) : EmptyText();
}
const char16_t* RegionNameText(int32_t region) {
  if (region < 0 || region >= 12) return EmptyText();
  return g_names.region_name != nullptr ? OrEmpty(g_names.region_name(region)) : EmptyText();
}
const char16_t* PlayerRegionNameText() {
  return g_names.player_region_name != nullptr ? OrEmpty(g_names.player_region_name()) : EmptyText();
}
const char16_t* BattleNameText(int32_t entry) {
  if (entry < 0 || entry > 25) return EmptyText();
  return g_names.battle_name != nullptr ? OrEmpty(g_names.battle_name(entry)) : EmptyText();
}

// The text of one bracketed code: its letters and the number made of its
// digits.
const char16_t* InlineCodeText(const std::u16string& code, int32_t n) {
  if (code.empty()) return EmptyText();
  const char16_t head = code[0];
  if (head == u'b') {
    // Player officer, adviser and top-prestige lord: "bu"/"ba"/"bi" with an
    // optional "s" (family name) or "m" (given name).
    if (code.size() >= 2 && (code[1] == u'u' || code[1] == u'a' || code[1] == u'i') && code.size() <= 3) {
      const char16_t form = code.size() == 3 ? code[2] : 0;
      if (form == 0 || form == u's' || form == u'm') {
        if (code[1] == u'u') return PlayerOfficerNameText(form);
        if (code[1] == u'a') return AdviserNameText(form);
        return TopIshinLordNameText(form);
      }
    }
    if (code == u"bt") return TitleLordNameText(1);
    if (code == u"bk") return TitleLordNameText(0);
    if (code == u"bs") return OfficerNameText(n, u's');
    if (code == u"bm") return OfficerNameText(n, u'm');
    return OfficerNameText(n, 0);
  }
  if (code == u"c") return CastleNameText(n);
  if (code == u"cuh") return PlayerCastleNameText();
  if (code == u"r") return RegionNameText(n);
  if (code == u"ru") return PlayerRegionNameText();
  if (code == u"uu") return BattleNameText(0);
  if (code == u"ufc") return BattleNameText(1);
  if (code == u"uec") return BattleNameText(2);
  if (code == u"us") return BattleNameText(21);
  if (code == u"un") return BattleNameText(22);
  if (code == u"ur") return BattleNameText(23);
  if (code == u"uf") return n >= 0 && n < 23 ? BattleNameText(n + 3) : EmptyText();
  if (code == u"ue") return n >= 0 && n < 14 ? BattleNameText(n + 12) : EmptyText();
  return EmptyText();
}

}  // namespace

void SetInlineNameSource(const InlineNameSource& source) { g_names = source; }

bool IsWideUnit(char16_t unit) { return unit > 126 && !IsHalfWidthKatakana(unit); }

bool IsWideChar(const char16_t* text) { return text != nullptr && IsWideUnit(text[0]); }

bool IsNewlineUnit(char16_t unit) { return unit == 10 || unit == 13; }

bool IsNewline(const char16_t* text) { return text != nullptr && IsNewlineUnit(text[0]); }

bool IsIdeographicSpace(char16_t unit) { return unit == 0x3000; }

bool IsAsciiAlpha(char16_t unit) { return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'); }

bool IsAsciiDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

bool IsAsciiAlnum(char16_t unit) { return IsAsciiAlpha(unit) || IsAsciiDigit(unit); }

int32_t GetColourLetterValue(char16_t letter) {
  if (letter >= u'0' && letter <= u'9') return letter - u'0';
  if (letter >= u'A' && letter <= u'Z') return letter - u'A' + 10;
  if (letter >= u'a' && letter <= u'z') return letter - u'a' + 36;
  return -1;
}

int32_t GetTextColourId(int32_t value) {
  if (value < 0 || value > 35) return 0;
  return kColourIds[value];
}

bool IsPropFontChar(char16_t u) {
  return (u >= 32 && u <= 126) || (u >= 0x0391 && u <= 0x03A9) || (u >= 0x03B1 && u <= 0x03C9) ||
         (u >= 0x3041 && u <= 0x3093) || (u >= 0x30A1 && u <= 0x30F6) || (u >= 0xFF10 && u <= 0xFF19) ||
         (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A);
}

int32_t GetPropFontWidth(char16_t u) {
  if (u >= 32 && u <= 126) return kAsciiWidths[u - 32];
  if (u >= 0x3041 && u <= 0x3093) return kHiraganaWidths[u - 0x3041];
  if (u >= 0x30A1 && u <= 0x30F6) return kKatakanaWidths[u - 0x30A1];
  // Greek letters (omega too, like its neighbours) and the full-width digits
  // and letters take the whole cell.
  return IsPropFontChar(u) ? 48 : 0;
}

bool GetSymbolIcon(char16_t unit, int32_t* imageId, int32_t* flag) {
  return FindIcon(kSymbolIcons, unit, imageId, flag);
}

bool GetPadButtonIcon(char16_t unit, int32_t* imageId, int32_t* flag) {
  if (PadModeFlag == 0) return false;
  return FindIcon(kPadButtonIcons, unit, imageId, flag);
}

int32_t GetGlyphSet(char16_t unit, uint32_t flags) {
  if ((flags & kTextFlagGlyphSetBit) != 0) return IsChineseBuild() ? 0 : 1;
  if ((flags & kTextFlagPropFont) != 0 && IsPropFontChar(unit)) return IsChineseBuild() ? 1 : 2;
  return 0;
}

bool IsTextValidForInput(const char16_t* text) { return text != nullptr; }

bool IsFtbTag(const char16_t* text, bool force) {
  if (text == nullptr) return false;
  static constexpr char16_t kTag[] = u"<FTB>";
  for (int i = 0; i < 5; ++i) {
    if (text[i] != kTag[i]) return false;
  }
  return force || IsFtbSwitchOn();
}

uint32_t CountVisibleChars(const char16_t* text) {
  if (text == nullptr) return 0;
  uint32_t n = 0;
  for (const char16_t* p = text; *p != 0;) {
    if (IsColourCode(p)) {
      p += 3;
      continue;
    }
    ++n;
    ++p;
  }
  return n;
}

uint32_t MeasureTextUnits(const char16_t* text, uint32_t fullWidth) {
  if (text == nullptr) return 0;
  uint32_t width = 0;
  for (const char16_t* p = text; *p != 0;) {
    if (IsColourCode(p)) {
      p += 3;
      continue;
    }
    width += IsWideUnit(*p) ? fullWidth : fullWidth / 2;
    ++p;
  }
  return width;
}

bool IsCodePageDoubleByte(char16_t unit, int32_t check) {
  if (!IsWideUnit(unit)) return false;
  if (check == 0) return true;
  const char16_t text[2] = {unit, 0};
  char narrow[8];
  ToNarrow(text, -1, narrow, sizeof narrow);
  const auto first = static_cast<uint8_t>(narrow[0]);
  switch (qd3dapp::GetLanguage()) {
    case 0: return (first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xFC);
    case 1: return first >= 0xA1 && first <= 0xF9;
    case 2: return first >= 0x81 && first <= 0xFE;
    case 3: return false;
    default: return true;
  }
}

bool IsTextOfClass(const char16_t* text, uint32_t maxUnits, int32_t textClass) {
  if (textClass == 5 || textClass == 6 || textClass > 11 || textClass < 0) return false;
  if (textClass == 10) return true;
  if (text == nullptr) return false;
  for (uint32_t i = 0; i < maxUnits && text[i] != 0; ++i) {
    const char16_t u = text[i];
    bool ok = false;
    switch (textClass) {
      case 0:
      case 4: ok = IsAsciiAlnum(u) || IsWideUnit(u); break;
      case 1: ok = IsAsciiAlnum(u); break;
      case 2: ok = (u >= 0x3041 && u <= 0x309E) || u == 0x30FC; break;
      case 3: ok = (u >= 0x30A1 && u <= 0x30F6) || u == 0x30FC; break;
      case 7: ok = IsAsciiDigit(u); break;
      case 8: ok = IsWideUnit(u); break;
      case 9: ok = (u >= 0x3041 && u <= 0x309E) || (u >= 0x30A1 && u <= 0x30F6) || u == 0x30FC; break;
      case 11:
        ok = u != 0x3000 && IsCodePageDoubleByte(u, 1) && !(u >= 0x0080 && u <= 0x00FF) &&
             !(u >= 0x2000 && u <= 0x206F) && !(u >= 0x2100 && u <= 0x214F);
        break;
      default: break;
    }
    if (!ok) return false;
  }
  return true;
}

int32_t GetLineStartForbidden(char16_t unit) {
  if (IsNewlineUnit(unit)) return 1;
  return InTable(kLineStartForbidden, unit) ? 2 : 0;
}

int32_t GetLineEndForbidden(char16_t unit) { return InTable(kLineEndForbidden, unit) ? 2 : 0; }

int32_t WrapText(const char16_t* text, char16_t* out, uint32_t outCapacity, int32_t maxUnits, bool kinsoku) {
  BoundedOut o(out, outCapacity);
  if (text == nullptr) return 0;
  int32_t lines = 1;
  int32_t width = 0;
  const char16_t* p = text;
  while (*p != 0 && !o.Full()) {
    if (IsColourCode(p)) {
      o.Put(p, 3);
      p += 3;
      continue;
    }
    const char16_t u = *p;
    if (IsWideUnit(u)) {
      if (kinsoku && width + 2 >= maxUnits && GetLineEndForbidden(u) != 0) {
        // An opening bracket never ends a line: it moves to the next one.
        o.Put(u'\n');
        ++lines;
        width = 0;
      }
      width += 2;
    } else if (IsNewlineUnit(u)) {
      ++lines;
      width = 0;
    } else {
      width += 1;
    }
    o.Put(u);
    ++p;
    if (width >= maxUnits && *p != 0) {
      bool keptNewline = false;
      if (kinsoku && GetLineStartForbidden(*p) != 0) {
        // A closing mark or a line break stays on the line it follows.
        keptNewline = IsNewlineUnit(*p);
        o.Put(*p);
        ++p;
      }
      if (!keptNewline) {
        if (IsColourCode(p)) {
          o.Put(p, 3);
          p += 3;
        }
        o.Put(u'\n');
      }
      while (IsNewlineUnit(*p)) ++p;
      ++lines;
      width = 0;
    }
  }
  return lines;
}

uint32_t ExpandInlineCodes(const char16_t* text, char16_t* out, uint32_t outCapacity) {
  BoundedOut o(out, outCapacity);
  if (text == nullptr) return 0;
  for (const char16_t* p = text; *p != 0 && !o.Full();) {
    if (*p != u'[') {
      o.Put(*p++);
      continue;
    }
    const char16_t* close = p + 1;
    while (*close != 0 && *close != u']') ++close;
    if (*close == 0) break;  // an open code drops the rest of the text
    std::u16string code;
    int64_t n = 0;
    for (const char16_t* c = p + 1; c < close; ++c) {
      if (IsAsciiDigit(*c)) {
        if (n < INT32_MAX) n = n * 10 + (*c - u'0');
      } else {
        code.push_back(*c);
      }
    }
    const char16_t* replacement = InlineCodeText(code, n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n));
    while (*replacement != 0 && o.Put(*replacement)) ++replacement;
    p = close + 1;
  }
  return o.Used();
}
