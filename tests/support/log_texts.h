#pragma once
// The short texts of the log store's records, notices then messages, oldest
// first.

#include <string>
#include <vector>

#include "game/data/database/log_data.h"

inline std::vector<std::u16string> LogShortTexts() {
  std::vector<std::u16string> texts;
  LogDataStore* store = GetLogDataStore();
  for (auto* list : {&store->notices, &store->messages}) {
    for (auto* n = list->begin(); n != nullptr; n = n->next) texts.emplace_back(vlib::ptr_list<logdata*>::value(n)->short_text);
  }
  return texts;
}
