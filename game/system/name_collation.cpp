#include "game/system/name_collation.h"

#include "game/system/text_format.h"
#include "lib/qwinsys/qd3dapp.h"

namespace {

constexpr uint32_t kCompareUnits = 1024;
constexpr char16_t kLongVowel = u'\u30FC';

struct KanaPair {
  char16_t from;
  char16_t to;
};

// Small and voiced hiragana to their plain forms.
constexpr KanaPair kFold[] = {
    {u'ぁ', u'あ'}, {u'ぃ', u'い'}, {u'ぅ', u'う'}, {u'ぇ', u'え'}, {u'ぉ', u'お'}, {u'が', u'か'}, {u'ぎ', u'き'},
    {u'ぐ', u'く'}, {u'げ', u'け'}, {u'ご', u'こ'}, {u'ざ', u'さ'}, {u'じ', u'し'}, {u'ず', u'す'}, {u'ぜ', u'せ'},
    {u'ぞ', u'そ'}, {u'だ', u'た'}, {u'ぢ', u'ち'}, {u'っ', u'つ'}, {u'づ', u'つ'}, {u'で', u'て'}, {u'ど', u'と'},
    {u'ば', u'は'}, {u'ぱ', u'は'}, {u'び', u'ひ'}, {u'ぴ', u'ひ'}, {u'ぶ', u'ふ'}, {u'ぷ', u'ふ'}, {u'べ', u'へ'},
    {u'ぺ', u'へ'}, {u'ぼ', u'ほ'}, {u'ぽ', u'ほ'}, {u'ゃ', u'や'}, {u'ゅ', u'ゆ'}, {u'ょ', u'よ'}, {u'ゎ', u'わ'},
};
static_assert(sizeof(kFold) / sizeof(kFold[0]) == 35);

// The hiragana before a long-vowel mark and the vowel the mark stands for.
struct VowelRow {
  const char16_t* units;
  char16_t vowel;
};
constexpr VowelRow kVowels[] = {
    {u"あかさたなはまやらわ", u'あ'}, {u"いきしちにひみりゐ", u'い'}, {u"うくすつぬふむゆる", u'う'},
    {u"えけせてねへめれゑ", u'え'},   {u"おこそとのほもよろを", u'お'},
};

char16_t FoldUnit(char16_t unit) {
  for (const KanaPair& pair : kFold) {
    if (pair.from == unit) return pair.to;
  }
  return unit;
}

// 0 when the unit has no vowel.
char16_t VowelOf(char16_t unit) {
  for (const VowelRow& row : kVowels) {
    for (const char16_t* p = row.units; *p != 0; ++p) {
      if (*p == unit) return row.vowel;
    }
  }
  return 0;
}

bool Contains(const char16_t* units, char16_t unit) {
  for (const char16_t* p = units; *p != 0; ++p) {
    if (*p == unit) return true;
  }
  return false;
}

// Walking back from the last units of both texts together: the first
// position where the mark classes differ decides (class of a below class
// of b); none gives false.
bool MarkClassLess(const char16_t* a, const char16_t* b) {
  int64_t i = static_cast<int64_t>(WStrLen(a)) - 1;
  int64_t j = static_cast<int64_t>(WStrLen(b)) - 1;
  for (; i >= 0 && j >= 0; --i, --j) {
    const int32_t ca = GetKanaMarkClass(a[i]);
    const int32_t cb = GetKanaMarkClass(b[j]);
    if (ca != cb) return ca < cb;
  }
  return false;
}

bool IsJapaneseBuild() { return qd3dapp::GetLanguage() == 0; }

}  // namespace

void FoldKana(const char16_t* text, char16_t* out, uint32_t outUnits) {
  if (out == nullptr || outUnits == 0) return;
  uint32_t n = 0;
  if (text != nullptr) {
    for (; text[n] != 0 && n + 1 < outUnits; ++n) {
      char16_t unit = FoldUnit(text[n]);
      if (unit == kLongVowel && n > 0) {
        const char16_t vowel = VowelOf(out[n - 1]);
        if (vowel != 0) unit = vowel;
      }
      out[n] = unit;
    }
  }
  out[n] = 0;
}

int32_t GetKanaMarkClass(char16_t unit) {
  if (Contains(u"ぁぃぅぇぉっゃゅょゎ", unit)) return 4;
  if (Contains(u"がぎぐげござじずぜぞだぢづでどばびぶべぼ", unit)) return 1;
  if (Contains(u"ぱぴぷぺぽ", unit)) return 2;
  if (unit == kLongVowel) return 3;
  return 0;
}

bool KanaLess(const char16_t* a, const char16_t* b) {
  if (a == nullptr || b == nullptr) return false;
  if (WStrNCmp(a, b, kCompareUnits) == 0) return false;
  char16_t foldedA[kCompareUnits];
  char16_t foldedB[kCompareUnits];
  FoldKana(a, foldedA, kCompareUnits);
  FoldKana(b, foldedB, kCompareUnits);
  const int32_t order = WStrNCmp(foldedA, foldedB, kCompareUnits);
  if (order != 0) return order < 0;
  return MarkClassLess(a, b);
}

bool NameLess(const char16_t* a, const char16_t* b) {
  if (IsJapaneseBuild()) return KanaLess(a, b);
  return WStrCmp40(a, b) < 0;
}

bool NameGreater(const char16_t* a, const char16_t* b) {
  const int32_t order = WStrCmp40(a, b);
  if (!IsJapaneseBuild()) return order > 0;
  if (order == 0) return false;
  return !KanaLess(a, b);
}

bool ReadingLess(const char16_t* a, const char16_t* b, const char16_t* readingA, const char16_t* readingB) {
  if (a == nullptr || b == nullptr || readingA == nullptr || readingB == nullptr) return false;
  const int32_t order = WStrNCmp(readingA, readingB, kCompareUnits);
  if (order != 0) return order < 0;
  return MarkClassLess(a, b);
}

bool ReadingLessIfDifferent(const char16_t* a, const char16_t* b, const char16_t* readingA,
                            const char16_t* readingB) {
  if (a != nullptr && b != nullptr && WStrNCmp(a, b, kCompareUnits) == 0) return false;
  return ReadingLess(a, b, readingA, readingB);
}
