#pragma once
// The game's small printf-style formatter of UTF-16 text, the bounded
// wide-string routines, and the helpers that turn numbers into texts with a
// message text as the format.
//
// The formatter knows four conversions: "d" and "x" (a 32-bit integer), "f"
// (a double) and "s"/"ls" (a UTF-16 text); flags, width and precision go
// before the letter ("%5d", "%-8s", "%.2f"). Two percent signs write one.
// Anything it does not know ends the formatting with what was written so
// far, and so does a piece that does not fit: nothing is ever written past
// the capacity and the output is always terminated.
//
// Formats that come from message files are untrusted: they go through
// FormatTextChecked, which takes typed arguments and ends the formatting at
// the first conversion whose argument is missing or of another kind.

#include <cstdarg>
#include <cstdint>

// outBytes is the buffer's size in bytes: its capacity is outBytes / 2
// units, terminator included. Answers the number of units written.
int32_t FormatText(char16_t* out, int32_t outBytes, const char16_t* format, ...);
int32_t FormatTextV(char16_t* out, int32_t outBytes, const char16_t* format, va_list args);

// One typed argument of FormatTextChecked.
struct FormatArg {
  enum Kind : uint8_t { kInt, kDouble, kText };
  Kind kind;
  int32_t i = 0;
  double d = 0.0;
  const char16_t* s = nullptr;

  static FormatArg Int(int32_t v) { return FormatArg{kInt, v, 0.0, nullptr}; }
  static FormatArg Double(double v) { return FormatArg{kDouble, 0, v, nullptr}; }
  static FormatArg Text(const char16_t* v) { return FormatArg{kText, 0, 0.0, v}; }
};

// As FormatText, with the arguments checked against the conversions.
int32_t FormatTextChecked(char16_t* out, int32_t outBytes, const char16_t* format, const FormatArg* args,
                          int32_t argCount);

// Wide-string routines on NUL-terminated UTF-16.
uint32_t WStrLen(const char16_t* text);
uint32_t WStrLenOrZero(const char16_t* text);
void WStrCpy(char16_t* dst, const char16_t* src);
// Copies min(length + 1, n) units; no terminator is added when the text is
// cut. Answers the position after the last unit written.
char16_t* WStrNCpy(char16_t* dst, const char16_t* src, uint32_t n);
// Appends src when the whole result and its terminator fit in dstBytes;
// else dst is left unchanged. A null dst answers null.
char16_t* WStrCat(char16_t* dst, uint32_t dstBytes, const char16_t* src);
// Compares at most n units (difference of the first differing units, 0 when
// equal); -100 when either text is null.
int32_t WStrNCmp(const char16_t* a, const char16_t* b, uint32_t n);
// The Japanese dictionary order of two reading texts (KanaLess) as a
// comparison: negative when a sorts first, 0 when neither does; -100 when
// either is null.
int32_t CompareReadingJapanese(const char16_t* a, const char16_t* b);
// Compares the first 39 units of the two texts.
int32_t WStrCmp40(const char16_t* a, const char16_t* b);
bool WStrEquals40(const char16_t* a, const char16_t* b);
// A scratch copy of text from the first occurrence of part (each looked at
// up to 2,048 units), or null when part does not occur.
const char16_t* WStrFindFrom(const char16_t* text, const char16_t* part);
// The text's leading signed decimal number (after leading blanks), as the
// C library's atoi reads it, held to the 32-bit range; 0 for none.
int32_t WStrToInt(const char16_t* text);

// Number-to-text helpers. Each answers a fresh scratch text (TempStringRing,
// 2,048 units) unless it says otherwise.
const char16_t* FormatNumberText(int32_t n);
// "%d" of n into out (capacity in units); answers out.
const char16_t* FormatIntText(int32_t n, int32_t units, char16_t* out);
const char16_t* FormatSignedText(int32_t n);
const char16_t* FormatSignedTextZero(int32_t n);
const char16_t* FormatMessage25319(int32_t n);
const char16_t* FormatMessage26074(int32_t n);
const char16_t* FormatMessage25717(int32_t n);
const char16_t* FormatBySign26049(int32_t n);
const char16_t* FormatMessage26642(int32_t n);
const char16_t* FormatMessage26638(int32_t n);
const char16_t* ConcatText(const char16_t* a, const char16_t* b);
const char16_t* ParenText(const char16_t* a);
// The text and message 25417 into out (4,096 bytes); answers out.
char16_t* AppendSuffixText(char16_t* out, const char16_t* a);
// The format that wraps a coloured name.
const char16_t* GetNameFormatText();

// Fixed message lists; an index outside a list gives the empty text.
const char16_t* GetConditionText(int32_t i);
const char16_t* GetVoiceText(int32_t i);
const char16_t* GetTypeNameText(int32_t i);
const char16_t* GetListText12(int32_t i);
const char16_t* GetListText4a(int32_t i);
const char16_t* GetListText4b(int32_t i);
const char16_t* GetListText3(int32_t i);
const char16_t* GetListText6(int32_t i);
const char16_t* GetText26010();

// 2 in the Japanese and English builds, else 1.
int32_t GetTextStyleIndex();
bool IsJapaneseOrEnglish();
// False in every build.
bool IsTextStyleFlag();
