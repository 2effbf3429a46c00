#include "game/rules/rule_texts.h"

#include "game/base/temp_string_ring.h"
#include "game/system/message_tables.h"
#include "game/system/table_file.h"

const char16_t* MessageAt(int32_t base, int32_t n, int32_t count) {
  if (n < 0 || n >= count) return EmptyText();
  return GetMsgText(static_cast<uint32_t>(base + n));
}

const char16_t* MessageOf(int32_t id) { return id < 0 ? EmptyText() : GetMsgText(static_cast<uint32_t>(id)); }

const char16_t* FormatMessage(int32_t formatId, const FormatArg* args, int32_t count) {
  char16_t* out = TempStringRing::GetInstance().NextWide();
  // The message comes from a data file: the checked formatter stops at a
  // conversion that does not match the arguments given.
  FormatTextChecked(out, TempStringRing::kWideChars * static_cast<int32_t>(sizeof(char16_t)), MessageOf(formatId),
                    args, count);
  return out;
}
