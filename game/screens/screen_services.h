#pragma once
// Start-up and per-frame steps of the screen subsystems that the
// application shell runs.

// Command screens: the UI focus state's start-up and the command
// controllers' frame steps (the second only on step frames).
void CommandScreensStartUp();
void CommandScreensAndHudStartUp();
void CommandControllersFrameStep();
void CommandControllersSecondStep();
// Details dialogs, portraits and crests, title menus.
void DetailsDialogsStartUp();
void PortraitTablesStartUp();
void PortraitsStartUp();
void TitleMenusStartUp();
void TitleSceneUpdates();
void TitleSceneMenuUpdates();
// The officer editor's store (once).
void CreateOfficerEditStore();
// The proposal manager, the proposal screens and the tutorial.
void CreateSubmitManager();
void ProposalScreensStartUp();
bool TutorialActive();
void ClearTutorialStepFlag();

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/shared_linked_list.h"

class BushouEditStore;
class daimyou;
class bushou;
class castle;
class daimyou;
class gundan;
class province;
struct MapNotice;

// The start of play's notice from the player's adviser (face and message),
// and the window that shows an officer appearing.
void ShowAdviserNotice(bushou* adviser, int32_t face, int32_t messageId);
// The army list of the planning screens prepared for the clan.
void PrepareArmyList(const daimyou* clan);
// The reinforcement request an ally makes of the player, kept for his
// dialog; a request to a computer ally handed to its dispatch.
void QueueReinforcementRequest(gundan* from, castle* target, int32_t size, int32_t defend);
void DispatchAllyReinforcement(gundan* ally, gundan* from, castle* target, int32_t size, int32_t defend);
void OpenAppearanceWindow(bushou* officer, int32_t flag);
// The officer editor's store (null while the editor has none) and its
// loading of downloadable officer n (0-49) into the record.
BushouEditStore* GetOfficerEditStore();
bool LoadDlcOfficerFromEditor(int32_t n, bushou* target);

// The endings close the main UI: every open window of its ten window slots
// closed, the selection layer and the map HUD's root layer hidden.
void CloseMainUiForEnding();
// The map camera brought to the district over durationMs, and back when
// the focus ends; a map message box with the notice's text and tags.
void FocusMapPoint(const province* district, int32_t durationMs);
void EndMapFocus(int32_t durationMs);
void ShowMapMessageBox(const MapNotice& notice);
// A game without the player's officer: the map HUD's parts of the mask
// shown; the main UI's sub-panels, its message list (window 423) and the
// HUD refreshed; the map scene's command run when the scene accepts it;
// the command bar refreshed.
void ShowMapHudParts(uint32_t mask);
void RefreshMainUiWithoutPlayer();
void RunMapSceneCommand(int32_t command);
void RefreshCommandBar();

// The modal windows of the player's finished duties: the construction
// report (the castle's development summary taken before the work), the
// castle development dialog and the policy report; a tutorial pop-up.
class castle;
class facility;
struct PolicyReport;
void TakeDevelopmentBefore(castle* target);
void OpenConstructionReport(castle* target, facility* type, int32_t level);
void OpenDevelopmentDialog(castle* target);
void OpenPolicyReport(const PolicyReport& report);
// The modal report of policies cancelled for debt.
void OpenDebtReport(bushou* adviser, const std::u16string& lostText);
void ShowTutorialPopUp(int32_t id);
// The map message window about an officer: a text, and a yes/no question.
void PostLogMessageAbout(bushou* about, const char16_t* text);
// The player picks a castle of the candidates on the map in its choosing
// mode (the map mode saved, switched to 13 and restored around it), the
// candidates listed in a window over the whole layout with the title;
// null when he cancels.
castle* PickCastleOnMap(const std::vector<castle*>& candidates, int32_t titleMessage);
// The player picks an officer in the data-list window of the kind and
// layout, the corps-leader notices of (clan, leaving lord, same family)
// confirming the choice; null when he cancels.
bushou* ChooseOfficerInList(const vlib::ptr_list<bushou*>& list, int32_t listKind, int32_t layout,
                            int32_t titleMessage, daimyou* clan, bushou* leaving, int32_t same);
// The court's title offer to the player's clan for a donation.
class title;
void OpenCourtOfferWindow(daimyou* clan, title* record, int32_t price, int32_t completes);
// The map header's prestige notice with its trend.
void ShowPrestigeNotice(const char16_t* text, int32_t trend);
bool AskLogQuestionAbout(bushou* about, const char16_t* text);
// The corps command check for the player's clan: 0 when the command is
// open; 5 when the player has no clan, 4 when his clan has more than 9
// corps, other codes from its corps.
int32_t CheckCorpsCommand();

// The proposal manager's candidate gatherer: empties out and appends the
// corps' officers that qualify for the proposal type (-1 none). Flag A 0
// leaves out officers busy with a live proposal of the family (0 the
// ordinary types, else 300-399); set, it appends the fixed officer 2794
// at the end. With the other-corps flag and a clan lord leading the corps
// the leaders of the clan's other corps count too; the strict flag and the
// excluded officer index (-1 none) go to the type's candidate rule. The
// count; 0 for an invalid corps.
int32_t GatherTaskCandidates(gundan* corps, vlib::ptr_list<const void*>& out, int32_t flagA, int32_t family,
                             int32_t otherCorps, int32_t strict, int32_t excluded, int32_t type);
// The army planning screens' list of planned attacks: a request of a
// corps against a target adds the plans the attack planner finds for it;
// size is how many the list holds.
struct ObjectRef;
class ArmyPlanList {
 public:
  void AddRequest(gundan* corps, const ObjectRef& target);
  int32_t size() const { return count_; }

 private:
  int32_t count_ = 0;
};
// The manager's candidate pick: the corps' officer the ordering criterion
// puts first among those the three criteria admit (with the lord's-order
// flag and the rule's four further arguments); null for none.
bushou* PickCandidateBushou(gundan* corps, int32_t order, int32_t c1, int32_t c2, int32_t c3, int32_t lordsOrder,
                            int32_t a, int32_t b, int32_t c, int32_t d);
