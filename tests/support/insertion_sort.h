#pragma once
// The stable insertion sort the game's list orders are defined by, as the
// reference the n log n list sorts are held to: from the second element
// on, an element that goes before its predecessor moves back past every
// element it goes before, and stops at the first it does not.

#include <cstddef>
#include <vector>

namespace sort_test {

template <class T, class Before>
std::vector<T> InsertionSorted(std::vector<T> v, Before before) {
  for (size_t i = 1; i < v.size(); ++i) {
    const T n = v[i];
    if (!before(n, v[i - 1])) continue;
    size_t j = i - 1;
    while (j > 0 && before(n, v[j - 1])) --j;
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(j), n);
  }
  return v;
}

}  // namespace sort_test
