#pragma once
// The walk over a clan's officers, corps by corps. Its filter lives here;
// the walk itself comes with the placement lists it steps through.

class bushou;
class castle;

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
