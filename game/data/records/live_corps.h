#pragma once
// The sum of f(corps) over a clan's live corps: a stale corps reference
// adds nothing; a null clan sums to 0.

#include <cstdint>

#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"

template <class F>
int32_t SumOverLiveCorps(const daimyou* clan, F f) {
  if (clan == nullptr) return 0;
  int32_t sum = 0;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    if (const gundan* corps = entry.Get()) sum += f(corps);
  }
  return sum;
}
