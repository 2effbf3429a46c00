#include "game/ai/operations/sorted_pair_array.h"

#include <cstddef>

SortedPairArray::Found SortedPairArray::FindOrInsert(const Pair& pair) {
  int64_t low = 0;
  int64_t high = Count();
  while (low < high) {
    const int64_t mid = low + (high - low) / 2;
    const int32_t key = pairs_[static_cast<std::size_t>(mid)].key;
    if (key == pair.key) return Found{mid, false};
    if (key < pair.key) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  if (pairs_.size() == pairs_.capacity()) pairs_.reserve(pairs_.capacity() + kGrowth);
  pairs_.insert(pairs_.begin() + low, pair);
  return Found{low, true};
}

void SortedPairArray::Release() { std::vector<Pair>().swap(pairs_); }
