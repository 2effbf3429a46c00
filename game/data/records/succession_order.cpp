#include "game/data/records/succession_order.h"

#include <algorithm>
#include <climits>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"

namespace {

// Younger than the lord: a smaller age.
bool YoungerThan(const bushou* x, const bushou* lord) { return GetAge(x) < GetAge(lord); }

bool IsSonOf(const bushou* x, const bushou* lord) {
  return x->father == lord && YoungerThan(x, lord) && !IsFemale(x);
}
bool IsChildOf(const bushou* x, const bushou* lord) { return x->father == lord && YoungerThan(x, lord); }
bool IsYoungerGrandchild(const bushou* x, const bushou* lord) {
  return IsGrandparentOrGrandchild(x, lord) && YoungerThan(x, lord);
}

int32_t AbilityTotal(const bushou* x) {
  int32_t sum = 0;
  for (int32_t k = 0; k < 4; ++k) sum += GetAbility(x, k, 0);
  return sum;
}

// A null officer sorts after everyone.
template <class Key>
Key Last() {
  Key key;
  key.fill(INT32_MAX);
  return key;
}

}  // namespace

int32_t SuccessorOrder::EldestSonAge() const {
  if (eldestSon_ == kNotFound) {
    eldestSon_ = kNone;
    if (lord_ != nullptr) {
      ForEachClanOfficer(lord_->GetClan(), [this](const bushou* x) {
        if (IsSonOf(x, lord_)) eldestSon_ = std::max(eldestSon_, GetAge(x));
      });
    }
  }
  return eldestSon_;
}

int32_t SuccessorOrder::EldestGrandsonAge() const {
  if (eldestGrandson_ == kNotFound) {
    eldestGrandson_ = kNone;
    if (lord_ != nullptr) {
      ForEachClanOfficer(lord_->GetClan(), [this](const bushou* x) {
        if (IsYoungerGrandchild(x, lord_) && !IsFemale(x)) eldestGrandson_ = std::max(eldestGrandson_, GetAge(x));
      });
    }
  }
  return eldestGrandson_;
}

SuccessorOrder::Key SuccessorOrder::KeyOf(const bushou* x) const {
  if (x == nullptr || lord_ == nullptr) return Last<Key>();
  const int32_t age = GetAge(x);
  const bool son = IsSonOf(x, lord_);
  const bool grandson = IsYoungerGrandchild(x, lord_) && !IsFemale(x);
  const bool child = IsChildOf(x, lord_);
  const bool grandchild = IsYoungerGrandchild(x, lord_);
  return Key{
      !IsCorpsLeader(x),
      !IsCastleLord(x),
      !son,
      son && age != EldestSonAge(),
      !grandson,
      grandson && age != EldestGrandsonAge(),
      !son,
      -GetAbility(x, 0, 0),
      !child,
      child ? -age : 0,
      !grandchild,
      grandchild ? -age : 0,
      !SharesBloodline(x, lord_),
      x->adoptive_father != lord_,
      !IsKin(x, lord_, 0, 0),
      x->GetIndex(),
  };
}

KinOrderNoAge::Key KinOrderNoAge::KeyOf(const bushou* x) const {
  if (x == nullptr) return Last<Key>();
  return Key{
      !SharesBloodline(x, reference_),
      reference_ == nullptr || x->adoptive_father != reference_,
      x->status != kStatusRetainer,
      -AbilityTotal(x),
      -GetAge(x),
      x->GetIndex(),
  };
}

KinOrder::Key KinOrder::KeyOf(const bushou* x) const {
  if (x == nullptr) return Last<Key>();
  const KinOrderNoAge::Key rest = KinOrderNoAge(reference_).KeyOf(x);
  Key key;
  key[0] = -GetAge(x);
  std::copy(rest.begin(), rest.end(), key.begin() + 1);
  return key;
}

KinOrderByFather::Key KinOrderByFather::KeyOf(const bushou* x) const {
  if (x == nullptr) return Last<Key>();
  const KinOrder::Key rest = KinOrder(reference_).KeyOf(x);
  Key key;
  key[0] = father_ == nullptr || x->father != father_;
  std::copy(rest.begin(), rest.end(), key.begin() + 1);
  return key;
}
