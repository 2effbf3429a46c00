#pragma once
// The codes the text renderer honours inside UTF-16 texts, the character
// classes behind widths and input checks, the widths of the proportional
// font, the inline icon characters, and word wrapping with the Japanese
// line-breaking rules.
//
// Codes inside texts:
//   ESC "C" x       switch the text colour to colour letter x ("Z": the
//                   widget's own colour); no width
//   ESC "P" x, ESC "W" x, ESC "V"   passed through to the renderer
//   "<FTB>"         place the text widget's next inline picture here
// Event texts also carry bracketed name codes ("[bs12]": officer 12's
// family name), replaced by ExpandInlineCodes.

#include <cstdint>

constexpr char16_t kTextEscape = 0x1B;

// Narrow: below 127, or half-width katakana U+FF61 .. U+FF9F.
bool IsWideUnit(char16_t unit);
// The first unit of a text; false for a null text.
bool IsWideChar(const char16_t* text);
// 10 or 13.
bool IsNewlineUnit(char16_t unit);
bool IsNewline(const char16_t* text);
bool IsIdeographicSpace(char16_t unit);
bool IsAsciiAlpha(char16_t unit);
bool IsAsciiAlnum(char16_t unit);
bool IsAsciiDigit(char16_t unit);

// The value of a colour letter: "0".."9" 0..9, "A".."Z" 10..35, "a".."z"
// 36..61; -1 for any other unit.
int32_t GetColourLetterValue(char16_t letter);
// The colour id of a colour value; 0 above 35.
int32_t GetTextColourId(int32_t value);

// Characters drawn with the proportional font's own widths, and the width in
// 48ths of the full cell (0 for a unit outside them).
bool IsPropFontChar(char16_t unit);
int32_t GetPropFontWidth(char16_t unit);

// Characters drawn as inline images in the running language. The pad-button
// icons are active only while the game pad drives the interface.
bool GetSymbolIcon(char16_t unit, int32_t* imageId, int32_t* flag);
bool GetPadButtonIcon(char16_t unit, int32_t* imageId, int32_t* flag);

// Text flags read here.
constexpr uint32_t kTextFlagGlyphSetBit = 1u << 24;
constexpr uint32_t kTextFlagPropFont = 1u << 27;
// 0, 1 or 2: which glyph set draws the unit under the text flags.
int32_t GetGlyphSet(char16_t unit, uint32_t flags);

bool IsTextValidForInput(const char16_t* text);
// True when the text starts with "<FTB>" and either force is set or the
// text system's marker switch is on.
bool IsFtbTag(const char16_t* text, bool force);

// Units of the text with each ESC "C" x counting 0; 0 for null.
uint32_t CountVisibleChars(const char16_t* text);
// fullWidth for each wide unit, fullWidth / 2 for each narrow one; ESC "C" x
// counts 0.
uint32_t MeasureTextUnits(const char16_t* text, uint32_t fullWidth);

// Whether every unit among the first maxUnits of the text belongs to the
// class (0/4 letters, digits or wide; 1 letters and digits; 2 hiragana;
// 3 katakana; 7 digits; 8 wide; 9 kana; 10 anything; 11 double-byte
// characters of the code page outside the symbol ranges; others none).
bool IsTextOfClass(const char16_t* text, uint32_t maxUnits, int32_t textClass);
// Whether a wide unit is a double-byte character of the running language's
// code page (always true for a wide unit when check is 0).
bool IsCodePageDoubleByte(char16_t unit, int32_t check);

// 1 for a newline, 2 for a unit that may not begin a line, else 0.
int32_t GetLineStartForbidden(char16_t unit);
// 2 for a unit that may not end a line, else 0.
int32_t GetLineEndForbidden(char16_t unit);

// Wraps text into out (outCapacity units, terminator included) at maxUnits
// half-width cells per line (a wide unit takes two), keeping the
// line-breaking rules when kinsoku is set. Answers the number of lines; 0
// for a null text. When out fills up the text is cut there.
int32_t WrapText(const char16_t* text, char16_t* out, uint32_t outCapacity, int32_t maxUnits, bool kinsoku);

// Replaces the bracketed name codes of an event text and copies the result
// into out (outCapacity units, terminator included; cut when it is full).
// Answers the number of units written.
uint32_t ExpandInlineCodes(const char16_t* text, char16_t* out, uint32_t outCapacity);

// The names the bracketed name codes print come from the world's records;
// the world hands its sources down once at start-up. A source not handed
// down (or answering null) prints nothing. Forms: 0 the display name, 's'
// the family name, 'm' the given name.
struct InlineNameSource {
  const char16_t* (*officer_name)(int32_t officer, char16_t form) = nullptr;
  const char16_t* (*player_officer_name)(char16_t form) = nullptr;
  const char16_t* (*adviser_name)(char16_t form) = nullptr;
  const char16_t* (*top_ishin_lord_name)(char16_t form) = nullptr;
  const char16_t* (*castle_name)(int32_t castle) = nullptr;
  const char16_t* (*player_castle_name)() = nullptr;
  // The lord of the clan holding lord title 0 or 1.
  const char16_t* (*title_lord_name)(int32_t title) = nullptr;
  // Region 0-11, the player's home region, and entry 0-25 of the battle
  // name list.
  const char16_t* (*region_name)(int32_t region) = nullptr;
  const char16_t* (*player_region_name)() = nullptr;
  const char16_t* (*battle_name)(int32_t entry) = nullptr;
};
void SetInlineNameSource(const InlineNameSource& source);
