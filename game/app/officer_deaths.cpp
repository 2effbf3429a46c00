// The last hour of every month: the month-end step of the in-game phase
// and the officer deaths it runs.

#include "game/app/officer_deaths.h"

#include <algorithm>

#include "game/ai/clock_ai_steps.h"
#include "game/app/clock_pause.h"
#include "game/app/game_phase_table.h"
#include "game/app/game_sound.h"
#include "game/app/hour_handlers.h"
#include "game/base/buffered_text_log.h"
#include "game/base/random.h"
#include "game/base/small_utils.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_values.h"
#include "game/events/event_manager.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/game_clock.h"
#include "game/rules/record_accessors.h"
#include "game/rules/record_validity.h"
#include "game/screens/clock_hud_services.h"
#include "game/system/game_options.h"
#include "game/ui/dialog_windows.h"

namespace {

constexpr int32_t kDeathSound = 113;
constexpr int32_t kAdviserSound = 224;
constexpr int32_t kHeirTextCapacity = 1024;

int32_t g_deathSoundHandle = -1;
ClockNoticeObserver g_observer = nullptr;

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

int32_t PlayYear() {
  play_data* data = PlayData();
  return data != nullptr ? data->current_date.year : 0;
}

bushou* Adviser() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetBushou(kAdviserOfficer) : nullptr;
}

bool Valid(const bushou* o) { return o != nullptr && o->IsValid(); }
int32_t IllnessState(const bushou* o) { return static_cast<int32_t>((o->flags >> 3) & 7u); }

void Notify(int32_t kind, int32_t id, int32_t number) {
  if (g_observer != nullptr) g_observer(ClockNotice{kind, id, number});
}

void Sound(int32_t entry) {
  PlaySound(entry);
  Notify(2, entry, 0);
}

void Message(int32_t id, bushou* speaker, int32_t number, const char16_t* text) {
  PostMessageToLog(id, speaker, number, text);
  Notify(0, id, number);
}

void Talk(int32_t id, bushou* speaker, int32_t secondLine, const char16_t* text) {
  ShowTalk(id, speaker, secondLine, text);
  Notify(1, id, 0);
}

// The heir's text, when it fits the talk's second line.
void DeathTalk(int32_t talk, bushou* o, bool cue) {
  char16_t text[kHeirTextCapacity + 1] = {};
  bushou* heir = ChooseHeir(o, GetPlayerClan(), text, kHeirTextCapacity + 1);
  RunSuccession();
  if (cue) OfficerDeathCue(o);
  size_t length = 0;
  while (length <= kHeirTextCapacity && text[length] != 0) ++length;
  if (heir != nullptr && length <= kHeirTextCapacity) {
    Talk(talk, o, 66449, text);
  } else {
    Talk(talk, o, 0, nullptr);
  }
}

}  // namespace

void SetClockNoticeObserverForTesting(ClockNoticeObserver observer) { g_observer = observer; }

bool DeathsTestedThisMonth(int32_t lifespanMode, int32_t monthsElapsed, int32_t month) {
  if (lifespanMode == 2) return false;
  return monthsElapsed > 6 || (month >= 10 && month <= 12);
}

void InGamePhase::RunMonthEndStep() {
  play_data* data = PlayData();
  if (data != nullptr && TestCategoryBit(*data, 1) && !TestCategoryBit(*data, 9)) {
    bushou* player = GetPlayerBushou();
    if (Valid(player) && player->IsCastleLord()) {
      castle* home = player->GetCastle();
      const int32_t preparing = home != nullptr && (home->flags & 0xE0u) != 0 ? 1 : 0;
      CastleDistrictWalkUpdate(home, home != nullptr ? home->GetOwnerClan() : nullptr, preparing);
      RunQueuedMapNotices();
    }
  }
  MonthEndDeaths();
  ShiftMonthlyLedger();
  SubmitManager::MonthlyQuotas();
  MainUiMonthlyReset();
  PurgeDeadOfficers();
  LogBuffer::GetInstance().Flush();
}

bool OfficerDiesThisMonth(bushou* o) {
  if (!Valid(o)) return false;
  const int32_t deathYear = CalcEndYearValue(o);
  if (IsDeathExempt(o)) return false;
  const int32_t year = PlayYear();
  if (o->status == 6 && year >= deathYear) return true;
  if (o->status != 3 && !IsRetainer(o)) return false;
  if (o->GetIndexGroup() == 5) return false;
  if (year < deathYear) return false;
  const int32_t ill = IllnessState(o);
  if (ill != 1 && ill != 2) return false;
  if (IsLess(RandomFromKeys(100, 30, o->GetIndex(), 0, 0, 0), GetScriptParam(1019))) return true;
  return GetAge(o) >= 50;
}

int32_t MonthEndDeaths() {
  ClearPlayDeathNotice();
  play_data* data = PlayData();
  const int32_t month = data != nullptr ? data->current_date.month : 0;
  const int32_t elapsed = data != nullptr ? data->months_elapsed : 0;
  if (!DeathsTestedThisMonth(SystemData::GetInstance().GetLifespanMode(), elapsed, month)) return 1;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 1;

  std::vector<bushou*> dying;
  for (auto* node = world->officerList.begin(); node != nullptr; node = node->next) {
    bushou* o = vlib::ptr_list<bushou*>::value(node);
    if (OfficerDiesThisMonth(o)) dying.push_back(o);
  }
  // The pool's order is the officers' index order.
  std::stable_sort(dying.begin(), dying.end(),
                   [](const bushou* a, const bushou* b) { return a->GetIndex() < b->GetIndex(); });
  // The events of the month end see the dying officers and may take some
  // out of play; the list that comes back goes on.
  {
    vlib::ptr_list<bushou*> subjects;
    for (bushou* o : dying) subjects.push_back(o);
    EventManager::RunMonthlyTriggers(subjects);
    if (EventManager::Exists()) {
      dying.clear();
      for (auto* n = subjects.begin(); n != nullptr; n = n->next) dying.push_back(vlib::ptr_list<bushou*>::value(n));
    }
  }

  daimyou* playerClan = GetPlayerClan();
  std::vector<bushou*> lords;
  std::vector<bushou*> members;
  std::vector<bushou*> others;
  for (bushou* o : dying) {
    if (playerClan != nullptr && o->GetClan() == playerClan) {
      (IsClanLord(o) ? lords : members).push_back(o);
    } else {
      others.push_back(o);
    }
  }

  if (Valid(GetPlayerBushou()) && !members.empty()) {
    std::stable_sort(members.begin(), members.end(),
                     [](const bushou* a, const bushou* b) { return a->merit < b->merit; });
    const char16_t* title = GetMibunTitle(GetMibunRank(members.front(), 0, -1));
    Sound(kAdviserSound);
    if (members.size() == 1) {
      Message(20574, Adviser(), 0, title);
    } else {
      Message(20585, Adviser(), static_cast<int32_t>(members.size()), title);
    }
  }
  ProcessDeaths(members);
  ProcessDeaths(lords);
  if (IsGameEnded()) {
    ClearWorldViewLists();
  } else {
    ShowMonthlyReportList(1, 1);
  }
  for (bushou* o : members) SetOfficerNoticeField(o, 0);

  // The deaths above may have taken the player's officer: asked again.
  if (Valid(GetPlayerBushou()) && !others.empty()) {
    std::vector<bushou*> notable;
    for (bushou* o : others) {
      if (IsAlliedNotableOfficer(o)) notable.push_back(o);
    }
    if (!notable.empty()) {
      if (notable.size() > 1) OrderByCurrentLeadership(notable);
      bushou* named = notable.front();
      Sound(kAdviserSound);
      Message(20586, Adviser(), notable.size() > 1 ? static_cast<int32_t>(notable.size()) : 0, nullptr);
      others.erase(std::find(others.begin(), others.end(), named));
    }
  }
  ProcessDeaths(others);
  g_deathSoundHandle = -1;
  return 1;
}

bool ProcessDeaths(const std::vector<bushou*>& officers) {
  CWorldDatabase* world = GetWorldDatabase();
  daimyou* playerClan = GetPlayerClan();
  bool announced = false;
  for (bushou* p : officers) {
    if (p == nullptr) continue;
    if (playerClan != nullptr && p->GetClan() == playerClan && !IsClanLord(p)) {
      const int32_t rank = GetMibunRank(p, 0, -1);
      AddToMonthlyReportList(1, p, rank);
      SetOfficerNoticeField(p, rank);
    }
    if (!p->IsValid()) continue;
    const int32_t range = world != nullptr ? world->GetBushouRange(p) : -1;
    if (range != 1 && range != 3) {
      if (!IsRetainer(p) || HasPendingFollowUp(p) || IsOfficerHidden(p)) {
        if (AnnounceOfficerDeath(p) != 0) announced = true;
      } else if (p->GetClan() == nullptr) {
        LogRetainerAgeNotice(p);
      }
      OfficerDie(p, 1);
    } else {
      // Officers of these ranges come back as a new generation.
      const int32_t year = PlayYear();
      p->SetYear3(year + 30);
      p->SetBirthYear(year - 30);
      p->SetYear2(year - 15);
    }
  }
  return announced;
}

int32_t AnnounceOfficerDeath(bushou* o) {
  if (o == nullptr || IsOfficerGone(o)) return 0;
  bushou* s = GetPlayerBushou();
  daimyou* playerClan = Valid(s) ? s->GetClan() : nullptr;
  daimyou* clan = o->GetClan();
  if (!Valid(s)) return 0;
  if (playerClan != nullptr && playerClan->IsValid() && playerClan != clan && !IsClanLord(o)) return 0;
  if (IsClanLord(o)) {
    Sound(kAdviserSound);
    Message(20588, Adviser(), 0, nullptr);
    DeathTalk(80364, o, true);
    return 1;
  }
  daimyou* lordClan = GetPlayerLordClan();
  const bool minor = !IsCorpsLeader(o) && !o->IsCastleLord() && GetRankValue(o) < 3;
  if (clan != lordClan || IsRetainer(o) || minor) {
    if (!IsAlliedNotableOfficer(o)) return 0;
    RunSuccession();
    OfficerDeathCue(o);
    Talk(80058, o, 0, nullptr);
    return 1;
  }
  DeathTalk(80059, o, false);
  return 1;
}

void RunSuccession() {
  if (g_deathSoundHandle >= 0 && IsChannelPlaying(g_deathSoundHandle)) StopSound(g_deathSoundHandle, 200);
}

void OfficerDeathCue(bushou* o) {
  PlayOfficerVoiceCue(o, 61);
  g_deathSoundHandle = PlaySound(kDeathSound);
  Notify(2, kDeathSound, 0);
}

void LogRetainerAgeNotice(bushou* o) {
  if (o == nullptr || IsOfficerGone(o) || !IsRetainer(o) || !o->IsValid()) return;
  if (!Valid(GetPlayerBushou()) || IsNoticeSuppressed(o)) return;
  AddLogDataFor(o, PlayYear() < o->death_year ? 31 : 32);
}

void OrderByCurrentLeadership(std::vector<bushou*>& officers) {
  std::stable_sort(officers.begin(), officers.end(), [](const bushou* a, const bushou* b) {
    return GetAbility(a, 0, 0) < GetAbility(b, 0, 0);
  });
}

bool IsAlliedNotableOfficer(bushou* o) {
  if (!Valid(o) || IsRetainer(o) || !IsClanLord(o) || o == GetPlayerBushou()) return false;
  daimyou* lordClan = GetPlayerLordClan();
  daimyou* clan = o->GetClan();
  return HasRelationFirstField(clan, lordClan) || IsInOwnerList(clan, lordClan);
}
