#include "game/events/flow_statements.h"

#include <cmath>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_links.h"
#include "game/data/records/rules_fields.h"
#include "game/events/event_host.h"
#include "game/rules/record_indexes.h"
#include "game/events/event_manager.h"
#include "game/events/flow_operands.h"
#include "game/events/submit_context.h"
#include "game/events/talk_player.h"
#include "game/system/game_options.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/play_records.h"

namespace {

constexpr float kEventPitch = 0.40142571926116943f;

play_data* PlayData() {
  CWorldDatabase* w = GetWorldDatabase();
  return w != nullptr ? w->play_data : nullptr;
}

bool TutorialsOn() { return SystemData::GetInstance().GetCurrentOptions().Get(10) != 0; }

// The slot of the running event; null when none runs.
FlowSlotState* CurrentSlot(EventManager* m) { return m != nullptr ? m->SlotOf(m->runner.event) : nullptr; }

// One of its clan slots is the player's clan, or all eight are empty.
bool ConcernsPlayer(const kind32* record) {
  if (record->ConcernsClan(nullptr)) return true;
  const daimyou* player = GetPlayerClan();
  return player != nullptr && record->ConcernsClan(player);
}

kind32* EventRecordOperand(int32_t word) { return FindEventRecordById(static_cast<int16_t>(word & 0xFFFF)); }

// The first camera move of a trigger run keeps the view to come back to.
void SaveCamera(EventManager* m) {
  if (m == nullptr || m->cameraMoved != 0) return;
  EventHostLink& host = EventHost();
  float view[4] = {};
  host.PushSavedView(view);
  host.ZoomCamera(3, kEventPitch, 700);
  host.WaitModal(700);
  host.EndCameraMove();
  host.PushSavedView(m->savedCameraEntry);
  m->cameraMoved = 1;
}

void MoveCameraTo(const float point[3]) {
  EventHostLink& host = EventHost();
  float now[3] = {};
  host.CameraPosition(now);
  const float dx = point[0] - now[0];
  const float dy = point[1] - now[1];
  const float dz = point[2] - now[2];
  int32_t t = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy + dz * dz) / 100.0f);
  t = t < 300 ? 300 : (t > 420 ? 420 : t);
  host.MoveCamera(point, t);
  host.WaitModal(t);
  host.EndCameraMove();
}

void MoveToClanLord(EventManager* m, int32_t clanCode, bool save) {
  daimyou* clan = ResolveDaimyouOperand(clanCode);
  castle* home = clan != nullptr ? GetLeaderCastle(clan) : nullptr;
  if (!IsValidCastle(home)) return;
  if (save) SaveCamera(m);
  float point[3] = {};
  if (EventHost().CastlePoint(home->GetIndex(), point)) MoveCameraTo(point);
}

// Statement 1880: the game date set to day 1 of a month; the clock's
// counters move by the days in between.
void SetGameMonth(int32_t year, int32_t month) {
  play_data* p = PlayData();
  if (p == nullptr || year < 1400 || year > 1700 || month < 1 || month > 12) return;
  const int32_t before = DateToDays(p->current_date);
  p->current_date.year = static_cast<int16_t>(year);
  p->current_date.month = static_cast<int8_t>(month);
  p->current_date.day = 1;
  const int32_t c = DateToDays(p->current_date) - before;
  p->dayCount += c;
  p->tenDayCount += c / 10;
  ClockMonthCount(*p) += c / 30;
}

void Say(int32_t mode, int32_t messageNumber, bushou* speaker, bushou* second, int32_t style) {
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.Reset();
  if (second != nullptr) expander.SetBushou5(second, nullptr, nullptr, nullptr, nullptr);
  const char16_t* text = expander.Run(static_cast<uint32_t>(130009 + messageNumber));
  EventHost().ShowGuidanceText(mode, text, speaker, style);
}

}  // namespace

const FlowStatement* RunFlowStatement(EventManager* m, const FlowStatement* s, int32_t* result) {
  if (s == nullptr) return nullptr;
  const int32_t opcode = s->Opcode();
  if (FlowStatementSize(opcode) == 0) return s;
  const FlowStatement* next = NextFlowStatement(s);
  EventHostLink& host = EventHost();
  const int32_t w1 = s->Operand(1);
  switch (opcode) {
    // ---- The engine's own state ----
    case 0: {
      *result = 0;
      FlowSlotState* slot = CurrentSlot(m);
      if (slot == nullptr || static_cast<uint32_t>(w1) >= FlowSlotState::kTimers) break;
      const uint32_t bit = 1u << (w1 % 32);
      switch (s->Word(2)) {
        case 0: slot->runningTimers[w1 / 32] |= bit; break;
        case 1: slot->runningTimers[w1 / 32] &= ~bit; break;
        case 2: slot->hours[w1] = 0; break;
        default: break;
      }
      break;
    }
    case 10: {
      *result = 0;
      FlowSlotState* slot = CurrentSlot(m);
      if (slot == nullptr || static_cast<uint32_t>(w1) >= FlowSlotState::kVars) break;
      const int32_t v = s->Word(2);
      if (s->Word(3) == 0) {
        slot->vars[w1] = v;
      } else if (s->Word(3) == 1) {
        const int64_t sum = static_cast<int64_t>(slot->vars[w1]) + v;
        slot->vars[w1] = sum < 0 ? 0 : (sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum));
      }
      break;
    }
    case 30:
      *result = 0;
      EventManager::SetFlag(static_cast<uint32_t>(w1), s->Word(2));
      break;
    case 31: {
      *result = 0;
      FlowSlotState* slot = CurrentSlot(m);
      if (slot == nullptr) break;
      const uint32_t bit = 1u << (static_cast<uint32_t>(w1) % 32);
      slot->slotFlags = s->Word(2) != 0 ? (slot->slotFlags | bit) : (slot->slotFlags & ~bit);
      break;
    }
    case 40: {
      *result = 0;
      FlowSlotState* slot = CurrentSlot(m);
      const FlowFile* file = m != nullptr && m->runner.event != nullptr ? m->flowFiles[m->runner.event->slot()] : nullptr;
      if (slot == nullptr || file == nullptr || w1 < 0 || w1 >= kFlowFiredFlags || w1 >= file->eventCount()) break;
      if (slot->reenlistCount >= FlowSlotState::kReenlistCapacity) break;
      slot->reenlist[(slot->reenlistHead + slot->reenlistCount) % FlowSlotState::kReenlistCapacity] = w1;
      ++slot->reenlistCount;
      break;
    }
    case 105: {
      *result = 0;
      if (m == nullptr || static_cast<uint32_t>(w1) >= EventManager::kGlobalVars) break;
      const int16_t value = static_cast<int16_t>(s->Word(2) & 0xFFFF);
      if (s->Word(3) == 0) {
        m->globalVars[w1] = value;
      } else if (s->Word(3) == 1) {
        m->globalVars[w1] = static_cast<int16_t>(static_cast<uint16_t>(m->globalVars[w1]) + static_cast<uint16_t>(value));
      }
      break;
    }
    case 655: case 840: case 880: case 900: case 1105: case 1150: case 2000: case 3010: case 3100: case 2530:
      *result = 0;
      break;

    // ---- Subject, camera and screens ----
    case 120: {
      *result = 0;
      kind32* record = EventRecordOperand(w1);
      if (record == nullptr) break;
      play_data* p = PlayData();
      if (p != nullptr && !p->IsFlagBit2Set()) {
        if (record->GetRecordKind() == 2) {
          if (m != nullptr) m->AddNoticeEventRecord(record);
        } else if (ConcernsPlayer(record) || (record->id == 4035 && p->IsRecord4035FlagSet())) {
          ShowEventRecord(record);
          if (m != nullptr) m->AddNoticeEventRecord(record);
          host.RefreshMainPanel();
        } else if ((record->flags & 0x60u) != 0 && p->IsProposalMonthNew()) {
          SubmitContext* context = GetSubmitContext();
          context->presetValue = IndexOf(record);
          host.CreateSubmit(300, 1);
          context->presetValue = -1;
        }
      }
      if (IsValidPtr(record)) record->SetOccurred(1);
      break;
    }
    case 121:
      *result = 0;
      if (static_cast<uint32_t>(w1) > 4) break;
      PlayRecordData::GetInstance().SetRecordFlag(w1 + 3, true);
      host.RecordMilestone(w1);
      host.RefreshMainPanel();
      break;
    case 130:
      *result = 0;
      MoveToClanLord(m, w1, true);
      break;
    case 131: {
      *result = 0;
      CWorldDatabase* w = GetWorldDatabase();
      if (w == nullptr || w->GetProvince(w1) == nullptr) break;
      SaveCamera(m);
      float point[3] = {};
      if (host.DistrictPoint(w1, point)) MoveCameraTo(point);
      break;
    }
    case 132:
      *result = 0;
      if (static_cast<uint32_t>(w1) > 5) break;
      host.ZoomCamera(w1, kEventPitch, 700);
      host.WaitModal(700);
      host.EndCameraMove();
      break;
    case 133:
      *result = 0;
      MoveToClanLord(m, w1, false);
      break;
    case 850:
      *result = 0;
      if (PlayData() != nullptr) ApplyOfficerAdjustment(w1);
      break;
    case 1800:
      *result = 0;
      if (static_cast<uint32_t>(w1) <= 2) {
        PlayFixedSceneSequence(w1);
        *result = 1;
      }
      break;
    case 1850:
      *result = 0;
      if (PlayData() != nullptr) PlayData()->SetEventFlag(0, w1);
      break;
    case 1851:
      if (w1 != 0 && PlayData() != nullptr) PlayData()->SetEventFlag(1, 1);
      *result = w1 != 0 ? 1 : 0;
      break;
    case 1860:
      *result = 0;
      if (PlayData() != nullptr && !PlayData()->IsFlagBit2Set()) host.PauseGameTime();
      break;
    case 1861: {
      *result = 0;
      const kind32* record = EventRecordOperand(w1);
      if (IsValidPtr(record) && ConcernsPlayer(record) && PlayData() != nullptr && !PlayData()->IsFlagBit2Set()) {
        host.PauseGameTime();
      }
      break;
    }
    case 1880:
      *result = 0;
      SetGameMonth(w1, s->Word(2));
      break;
    case 1900:
      *result = 0;
      host.StoryMilestoneStart();
      if (static_cast<uint32_t>(w1) <= 2) PlayMilestoneSequence(w1);
      host.StoryMilestoneEnd();
      break;
    case 2520: case 2521: {
      *result = 0;
      bushou* speaker = ResolveBushouOperand(s->Word(3));
      bushou* second = opcode == 2521 ? ResolveBushouOperand(s->Word(5)) : nullptr;
      if (!TutorialsOn() || !IsValidPtr(speaker) || (opcode == 2521 && !IsValidPtr(second))) break;
      Say(w1, s->Word(2), speaker, second, s->Word(4));
      break;
    }
    case 2540:
      *result = 0;
      if (TutorialsOn() && !host.IsScreenFaded()) host.FadeOut(w1);
      break;
    case 2541:
      *result = 0;
      if (TutorialsOn() && host.IsScreenFaded()) host.FadeIn(w1);
      break;
    case 2542:
      *result = 0;
      if (TutorialsOn()) host.ShowGuidedFlowDialog(w1, s->Word(2));
      break;
    case 2550: case 2551:
      *result = 0;
      if (TutorialsOn() && w1 >= 200 && w1 <= 299) host.AnnounceGuidance(opcode == 2551, w1);
      break;
    case 2620:
      *result = 0;
      if (TutorialsOn() && w1 != 0) host.PointOutHudPart(w1);
      break;
    case 2621:
      *result = 0;
      if (TutorialsOn() && w1 == 34) host.ClearHudPointing(w1);
      break;
    case 5000:
      *result = 0;
      host.ShowHelp(w1);
      break;

    // ---- Proposals ----
    case 3000:
      *result = 0;
      host.GenerateSubmit(w1);
      break;

    default:
      if (!RunWorldStatement(m, s, result)) *result = 0;
      break;
  }
  return next;
}
