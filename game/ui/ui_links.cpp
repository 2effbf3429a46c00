#include "game/ui/ui_links.h"

#include "game/data/database/world_links.h"
#include "game/ui/dialog_windows.h"
#include "game/ui/hud_log_state.h"
#include "game/ui/info_lists.h"

namespace {

class UiLink : public WorldUiLink {
 public:
  void ClearHudLogState() override { HudLogState::GetInstance().Clear(); }
  bool SerializeHudLogState(SaveArchive& archive) override { return HudLogState::GetInstance().Serialize(archive); }
  void PostLogMessage(const char16_t* text) override { PostLogMessageKind22(text); }
  void ClearListMarks(int32_t row) override { ::ClearListMarks(row); }
  void RebuildListRows() override { ::RebuildListRows(); }
  void AddToMonthlyReport(int32_t list, bushou* const* officers, int32_t count) override {
    ::AddToMonthlyReport(list, officers, count);
  }
  void ShowModalMessage(const char16_t* text, int32_t image) override { ::ShowModalMessage(text, image); }
  int32_t ForcePadCursorOn() override { return ::ForcePadCursorOn(); }
  void RestorePadCursor(int32_t state) override { ::RestorePadCursor(state); }
};

}  // namespace

void InstallUiLinks() {
  static UiLink link;
  SetWorldUiLink(&link);
}
