#include "game/app/title_option_texts.h"

#include "game/system/choice_texts.h"
#include "game/system/message_tables.h"
#include "game/system/table_file.h"

// A row without a value shows nothing rather than reading through null.
const char16_t* OptionRowFourText(const int32_t* value) {
  return value != nullptr ? ChoiceText4(*value) : EmptyText();
}

uint32_t OptionRowTwoTextId(int32_t value) { return value != 0 ? kOptionRowTextNonZero : kOptionRowTextZero; }

const char16_t* OptionRowTwoText(const int32_t* value) {
  return value != nullptr ? GetMsgText(OptionRowTwoTextId(*value)) : EmptyText();
}

const char16_t* OptionRowTwelveText(const int32_t* value) {
  return value != nullptr ? ChoiceText12(*value) : EmptyText();
}
