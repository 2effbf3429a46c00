#include "game/data/database/state_tests.h"

#include <climits>
#include <cmath>

#include "game/base/game_phase_ids.h"
#include "game/base/temp_string_ring.h"
#include "game/base/wide_format.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/game_date.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/scenario/scenario_data.h"
#include "game/system/game_options.h"
#include "game/system/message_tables.h"

namespace {

constexpr uint32_t kOutsideBattleMask = 0xC0F;
constexpr int32_t kNoParam = 3389;  // a dash of the treasure table: value 0
constexpr int32_t kFarZoomLevel = 4;
constexpr int32_t kNearZoomLevel = 2;

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

// Days from today to the date; 0 once it has passed.
int32_t DaysFromToday(const GameDate& date) {
  play_data* p = PlayData();
  if (p == nullptr) return 0;
  const int32_t days = DateToDays(date) - DateToDays(p->current_date);
  return days > 0 ? days : 0;
}

}  // namespace

bool IsOutsideBattleState(int32_t state) {
  return static_cast<uint32_t>(state) < 32 && ((kOutsideBattleMask >> state) & 1u) != 0;
}

bool IsZoomedInLevel(float zoomLevel) { return std::lround(zoomLevel) <= kNearZoomLevel; }

bool IsMapInputReadyFor(const MapInputState& state) {
  if (state.requestPending || !state.appReady) return false;
  if (state.phase != 4 && state.phase != 5) return false;
  if (!state.hudReady) return false;
  if (state.phase == phase_id::kInGame && state.phaseBusy) return false;
  return state.battleState == 0;
}

int32_t FarViewAnswer(int32_t flag, int32_t flag2, bool topView, int32_t distanceZoom) {
  const bool far = distanceZoom > kFarZoomLevel;
  if (flag != 0) return topView || far ? 1 : 0;
  return (flag2 == 0 ? topView : far) ? 1 : 0;
}

int32_t IsPlayFlagBit2Set() {
  play_data* p = PlayData();
  return p != nullptr && p->IsFlagBit2Set() ? 1 : 0;
}

namespace PlayRecords {
int32_t CanCount(int32_t flag) {
  play_data* p = PlayData();
  if (p != nullptr && p->IsFlagBit2Set()) return 0;
  if (flag != 0) return 1;
  // Without a play data nothing is being played: nothing to count.
  if (p == nullptr) return 0;
  return p->scenario_number != 0 && p->values_c[0] == 0 ? 1 : 0;
}
}  // namespace PlayRecords

int32_t IsGuideFlag(int32_t n, int32_t v) {
  play_data* p = PlayData();
  if (p == nullptr || static_cast<uint32_t>(n) >= static_cast<uint32_t>(play_data::kGuideFlags)) return 0;
  if (static_cast<uint32_t>(v) > 2) return 0;
  return p->guide_flags[n] == v ? 1 : 0;
}

int32_t IsGuideEntry6To15Or17(int32_t n) { return (n >= 6 && n <= 15) || n == 17 ? 1 : 0; }

PlayLookupCache* play_data::GetLookupCache() {
  play_data* p = PlayData();
  return p != nullptr ? &p->lookup : nullptr;
}

const char16_t* kahou::GetDescriptionText() const {
  const int32_t position = IndexOf(this);
  if (position < 0) return EmptyName();
  return GetStrDataText3(49931u + static_cast<uint32_t>(position));
}

const char16_t* kahou::GetSecondText() const {
  if (id >= 0 && id <= 179) return GetMsgText(14235u + static_cast<uint32_t>(id));
  if (id >= 180 && id <= 199) {
    play_data* p = PlayData();
    return p != nullptr ? p->GetUserText(UserTextList::kReadingE, id) : EmptyName();
  }
  return EmptyName();
}

const char16_t* kuni::GetSecondNameText() const {
  if (static_cast<uint32_t>(id) > 71) return EmptyName();
  return GetMsgText(13963u + static_cast<uint32_t>(id));
}

const char16_t* province::GetSecondNameText() const {
  if (static_cast<uint32_t>(name_id) > 2013) return EmptyName();
  return GetMsgText(11877u + static_cast<uint32_t>(name_id));
}

const char16_t* region::GetSecondNameText() const {
  if (static_cast<uint16_t>(id) > 11) return EmptyName();
  return GetMsgText(17071u + static_cast<uint32_t>(id));
}

int32_t kind13::GetFirstNamePart() const {
  if (static_cast<uint32_t>(name_parts[0]) >= 3332) return -1;
  return name_parts[0];
}

const char16_t* kind13::GetFirstNamePartText() const {
  const int32_t part = GetFirstNamePart();
  return part < 0 ? EmptyName() : GetMsgText(static_cast<uint32_t>(part));
}

namespace {
bool IsDownloadableScenario(const z26archive::ScenarioDataHeader& header) {
  return header.scenario_number >= 40 && header.scenario_number <= 99;
}
}  // namespace

namespace z26archive {

const char16_t* ScenarioDataHeader::GetDescriptionText() const {
  if (IsDownloadableScenario(*this)) return description;
  if (title_index < 0 || title_index > 24) return EmptyName();
  return GetMsgText(15046u + static_cast<uint32_t>(title_index));
}

const char16_t* ScenarioDataHeader::GetInfoText(int32_t n) const {
  if (n < 0 || n > 3) return EmptyName();
  if (IsDownloadableScenario(*this)) return info[n];
  const int32_t value = groups[1][n];
  if (value < 0 || value > 69) return EmptyName();
  return GetMsgText(14943u + static_cast<uint32_t>(value));
}

daimyou* ScenarioDataHeader::GetClan(int32_t n) const {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || n < 0 || n > 3) return nullptr;
  const int32_t clan = groups[0][n];
  return clan >= 0 && clan <= 147 ? world->GetDaimyou(clan) : nullptr;
}

int32_t ScenarioDataHeader::GetFlag(int32_t n) const {
  if (n < 0 || n > 3) return -1;
  return static_cast<int8_t>(flags[n]);
}

int32_t ScenarioDataHeader::IsCategory2OrFlagged() const { return IsTwoOrFlag(category, flag_e); }

}  // namespace z26archive

int32_t IsTwoOrFlag(int32_t a, int32_t flag) { return a == 2 || flag != 0 ? 1 : 0; }

int32_t kind13::IsFlagBit0() const {
  const uint16_t flag = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  return flag & 1;
}

bool HasListEntries(const kahou* treasure) { return treasure != nullptr && !treasure->officers.empty(); }

int32_t kahou::GetKindValue(int32_t k) const {
  static constexpr int16_t kParams[32] = {
      kNoParam, kNoParam, 2177,     2178,      // type 0
      2177,     2178,     kNoParam, kNoParam,  // type 1
      2178,     2177,     kNoParam, kNoParam,  // type 2
      kNoParam, kNoParam, 2178,     2177,      // type 3
      kNoParam, kNoParam, 2178,     2177,      // type 4
      2178,     kNoParam, 2177,     kNoParam,  // type 5
      2178,     kNoParam, 2177,     kNoParam,  // type 6
      2178,     kNoParam, 2177,     kNoParam,  // type 7
  };
  if (!IsValid() || static_cast<uint32_t>(k) > 3) return 0;
  const int64_t position = static_cast<int64_t>(k) + 4 * static_cast<int64_t>(value);
  if (position < 0 || position > 31 || kParams[position] == kNoParam) return 0;
  return GetScriptParam(kParams[position]);
}

int32_t kind17::DaysUntilDate() const {
  if (!IsValidDate(dates[0])) return -1;
  return DaysFromToday(dates[0]);
}

int32_t kind17::DaysLeft() const {
  if (!IsValidDate(dates[0])) return INT_MAX;
  return DaysFromToday(dates[0]);
}

void SplitSlotNumber(int32_t n, int32_t* group, int32_t* offset) {
  int32_t g = 0;
  int32_t o = 0;
  if (n <= 4) {
    o = n;
  } else if (n >= 5 && n <= 9) {
    g = 1, o = n - 5;
  } else if (n >= 10 && n <= 12) {
    g = 2, o = n - 10;
  } else if (n >= 13 && n <= 15) {
    g = 3, o = n - 13;
  }
  if (group != nullptr) *group = g;
  if (offset != nullptr) *offset = o;
}

// ---- Settings, images and texts ----

namespace {
constexpr int32_t kGameSpeedOption = 4;
constexpr int32_t kSettlementImageBase = 68786;
constexpr int32_t kSettlementTypes = 100;
constexpr int32_t kScenarioCastles = 350;
constexpr int32_t kCastleTypes = 6;

const char16_t* FormatCastleNameFrom(uint32_t nameList, uint32_t typeList, const int16_t* names,
                                     const int16_t* types, int32_t castle) {
  if (names == nullptr || types == nullptr || castle < 0 || castle >= kScenarioCastles) return EmptyName();
  const int32_t name = names[castle];
  if (name < 0 || name >= kScenarioCastles) return EmptyName();
  const int32_t type = types[castle] >= 0 && types[castle] < kCastleTypes ? types[castle] : 0;
  char16_t* out = TempStringRing::GetInstance().NextWide();
  FormatWide(out, TempStringRing::kWideChars, u"%s%s", GetListText(nameList, name), GetListText(typeList, type));
  return out;
}
}  // namespace

int32_t GetRuleSetting4() {
  if (IsOutsideBattleState(WorldBattle().FieldStateNumber())) {
    return SystemData::GetInstance().GetCurrentOptions().Get(kGameSpeedOption);
  }
  const play_data* play = PlayData();
  return play != nullptr ? static_cast<int8_t>(play->battle_speed) : 0;
}

int32_t GetScriptParam887(int32_t) { return GetScriptParam(887); }

int32_t GetSettlementImageId(int32_t type) {
  return type >= 0 && type < kSettlementTypes ? kSettlementImageBase + type : -1;
}

int32_t GetCurrentModeId() { return WorldScreens().CurrentModeId(); }

const char16_t* FormatCastleName(const int16_t* names, const int16_t* types, int32_t castle) {
  return FormatCastleNameFrom(9151, 9851, names, types, castle);
}

const char16_t* FormatCastleNameReading(const int16_t* names, const int16_t* types, int32_t castle) {
  return FormatCastleNameFrom(9501, 9857, names, types, castle);
}
