#include "game/data/database/id_map_table.h"

#include <cstring>

#include "game/base/game_arena.h"
#include "game/system/resource_packages.h"

namespace {
constexpr int32_t kStartupCategory = 22;
constexpr int32_t kEditFaceRowFirst = 5000;
constexpr int32_t kEditFaceRowEnd = 6000;

int32_t Bit(int32_t r, int32_t n) { return (IdMapTable::GetInstance().FlagWord(r) >> (n & 31)) & 1; }
bool IsEditFaceRow(int32_t r) { return r >= kEditFaceRowFirst && r < kEditFaceRowEnd; }
}  // namespace

IdMapTable& IdMapTable::GetInstance() {
  static IdMapTable table;
  return table;
}

void IdMapTable::Load() {
  if (data_ != nullptr) return;
  void* resource = nullptr;
  uint32_t size = 0;
  if (ResourcePackages::Read(kResourceId, &resource, &size) == 0 || resource == nullptr) return;
  if (size < static_cast<uint32_t>(kRowBytes)) return;
  void* copy = ArenaAlloc(kStartupCategory, size);
  if (copy == nullptr) return;
  std::memcpy(copy, resource, size);
  data_ = static_cast<const uint8_t*>(copy);
  rows_ = static_cast<int32_t>(size / kRowBytes);
}

int16_t IdMapTable::Int16(int32_t r, int32_t at) const {
  const uint8_t* p = data_ + static_cast<size_t>(r) * kRowBytes + at;
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

int32_t IdMapTable::Lookup(int32_t key) const {
  if (key >= 6000 && key <= 6999) return kDefaultValue;
  for (int32_t r = 0; r < rows_; ++r) {
    if (Int16(r, 14) == key) return Int16(r, 0);
  }
  return kDefaultValue;
}

int32_t IdMapTable::FlagWord(int32_t r) const {
  if (r < 0 || r >= rows_) return 0;
  return static_cast<uint16_t>(Int16(r, 8));
}

int32_t IdMapTable::TypeOf(int32_t r) const {
  if (r < 0 || r >= rows_) return 0;
  const int32_t t = static_cast<int8_t>(data_[static_cast<size_t>(r) * kRowBytes + 4]);
  return t >= 30 && t <= 33 ? t - 30 : t;
}

int32_t IdMapTable::FindTwinRow(int32_t r) const {
  if (r < 0 || r >= rows_ || (FlagWord(r) & 4) == 0) return r;
  const int32_t t = TypeOf(r);
  const int16_t s = Int16(r, 2);
  for (int32_t i = 0; i < rows_; ++i) {
    if (i != r && TypeOf(i) == t && Int16(i, 2) == s && (FlagWord(i) & 4) == 0) return i;
  }
  return r;
}

void IdMapTable::SetForTesting(const std::vector<uint8_t>& bytes) {
  testBytes_ = bytes;
  data_ = testBytes_.empty() ? nullptr : testBytes_.data();
  rows_ = static_cast<int32_t>(testBytes_.size() / kRowBytes);
}

int32_t IsEntryFlag0(int32_t r) { return IsEditFaceRow(r) ? 1 : Bit(r, 0); }
int32_t IsEntryFlag1(int32_t r) { return IsEditFaceRow(r) ? 0 : Bit(r, 1); }
int32_t IsEntryFlag3(int32_t r) { return Bit(r, 3); }
int32_t IsEntryFlag4(int32_t r) { return Bit(r, 4); }
int32_t IsEntryFlag5(int32_t r) { return Bit(r, 5); }
int32_t IsEntryFlag6(int32_t r) { return Bit(r, 6); }
int32_t IsEntryFlag7(int32_t r) { return Bit(r, 7); }
int32_t IsEntryFlag8(int32_t r) { return Bit(r, 8); }
int32_t IsEntryFlag9(int32_t r) { return Bit(r, 9); }
int32_t IsEntryFlagN(int32_t r, int32_t n) { return Bit(r, n); }
