#include "game/screens/screens_links.h"

#include "game/data/database/log_data.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/screens/main_ui.h"
#include "game/screens/map_hud.h"
#include "game/screens/option_pages.h"
#include "game/screens/proposal_screens.h"
#include "game/screens/screen_services.h"
#include "game/system/world_link.h"
#include "game/ui/log_panels.h"

namespace {

class ScreensLink : public WorldScreensLink {
 public:
  // A notice leaves the notice panel, a message the message log.
  void DropLogRecord(logdata* record) override {
    CMainUI* ui = CMainUI::GetInstance();
    if (ui == nullptr) return;
    if ((record->flags & logdata::kNotice) != 0) {
      if (LogNoticePanel* panel = CMainUI::GetLogNoticePanel(ui)) {
        panel->RemoveRecord(record);
        panel->ReleaseRecord(record);
      }
    } else if (MessageLogWidget* widget = CMainUI::GetMessageLogWidget(ui)) {
      widget->RemoveRecord(record);
    }
  }
  void AddLogNotice(logdata* record) override {
    CMainUI* ui = CMainUI::GetInstance();
    if (LogNoticePanel* panel = ui != nullptr ? CMainUI::GetLogNoticePanel(ui) : nullptr) panel->AddRecord(record);
  }
  void QueueLogMessage(logdata* record) override {
    CMainUI* ui = CMainUI::GetInstance();
    if (MessageLogWidget* widget = ui != nullptr ? CMainUI::GetMessageLogWidget(ui) : nullptr) {
      widget->QueueRecord(record);
    }
  }
  void DropRelation(const gaikou_relation* relation) override {
    CMainUI::DropRelation(CMainUI::GetInstance(), relation);
  }
  void HudResetTracked() override { MapHudResetTracked(); }
  void HudPassSavedValue(int32_t mode) override { MapHudPassSavedValue(mode); }
  void HudStartStep() override { MapHudStartStep(); }
  ObjectRef* CommandSelection() override { return CommandSelectionRef(); }
  ObjectRef* HudSelection() override { return HudSelectionRef(); }
  void CheckProposalsAfterLoad() override { ::CheckProposalsAfterLoad(); }
  void RecordPlayerProposal303() override { ::RecordPlayerProposal303(); }
  int32_t SpecialActionName(const kind21* record, const char16_t** text) override {
    return GetSpecialActionName(record, text);
  }
  void ProposalStartStep(bool tutorials) override { ::ProposalStartStep(tutorials); }
  bool IsOwnOrderUnlocked() override { return ::IsOwnOrderUnlocked(); }
  void ShowAdviserNotice(bushou* adviser, int32_t face, int32_t messageId) override {
    ::ShowAdviserNotice(adviser, face, messageId);
  }
  void PrepareArmyList(const daimyou* clan) override { ::PrepareArmyList(clan); }
  void QueueReinforcementRequest(gundan* from, castle* target, int32_t size, int32_t defend) override {
    ::QueueReinforcementRequest(from, target, size, defend);
  }
  void DispatchAllyReinforcement(gundan* ally, gundan* from, castle* target, int32_t size, int32_t defend) override {
    ::DispatchAllyReinforcement(ally, from, target, size, defend);
  }
  void OpenAppearanceWindow(bushou* officer, int32_t flag) override { ::OpenAppearanceWindow(officer, flag); }
  BushouEditStore* OfficerEditStore() override { return GetOfficerEditStore(); }
  bool LoadDlcOfficer(int32_t n, bushou* target) override { return LoadDlcOfficerFromEditor(n, target); }
  void CloseMainUiForEnding() override { ::CloseMainUiForEnding(); }
  void PostMapNotice(const MapNotice& notice) override { CMainUI::PostNotice(CMainUI::GetInstance(), notice); }
  void FocusMapOn(const province* district, int32_t durationMs) override { FocusMapPoint(district, durationMs); }
  void ShowMapMessage(const MapNotice& notice) override { ShowMapMessageBox(notice); }
  void EndMapFocus(int32_t durationMs) override { ::EndMapFocus(durationMs); }
  void PostMapMessage(int32_t kind, bushou* officer, castle* place) override {
    CMainUI::PostMapMessage(CMainUI::GetInstance(), kind, officer, place);
  }
  void ShowHudParts(uint32_t mask) override { ShowMapHudParts(mask); }
  void RefreshAfterPlayerLeft() override { RefreshMainUiWithoutPlayer(); }
  void RunMapCommand(int32_t command) override { RunMapSceneCommand(command); }
  void RefreshCommandBar() override { ::RefreshCommandBar(); }
  void AddDutyMarker(ninmu* duty) override { ::AddDutyMarker(duty); }
  void RemoveDutyMarker(ninmu* duty, int32_t mode) override { ::RemoveDutyMarker(duty, mode); }
  int32_t CurrentModeId() override {
    const ModeManager* manager = ModeManager::GetInstance();
    return manager != nullptr ? manager->GetCurrentModeId() : 0;
  }
  void RefreshProposalScreens(int32_t kind) override { ::RefreshProposalScreens(kind); }
  void OpenLordsOrderResult(const std::vector<std::u16string>& lines, bushou* officer, int32_t picture) override {
    LordsOrderResultWindow(lines, officer, picture);
  }
  void TellLordsOrderSlot(const LordsOrderSlot* slot) override {
    CastleMarkersOnSlotChanged(slot);
    LordsOrderScreenOnSlotChanged(slot);
  }
  void TellCastleMarkers(const province* district) override { CastleMarkersOnProvinceChanged(district); }
  void RefreshProposalMarkers(int32_t category) override { ::RefreshProposalMarkers(category); }
  void TakeDevelopmentBefore(castle* target) override { ::TakeDevelopmentBefore(target); }
  void OpenConstructionReport(castle* target, facility* type, int32_t level) override {
    ::OpenConstructionReport(target, type, level);
  }
  void OpenDevelopmentDialog(castle* target) override { ::OpenDevelopmentDialog(target); }
  void OpenPolicyReport(const PolicyReport& report) override { ::OpenPolicyReport(report); }
  void OpenDebtReport(bushou* adviser, const std::u16string& lostText) override {
    ::OpenDebtReport(adviser, lostText);
  }
  void ShowTutorialPopUp(int32_t id) override { ::ShowTutorialPopUp(id); }
  void PostLogMessageAbout(bushou* about, const char16_t* text) override { ::PostLogMessageAbout(about, text); }
  castle* PickCastle(const std::vector<castle*>& candidates, int32_t titleMessage) override {
    return ::PickCastleOnMap(candidates, titleMessage);
  }
  void OpenCourtOffer(daimyou* clan, title* record, int32_t price, int32_t completes) override {
    ::OpenCourtOfferWindow(clan, record, price, completes);
  }
  void ShowPrestigeNotice(const char16_t* text, int32_t trend) override { ::ShowPrestigeNotice(text, trend); }
  bushou* ChooseOfficerFromList(const vlib::ptr_list<bushou*>& list, int32_t listKind, int32_t layout,
                                int32_t titleMessage, daimyou* clan, bushou* leaving, int32_t same) override {
    return ::ChooseOfficerInList(list, listKind, layout, titleMessage, clan, leaving, same);
  }
  bool AskLogQuestionAbout(bushou* about, const char16_t* text) override {
    return ::AskLogQuestionAbout(about, text);
  }
  int32_t CountArmyPlans(gundan* corps, const ObjectRef& target) override {
    ArmyPlanList plans;
    plans.AddRequest(corps, target);
    return plans.size();
  }
  bushou* PickCandidateBushou(gundan* corps, int32_t order, int32_t c1, int32_t c2, int32_t c3, int32_t lordsOrder,
                              int32_t a, int32_t b, int32_t c, int32_t d) override {
    return ::PickCandidateBushou(corps, order, c1, c2, c3, lordsOrder, a, b, c, d);
  }
};

class OptionRows : public OptionPagesLink {
 public:
  const OptionPageRow* Defaults(int32_t page, int32_t* count) override { return GetOptionPageDefaults(page, count); }
  bool RowApplies(int32_t id, int32_t mode, int32_t variant) override { return OptionRowApplies(id, mode, variant); }
};

}  // namespace

void InstallScreensLinks() {
  static ScreensLink link;
  static OptionRows rows;
  SetWorldScreensLink(&link);
  SetOptionPagesLink(&rows);
}
