#include "game/base/small_utils.h"

void ResetPairAndCount(PairAndCount& record) {
  record.first = 0;
  record.second = 0;
  record.count = 0;
}

void ClearTriple(ValueAndCount* record) {
  if (record == nullptr) return;
  record->value = 0;
  record->count = 0;
}

const char16_t* EmptyName() { return u""; }
