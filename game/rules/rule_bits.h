#pragma once
// Bit operations shared by the rules' flag tests and setters. A bit set of
// 128 bits keeps bit i in word i / 32 at position i mod 32 (the same bytes
// as two little-endian 64-bit words).

#include <cstdint>

inline bool TestWordBit(uint64_t word, int32_t bit) { return ((word >> bit) & 1u) != 0; }

// Bit := 1 when flag is not 0, else 0; the other bits keep their values.
template <class Word>
void WriteWordBit(Word& word, int32_t bit, int32_t flag) {
  const Word mask = static_cast<Word>(Word{1} << bit);
  word = static_cast<Word>(flag != 0 ? (word | mask) : (word & ~mask));
}

// Bit `bit` of a 128-bit set, for bits below limit (at most 128); false
// for any other bit.
inline bool TestSetBit(const uint32_t (&set)[4], int32_t bit, int32_t limit) {
  if (bit < 0 || bit >= limit) return false;
  return TestWordBit(set[bit / 32], bit % 32);
}

// Writes bit `bit` of a 128-bit set for bits below limit; others ignored.
inline void WriteSetBit(uint32_t (&set)[4], int32_t bit, int32_t limit, int32_t flag) {
  if (bit < 0 || bit >= limit) return;
  WriteWordBit(set[bit / 32], bit % 32, flag);
}
