#pragma once
// The orders that rest on an officer's family: the order in which a lord's
// officers are considered as his successor, and the orders of a family
// list. Each is a small comparator object: before(a, b) is true when a
// comes first; KeyOf gives the same order as keys compared with <, so that
// a list sort asks each officer's key once.

#include <array>
#include <cstdint>

class bushou;

// The successor order of lord L. Its keys, the first that differs
// deciding: corps leaders; castle lords; L's sons (younger than L, male),
// the eldest son's age first among them; male grandchildren younger than
// L, the eldest grandson's age first among them; sons again; the higher
// leadership; L's children younger than him (any sex), older first;
// grandchildren younger than L, older first; L's house; L's adopted sons;
// L's wider kin; the lower officer index.
class SuccessorOrder {
 public:
  using Key = std::array<int32_t, 16>;

  explicit SuccessorOrder(const bushou* lord) : lord_(lord) {}

  bool operator()(const bushou* a, const bushou* b) const { return KeyOf(a) < KeyOf(b); }
  Key KeyOf(const bushou* officer) const;

  // The ages of L's eldest son and eldest grandson among his clan's
  // officers, found on first use; kNone when he has none.
  static constexpr int32_t kNone = -1000;
  int32_t EldestSonAge() const;
  int32_t EldestGrandsonAge() const;

 private:
  const bushou* lord_;
  mutable int32_t eldestSon_ = kNotFound;
  mutable int32_t eldestGrandson_ = kNotFound;
  static constexpr int32_t kNotFound = -2000;
};

// The family-list order around officer P: older first; P's house first;
// those P adopted first; retainers (status 7) first; the higher sum of the
// four current abilities; older; the lower index.
class KinOrder {
 public:
  using Key = std::array<int32_t, 7>;
  explicit KinOrder(const bushou* reference) : reference_(reference) {}
  bool operator()(const bushou* a, const bushou* b) const { return KeyOf(a) < KeyOf(b); }
  Key KeyOf(const bushou* officer) const;

 private:
  const bushou* reference_;
};

// KinOrder without its first key (age).
class KinOrderNoAge {
 public:
  using Key = std::array<int32_t, 6>;
  explicit KinOrderNoAge(const bushou* reference) : reference_(reference) {}
  bool operator()(const bushou* a, const bushou* b) const { return KeyOf(a) < KeyOf(b); }
  Key KeyOf(const bushou* officer) const;

 private:
  const bushou* reference_;
};

// The children of father F first, then KinOrder around P.
class KinOrderByFather {
 public:
  using Key = std::array<int32_t, 8>;
  KinOrderByFather(const bushou* father, const bushou* reference) : father_(father), reference_(reference) {}
  bool operator()(const bushou* a, const bushou* b) const { return KeyOf(a) < KeyOf(b); }
  Key KeyOf(const bushou* officer) const;

 private:
  const bushou* father_;
  const bushou* reference_;
};
