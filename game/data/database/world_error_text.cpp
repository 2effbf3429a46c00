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

// Loads and saves fail on their own threads while the main thread composes
// texts with the shared expander: the error texts have an expander of
// their own, used only under the error-text lock, reading the messages the
// shared one has loaded.
MsgTagExpander& ErrorExpander() {
  static MsgTagExpander* expander = new MsgTagExpander;
  expander->ShareMessagesOf(MsgTagExpander::GetInstance());
  return *expander;
}

}  // namespace

void CWorldDatabase::BuildErrorText(int32_t code, SaveGameJob*, int32_t choice) {
  ScopedLock lock(error_text_lock);
  error_text.clear();
  MsgTagExpander& expander = ErrorExpander();
  expander.Reset();
  if (code == 0) return;
  expander.SetNumber(-code, 0);
  error_text = expander.Run(choice == 1 ? kLoadErrorMessage : kSaveErrorMessage);
  uint32_t second = 0;
  switch (code) {
    case kSaveStorageFull:
    case kSaveStorageFullToo: second = kStorageFullMessage; break;
    case kSaveNewerVersion: second = kVersionMessage; break;
    case kSaveContentMissing: error_text = GetStrDataText1(kLostDataText); return;
    default: return;
  }
  expander.Reset();
  error_text += u'\n';
  error_text += expander.Run(second);
}

std::u16string CWorldDatabase::GetErrorText() {
  ScopedLock lock(error_text_lock);
  return error_text;
}
