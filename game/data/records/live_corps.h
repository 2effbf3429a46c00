#pragma once
// Walks over a clan's live corps: the sum of f(corps), where a stale corps
// reference adds nothing and a null clan sums to 0; f on every castle
// those corps list, corps by corps, as listed (a null entry included); and
// f on every valid one of them.

#include <cstdint>

#include "game/data/records/castle.h"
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

template <class F>
void ForEachListedClanCastle(const daimyou* clan, F f) {
  if (clan == nullptr) return;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) f(vlib::ptr_list<castle*>::value(n));
  }
}

template <class F>
void ForEachClanCastle(const daimyou* clan, F f) {
  ForEachListedClanCastle(clan, [&f](castle* held) {
    if (held != nullptr && held->IsValid()) f(held);
  });
}
