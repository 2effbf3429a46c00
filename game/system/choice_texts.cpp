#include "game/system/choice_texts.h"

#include "game/system/message_tables.h"
#include "game/system/table_file.h"

namespace {

// The message of value within a run of count texts from first; the empty
// text outside the run, so a bad stored option value never reads a
// neighbouring message.
const char16_t* RunText(uint32_t first, int32_t count, int32_t value) {
  if (value < 0 || value >= count) return EmptyText();
  return GetMsgText(first + static_cast<uint32_t>(value));
}

}  // namespace

const char16_t* ChoiceText12(int32_t value) { return RunText(26265, 12, value); }
const char16_t* ChoiceText4(int32_t value) { return RunText(26277, 4, value); }
