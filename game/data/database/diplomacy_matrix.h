#pragma once
// The process-wide table of relation records between clans.

#include <cstdint>

class DiplomacyMatrix {
 public:
  // Forgets the relation of clans a and b (0-147), both cells.
  static void ClearPair(int32_t a, int32_t b);
};
