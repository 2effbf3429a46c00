#pragma once
// The id map table: a copy of resource 1550, held from start-up to the end
// of the process. Rows of 16 bytes (row count = size / 16): int16 value at
// byte 0, int16 at byte 2, a signed byte at byte 4, a 16-bit flag word at
// byte 8 and the int16 key at byte 14. The flag tests take a row number
// (an officer's face id; bit 0: the face has an image of type 3).

#include <cstddef>
#include <cstdint>
#include <vector>

class IdMapTable {
 public:
  static constexpr uint32_t kResourceId = 1550;
  static constexpr int32_t kRowBytes = 16;
  static constexpr int32_t kDefaultValue = 2736;

  static IdMapTable& GetInstance();

  // Once: copies the resource into start-up arena category 22. Nothing
  // when the table exists, the resource is missing or no memory is left.
  void Load();
  int32_t RowCount() const { return rows_; }
  // 2736 for keys 6000-6999; else the value of the first row with the key;
  // 2736 when none has it.
  int32_t Lookup(int32_t key) const;
  // The flag word of row r; 0 outside the table.
  int32_t FlagWord(int32_t r) const;
  // For a row with flag bit 2: the first other row (in row order) with the
  // same folded group byte (30-33 taken as 0-3) and the same int16 at
  // byte 2 whose flag bit 2 is clear; in every other case r itself.
  int32_t FindTwinRow(int32_t r) const;
  // The int16 at byte `at` of row r; the type byte of row r (30-33 read as
  // 0-3). Rows outside the table answer 0.
  int32_t Field16(int32_t r, int32_t at) const { return r >= 0 && r < rows_ ? Int16(r, at) : 0; }
  int32_t TypeOf(int32_t r) const;
  // Row n's 16 bytes; null outside the table.
  const uint8_t* GetRow(int32_t n) const { return n >= 0 && n < rows_ ? data_ + n * kRowBytes : nullptr; }

  // Tests: the table becomes a copy of these bytes (empty: no table).
  void SetForTesting(const std::vector<uint8_t>& bytes);

 private:
  IdMapTable() = default;
  int16_t Int16(int32_t r, int32_t at) const;

  const uint8_t* data_ = nullptr;
  int32_t rows_ = 0;
  std::vector<uint8_t> testBytes_;
};

// The flag tests of row r (0 for a row outside the table).
int32_t IsEntryFlag0(int32_t r);  // 1 for rows 5000-5999 whatever the table holds
int32_t IsEntryFlag1(int32_t r);  // 0 for rows 5000-5999
int32_t IsEntryFlag3(int32_t r);
int32_t IsEntryFlag4(int32_t r);
int32_t IsEntryFlag5(int32_t r);
int32_t IsEntryFlag6(int32_t r);
int32_t IsEntryFlag7(int32_t r);
int32_t IsEntryFlag8(int32_t r);
int32_t IsEntryFlag9(int32_t r);
// Bit n (taken modulo 32) of the 16-bit flag word.
int32_t IsEntryFlagN(int32_t r, int32_t n);
