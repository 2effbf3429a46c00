// The text of the last load or save error, composed for the screens.

#include "game/data/database/world_database.h"
#include "game/data/save/save_results.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr uint32_t kLoadErrorMessage = 30009;
constexpr uint32_t kSaveErrorMessage = 30004;
constexpr uint32_t kStorageFullMessage = 30010;
constexpr uint32_t kVersionMessage = 30012;
constexpr uint32_t kLostDataText = 28399;

// The message with the positive error number in number slot 0.
const char16_t* ExpandWithNumber(uint32_t message, int32_t number) {
  MsgArgs args;
  args.numbers[0] = number;
  return MsgTagExpander::GetInstance().ExpandWithArgs(message, args, 0);
}

const char16_t* Expand(uint32_t message) {
  static const MsgArgs kNoArgs{};
  return MsgTagExpander::GetInstance().ExpandWithArgs(message, kNoArgs, 0);
}

}  // namespace

void CWorldDatabase::SetLoadError(int32_t code, LoadContext*, int32_t flag) {
  ScopedLock lock(errorTextLock);
  errorText.clear();
  MsgTagExpander::GetInstance().Reset();
  if (code == 0) return;
  errorText = ExpandWithNumber(flag == 1 ? kLoadErrorMessage : kSaveErrorMessage, -code);
  switch (code) {
    case kSaveStorageFull:
    case kSaveStorageFullToo:
      errorText += u'\n';
      errorText += Expand(kStorageFullMessage);
      break;
    case kSaveContentMissing:
      errorText = GetStrDataText1(kLostDataText);
      break;
    case kSaveNewerVersion:
      errorText += u'\n';
      errorText += Expand(kVersionMessage);
      break;
    default:
      break;
  }
}
