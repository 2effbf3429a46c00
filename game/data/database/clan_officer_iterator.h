#pragma once
// The walk over a clan's officers, corps by corps. Its filter lives here;
// the walk itself comes with the placement lists it steps through.

#include <cstdint>

class bushou;
class castle;
class daimyou;

class ClanOfficerIterator {
 public:
  // Without a castle every officer of the clan is yielded; with one, only
  // the officers at that castle.
  explicit ClanOfficerIterator(const castle* at = nullptr) : castle_(at) {}

  // An officer the walk yields: valid, not a district head officer (they
  // stand for their districts and serve no clan), of a valid clan, and at
  // the iterator's castle when it carries one.
  bool Accepts(const bushou* officer) const;

 private:
  const castle* castle_ = nullptr;
};

// ---- Plain walks over the placement lists ----
// f(officer) for every officer of officer list list_no (0 retainers, 1
// ronin) of the castle; for list 0 of a live castle that is its owner
// clan's home castle, also for the officers the clan keeps with it (its
// hime list).
template <class F>
void ForEachPlacedOfficer(const castle* at, int32_t list_no, F f);
// f(officer) for every officer the clan walk accepts, corps by corps
// (stale corps references skipped), castle by castle, in the order of
// their officers lists.
template <class F>
void ForEachClanOfficer(const daimyou* clan, F f);

#include "game/data/database/clan_officer_iterator_impl.h"
