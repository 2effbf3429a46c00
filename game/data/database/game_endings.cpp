// How the campaign ends: the calendar reaching the year 1700, or a clan's
// fate (the last clan standing, or the largest clan with every other bound
// to it by treaty); and the player giving up his officer, after which the
// game goes on without one.

#include <vector>

#include "game/data/database/game_endings.h"

#include "game/base/game_phase_ids.h"
#include "game/base/random.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_predicates.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/save/save_data_helpers.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/text_format.h"

namespace {

constexpr int32_t kEndingYear = 1700;
constexpr int32_t kYearEndingSound = 109;
constexpr uint32_t kYearEndingMessage = 120038;
constexpr int32_t kYearEndingImage = 66446;
constexpr int32_t kYearEndingSoundFadeMs = 200;
constexpr uint32_t kConquestMessage = 28219;
constexpr int32_t kConquestImage = 66471;
constexpr int32_t kEndingSoundFadeMs = 1000;
// The castle whose map position the conquest ending shows, and the
// camera's distance and zoom level there.
constexpr int32_t kEndingCameraCastle = 32;
constexpr float kEndingCameraDistance = 2500.0f;
constexpr int32_t kEndingCameraZoom = 5;
// The play data's two display bits: bit 2 is switched off while an ending
// message shows.
constexpr uint32_t kMessageDisplayBit = 1u << 2;
constexpr uint32_t kDisplayBits = (1u << 2) | (1u << 3);
// Giving up the player's officer: the HUD parts shown (bits 5, 7 and 8),
// the map command run in the command phase, the sound played.
constexpr uint32_t kNoPlayerHudParts = 416;
constexpr int32_t kNoPlayerMapCommand = 238;
constexpr int32_t kNoPlayerSound = 234;

play_data* Play(CWorldDatabase* world) { return world != nullptr ? world->play_data : nullptr; }

// The modal message with the play data's message display bit off while it
// shows (when it was on).
void ShowEndingMessage(play_data& play, const char16_t* text, int32_t image) {
  const bool wasOn = (play.play_flags & kMessageDisplayBit) != 0;
  play.play_flags &= ~kMessageDisplayBit;
  WorldUi().ShowModalMessage(text, image);
  if (wasOn) play.play_flags |= kMessageDisplayBit;
}

// The steps every ending ends with: the ending phase takes over.
void HandOverToEndingPhase(play_data& play) {
  play.ending_display = 1;
  EnterPhase10(0);
}

}  // namespace

int32_t CWorldDatabase::CheckYearEnding() {
  ::play_data* play = Play(this);
  if (play == nullptr || play->ending_started != 0 || play->current_date.year < kEndingYear) return 0;
  play->ending_started = 1;
  const int32_t channel = WorldApp().PlaySound(kYearEndingSound);
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.Reset();
  ShowEndingMessage(*play, expander.Run(kYearEndingMessage), kYearEndingImage);
  WorldApp().StopSoundChannel(channel, kYearEndingSoundFadeMs);
  HandOverToEndingPhase(*play);
  return 1;
}

void CWorldDatabase::StartEnding(int32_t type, daimyou* clan) {
  ::play_data* play = Play(this);
  if (play == nullptr || play->ending_started != 0 || clan == nullptr || type < 1 || type > 3) return;
  play->ending_started = 1;
  WorldMap().MoveCameraToCastle(GetCastle(kEndingCameraCastle), kEndingCameraDistance, kEndingCameraZoom);
  WorldApp().StopAllSounds();
  WorldScreens().CloseMainUiForEnding();
  const int32_t padState = WorldUi().ForcePadCursorOn();
  char16_t text[512];
  FormatText(text, sizeof text, GetMsgText(kConquestMessage), static_cast<int32_t>(play->current_date.year),
             static_cast<int32_t>(play->current_date.month), clan->GetName());
  ShowEndingMessage(*play, text, kConquestImage);
  if (padState >= 0) WorldUi().RestorePadCursor(padState);
  WorldApp().FadeSoundsAndResumeMusic(kEndingSoundFadeMs);
  HandOverToEndingPhase(*play);
}

void CWorldDatabase::ReleasePlayerControl() {
  // A merge releases a corps, which takes it out of the corps list: the
  // corps to merge are gathered first, then merged, each checked again.
  std::vector<gundan*> toMerge;
  for (auto* n = corpsList.begin(); n != nullptr; n = n->next) {
    gundan* corps = vlib::ptr_list<gundan*>::value(n);
    if (!IsValidPtr(corps) || (corps->leader != nullptr && IsClanLord(corps->leader))) continue;
    toMerge.push_back(corps);
  }
  for (gundan* corps : toMerge) {
    if (!IsValidPtr(corps)) continue;
    gundan* first = corps->clan != nullptr ? corps->clan->GetFirstCorps() : nullptr;
    if (first != nullptr) corps->MergeInto(first);
  }
  if (play_data != nullptr) {
    play_data->SetPlayerOfficer(nullptr);
    play_data->play_flags |= kDisplayBits;
  }
  WorldScreens().ShowHudParts(kNoPlayerHudParts);
  WorldScreens().RefreshAfterPlayerLeft();
  if (WorldApp().CurrentPhaseKind() == phase_id::kCommand) WorldScreens().RunMapCommand(kNoPlayerMapCommand);
  WorldApp().PlaySound(kNoPlayerSound);
  WorldScreens().RefreshCommandBar();
}

// ---- Conquest ----

int32_t FindConquestWinner(daimyou** out) {
  if (out != nullptr) *out = nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 0;
  if (world->clanList.size() == 1) {
    if (out != nullptr) *out = vlib::ptr_list<daimyou*>::value(world->clanList.begin());
    return 3;
  }
  ClanWarCache::Reset();
  int32_t castles[daimyou::kCapacity] = {};
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    const castle* held = vlib::ptr_list<castle*>::value(n);
    if (held == nullptr || held->GetIndex() < 0 || !held->corps.IsAlive()) continue;
    const daimyou* owner = held->GetOwnerClan();
    if (!IsValidPtr(owner)) continue;
    const int32_t i = owner->GetIndex();
    if (i >= 0 && i < daimyou::kCapacity) ++castles[i];
  }
  daimyou* candidate = nullptr;
  int32_t best = 0;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    const int32_t i = clan != nullptr ? clan->GetIndex() : -1;
    if (i < 0 || i >= daimyou::kCapacity) continue;
    if (castles[i] > best) {
      best = castles[i];
      candidate = clan;
    }
  }
  if (!IsValidPtr(candidate)) return 0;
  const DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    const daimyou* other = vlib::ptr_list<daimyou*>::value(n);
    if (other == candidate || !IsValidPtr(other)) continue;
    const gaikou_relation* relation = matrix->GetPair(candidate, other);
    if (!IsValidPtr(relation) || (relation->state != 1 && relation->state != 2)) return 0;
  }
  if (out != nullptr) *out = candidate;
  return 2;
}

void CheckConquestEnding() {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* play = Play(world);
  if (play == nullptr || play->ending_started != 0) return;
  if (!play->IsFlagBit2Set()) {
    WorldEvents().RunEndHook();
    return;
  }
  daimyou* winner = nullptr;
  const int32_t result = FindConquestWinner(&winner);
  if (result != 0 && IsValidPtr(winner)) world->StartEnding(result, winner);
}

// The clock's end-of-game steps.
bool CheckTimeLimitEnd() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->CheckYearEnding() != 0;
}
void CheckGameEndConditions() { CheckConquestEnding(); }
bool IsGameEnded() {
  const play_data* play = Play(GetWorldDatabase());
  return play != nullptr && play->ending_started != 0;
}
