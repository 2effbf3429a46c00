// The facilities a siege breaks, and small castle queries of the rules and
// screens.

#include <algorithm>
#include <vector>

#include "game/base/random.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_stubs.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/text_format.h"
#include "platform/win/clock.h"

namespace {

constexpr int32_t kHitsParam = 177;
constexpr int32_t kLogLevelLost = 270;
constexpr int32_t kLogLevelsLost = 271;
constexpr int32_t kLogDestroyed = 272;
constexpr int32_t kLogManyDestroyed = 273;
constexpr int32_t kMsgLevelLost = 26875;
constexpr int32_t kMsgDestroyed = 26876;
constexpr int32_t kStyleLevelLost = 245;
constexpr int32_t kStyleDestroyed = 244;
constexpr int32_t kNoticeSound = 177;
// Effect ids from here on are none.
constexpr int32_t kEffectIds = 500;

CWorldDatabase* World() { return GetWorldDatabase(); }

const facility* FacilityOf(int32_t type) {
  CWorldDatabase* world = World();
  return world != nullptr && type >= 0 && type < facility::kCapacity ? world->GetFacility(type) : nullptr;
}

int32_t MonthCount() {
  CWorldDatabase* world = World();
  return world != nullptr && world->play_data != nullptr ? MonthStartDays(world->play_data->current_date) : 0;
}

// The player's lord reads what the siege broke: one facility by name, or
// the first with the count.
void LogLosses(castle* target, const std::vector<int32_t>& types, int32_t one, int32_t many) {
  if (types.empty()) return;
  const facility* first = FacilityOf(types.front());
  MsgArgs args;
  args.objects[0] = target;
  args.texts[0] = first != nullptr ? first->GetName() : nullptr;
  args.numbers[0] = static_cast<int32_t>(types.size());
  const int32_t at[2] = {target->map_location.x, target->map_location.y};
  AddLogDataAt(types.size() == 1 ? one : many, args, at, GetPlayerAdviser(), nullptr);
}

}  // namespace

void DamageFacilities(castle* target, int32_t value) {
  if (!IsValidPtr(target)) return;
  std::vector<int32_t> candidates;
  for (int32_t i = 0; i < castle::kSlots; ++i) {
    const int32_t state = target->slot_state[i];
    if (state >= 2 && state <= 4) candidates.push_back(i);
  }
  if (candidates.empty()) return;
  const int32_t hits = GetScriptParam3(kHitsParam, target->GetIndex(), MonthCount(), value);
  const int32_t n = hits > 0 ? std::min<int32_t>(static_cast<int32_t>(candidates.size()), hits) : 1;
  std::vector<int32_t> hit;
  for (int32_t w = 0; w < n && !candidates.empty(); ++w) {
    const int32_t left = static_cast<int32_t>(candidates.size());
    const int32_t pick = std::clamp(RandomFromKeys(left, 1, left, target->GetIndex(), w, 0), 0, left - 1);
    hit.push_back(candidates[pick]);
    candidates.erase(candidates.begin() + pick);
  }
  std::vector<int32_t> destroyed;
  std::vector<int32_t> lowered;
  DowngradeFacilitySlots(target, hit, destroyed, lowered);
  const daimyou* owner = target->GetOwnerClan();
  if (IsValidPtr(owner) && owner->lord != nullptr && owner->lord == GetPlayerBushou()) {
    LogLosses(target, lowered, kLogLevelLost, kLogLevelsLost);
    LogLosses(target, destroyed, kLogDestroyed, kLogManyDestroyed);
  }
  for (int32_t type : lowered) ShowFacilityNotice(target, type, 0);
  for (int32_t type : destroyed) ShowFacilityNotice(target, type, 1);
}

void ShowFacilityNotice(const castle* target, int32_t type, int32_t destroyed) {
  if (!IsValidPtr(target) || type >= facility::kCapacity) return;
  const facility* record = FacilityOf(type);
  if (!IsValidPtr(record)) return;
  float at[2] = {0, 0};
  if (!CastleMarkerScreenPoint(target, at)) return;
  char16_t text[128] = {};
  const FormatArg name = FormatArg::Text(record->GetName());
  FormatTextChecked(text, static_cast<int32_t>(sizeof text),
                    GetMsgText(static_cast<uint32_t>(destroyed != 0 ? kMsgDestroyed : kMsgLevelLost)), &name, 1);
  ShowFloatingText(at, text, destroyed != 0 ? kStyleDestroyed : kStyleLevelLost);
  float point[4] = {0, 0, 0, 1};
  if (WorldMap().GridToWorld(target->map_location.x, target->map_location.y, point)) {
    WorldApp().PlaySoundAt(kNoticeSound, point[0], point[1], point[2]);
  }
}

int32_t CountUsableSlots(const castle* target, int32_t includeOccupied) {
  if (!IsValidPtr(target)) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < castle::kSlots; ++i) {
    const int32_t state = target->slot_state[i];
    if (state == 1 || (includeOccupied != 0 && state >= 2 && state <= 4)) ++count;
  }
  return count;
}

int32_t CountFacilities(const castle* target, int32_t includeConstruction, int32_t type) {
  if (!IsValidPtr(target)) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < castle::kSlots; ++i) {
    const int32_t state = target->slot_state[i];
    if (state < 2 && state >= -1) continue;
    if (state == 2 && includeConstruction == 0) continue;
    const int32_t held = state >= 2 ? target->slot_facility[i] : -1;
    if (type == -1 || held == type) ++count;
  }
  return count;
}

int32_t CountCastlesWithPolicy(const gundan* corps) {
  if (!IsValidPtr(corps)) return 0;
  int32_t count = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (c != nullptr && c->policy >= 1 && c->policy <= 5) ++count;
  }
  return count;
}

void SetEffect(castle* target, int32_t effect) {
  if (target == nullptr) return;
  if (effect < kEffectIds) {
    target->effect_id = effect;
    target->effect_time = static_cast<int32_t>(win::GetTickCount());
  } else {
    target->effect_id = -1;
    target->effect_time = 0;
  }
}
