#pragma once
// A small map from int32 keys to int32 values: pairs kept in ascending key
// order, found by bisection. Its storage grows by 128 pairs at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

class SortedPairArray {
 public:
  struct Pair {
    int32_t key = 0;
    int32_t value = 0;
  };
  struct Found {
    int64_t position = 0;
    bool inserted = false;
  };
  static constexpr int32_t kGrowth = 128;

  // The position of the pair's key; when the key is new the pair is stored
  // there (inserted true), else nothing changes (inserted false).
  Found FindOrInsert(const Pair& pair);

  int64_t Count() const { return static_cast<int64_t>(pairs_.size()); }
  int32_t Capacity() const { return static_cast<int32_t>(pairs_.capacity()); }
  Pair& At(int64_t position) { return pairs_[static_cast<std::size_t>(position)]; }
  const Pair& At(int64_t position) const { return pairs_[static_cast<std::size_t>(position)]; }
  // Gives the storage back; count and capacity 0.
  void Release();

 private:
  std::vector<Pair> pairs_;
};
