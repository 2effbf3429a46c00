#pragma once
// What the event engine asks of the layers above it: the application's
// closing flag and clock pause, the main map UI and its HUD, the strategy
// map's camera, the modal timed wait, and the proposal manager (its
// situation for the operand lookups and candidate filters, proposal
// creation, the story-group notice). Those layers lie above the events, so
// the application hands an object of these virtuals down once at start-up;
// until then every call gives the answer of a game without those layers
// (nothing shown, nothing moved, no proposal).

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class kind21;
class province;
class unit;

class EventHostLink {
 public:
  virtual ~EventHostLink() = default;

  // ---- The application ----
  // The main window was asked to close.
  virtual bool IsAppClosing() { return false; }
  // Stops the running game clock (PauseGameTime (1, 0)).
  virtual void PauseGameTime() {}
  // A screen fade is in progress; statements 2540/2541 fade out and in.
  virtual bool IsFadeRunning() { return false; }
  virtual bool IsScreenFaded() { return false; }
  virtual void FadeOut(int32_t /*milliseconds*/) {}
  virtual void FadeIn(int32_t /*milliseconds*/) {}
  // A modal wait of the given time (the timed wait window).
  virtual void WaitModal(int32_t /*milliseconds*/) {}
  // Statement 121: the application's record operation with n + 3 and the
  // achievement check n (0-4) selects.
  virtual void RecordMilestone(int32_t /*n*/) {}
  // The full-screen help of an id, modally.
  virtual void ShowHelp(int32_t /*id*/) {}

  // ---- The main map UI and the HUD ----
  virtual void ShowCommandBar() {}
  // After an event's statements: the map display, the HUD parts and the
  // main map UI refreshed.
  virtual void RefreshAfterStatements() {}
  // The event flag of the main UI's current panel; its refresh.
  virtual void SetPanelEventFlag(int32_t /*on*/) {}
  virtual void RefreshMainPanel() {}
  // Around a story milestone (statement 1900): the pad cursor marked and
  // placed again, the HUD message object's step, the field effects reset;
  // afterwards the pad cursor mark cleared.
  virtual void StoryMilestoneStart() {}
  virtual void StoryMilestoneEnd() {}
  // Tutorial guidance: a text said by an officer (mode 0 or 2: the advisor
  // talk box; 1: a modal message dialog of the style with his portrait),
  // the guided-flow dialog of an id set up with a value, pointing out a
  // HUD part (and clearing part 34's pointing).
  virtual void ShowGuidanceText(int32_t /*mode*/, const char16_t* /*text*/, bushou* /*speaker*/,
                                int32_t /*style*/) {}
  virtual void ShowGuidedFlowDialog(int32_t /*id*/, int32_t /*value*/) {}
  virtual void PointOutHudPart(int32_t /*part*/) {}
  // A castle's map display refreshed (its value or level changed).
  virtual void RefreshCastleDisplay(castle* /*target*/) {}
  // An officer added to the joined-officer banner (five entries).
  virtual void AnnounceJoinedOfficer(bushou* /*officer*/) {}
  // The corps command check of the command screens for the player's clan:
  // 0 when the command is open, else its refusal code.
  virtual int32_t CheckCorpsCommand() { return -1; }
  // The HUD of the map asked to refresh.
  virtual void RequestHudRefresh() {}
  // One frame of a modal progress window while the game thread waits.
  virtual void ModalFrame() {}
  virtual void ClearHudPointing(int32_t /*part*/) {}

  // ---- The strategy map's camera ----
  // The camera's position; false without a camera.
  virtual bool CameraPosition(float /*out*/[3]) { return false; }
  // Pushes the current view on the play data's view stack; its position
  // in out.
  virtual void PushSavedView(float /*out*/[4]) {}
  // Pops the last saved view, moving the camera there over the time.
  virtual void PopSavedView(int32_t /*milliseconds*/) {}
  // Moves to the distance of a zoom level with a pitch over the time; to
  // a position keeping zoom, pitch and yaw; ends the move.
  virtual void ZoomCamera(int32_t /*level*/, float /*pitch*/, int32_t /*milliseconds*/) {}
  virtual void MoveCamera(const float* /*position*/, int32_t /*milliseconds*/) {}
  virtual void EndCameraMove() {}
  // The map position of a castle's map object and of a district's cell
  // (x, height, z); false when there is none.
  virtual bool CastlePoint(int32_t /*castle*/, float /*out*/[3]) { return false; }
  virtual bool DistrictPoint(int32_t /*district*/, float /*out*/[3]) { return false; }

  // ---- The strategic AI ----
  // The battle forecast for the castle against the units: its outcome
  // word (1 when no forecast can be made).
  virtual int32_t ForecastCastleBattle(castle* /*target*/, const std::vector<unit*>& /*units*/) { return 1; }

  // ---- The proposal manager ----
  // Whether the manager exists; its own busy flag.
  virtual bool HasProposalManager() { return false; }
  virtual bool ProposalManagerBusy() { return false; }
  // The proposal being carried out or evaluated, the context corps.
  virtual kind21* CurrentProposal() { return nullptr; }
  virtual gundan* ContextCorps() { return nullptr; }
  virtual void SetContextCorps(gundan* /*corps*/) {}
  virtual void ClearCollectFailures() {}
  // Candidate slot n (0-11): its current object and its candidate list
  // (null without a manager).
  virtual const void* SlotCurrent(int32_t /*slot*/) { return nullptr; }
  virtual void SetSlotCurrent(int32_t /*slot*/, const void* /*object*/) {}
  virtual vlib::ptr_list<const void*>* SlotCandidates(int32_t /*slot*/) { return nullptr; }
  // Objects the proposal side installs for its scripts (null when unset):
  // the proposal castle, the single officer, the first (0) and second (1)
  // fixed clan, the single castle and the single district.
  virtual castle* ProposalCastle() { return nullptr; }
  virtual bushou* ContextOfficer() { return nullptr; }
  virtual daimyou* FixedClan(int32_t /*n*/) { return nullptr; }
  virtual castle* ContextCastle() { return nullptr; }
  virtual province* ContextProvince() { return nullptr; }
  // The current proposal's type (-1 none) and the proposal flag (the
  // running proposal was issued with bit 3 of its flag byte).
  virtual int32_t CurrentProposalType() { return -1; }
  virtual int32_t ProposalFlag() { return 0; }
  // The proposal manager's candidate gatherer (GatherTaskCandidates of the
  // screens): the corps' officers that qualify for the proposal type, into
  // out (emptied first); the count.
  virtual int32_t GatherTaskCandidates(gundan* /*corps*/, vlib::ptr_list<const void*>& out, int32_t /*flagA*/,
                                       int32_t /*family*/, int32_t /*otherCorps*/, int32_t /*strict*/,
                                       int32_t /*excluded*/, int32_t /*type*/) {
    out.clear();
    return 0;
  }
  // The manager's candidate pick (PickCandidateBushou of the screens): the
  // officer of the corps the ordering criterion puts first among those
  // the criteria admit; null for none.
  virtual bushou* PickCandidateBushou(gundan* /*corps*/, int32_t /*order*/, int32_t /*c1*/, int32_t /*c2*/,
                                      int32_t /*c3*/, int32_t /*lordsOrder*/, int32_t /*a*/, int32_t /*b*/,
                                      int32_t /*c*/, int32_t /*d*/) {
    return nullptr;
  }
  // The lord's-order flag (set while the lord's-order command issues an
  // order), the kind of the manager's current trigger (-1 none) and bit n
  // of the fired flags of the slot whose entry it is evaluating.
  virtual int32_t LordsOrderFlag() { return 0; }
  virtual int32_t SubmitTriggerKind() { return -1; }
  virtual int32_t SubmitFiredFlag(int32_t /*n*/) { return 0; }
  // The accepted-proposal focus: set when the player accepts a proposal.
  struct ProposalFocus {
    bool active = false;
    bushou* officer = nullptr;
    castle* place = nullptr;
    province* district = nullptr;
    daimyou* clan = nullptr;
  };
  virtual ProposalFocus AcceptedFocus() { return {}; }
  // The evaluation count the proposal side keeps while its flag is set.
  virtual void CountEvaluation(int32_t /*n*/) {}
  // Creates a proposal of the type (CreateSubmit (type, flag)).
  virtual void CreateSubmit(int32_t /*type*/, int32_t /*flag*/) {}
  // Statement 3000: a proposal of the kind generated for the context corps
  // and registered with the manager's marks.
  virtual void GenerateSubmit(int32_t /*kind*/) {}
  // Guidance of a proposal type 200-299 whose category is not announced
  // yet: a proposal of the type created (statement 2550), or its category
  // announced when it is 24 or below (statement 2551).
  virtual void AnnounceGuidance(bool /*announce*/, int32_t /*type*/) {}
  // The proposal side's story-group notice.
  virtual void StoryGroupNotice(int32_t /*argument*/) {}
  // A reward record granted to an officer by his lord (statement 1820).
  virtual void GrantRecord(int32_t /*record*/, bushou* /*officer*/, bushou* /*lord*/) {}
};

EventHostLink& EventHost();
// Handed down once at start-up; null restores the empty one.
void SetEventHostLink(EventHostLink* link);
