#include "game/data/records/play_data.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_helpers.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/world_access.h"
#include "game/system/message_tables.h"
#include "lib/qwinsys/qd3dapp.h"
#include "game/data/database/world_links.h"
#include "platform/core/not_built_yet.h"

namespace {

std::atomic<bool> g_keepPlayValue{false};

constexpr uint32_t kTitleBase = 15021;

}  // namespace

void SetKeepPlayValue(bool keep) { g_keepPlayValue.store(keep); }

PlayLookupCache::PlayLookupCache() { hashed.reserve(8); }

void PlayLookupCache::Reset() {
  first.clear();
  second.clear();
  hashed.clear();
  count = 0;
}

void ProposalBlock::Reset() {
  for (SavedEntry& entry : entries) entry = SavedEntry();
  std::memset(zeroed, 0, sizeof zeroed);
  count = 0;
  for (auto& list : lists) list.clear();
  other_list.clear();
  tail = 255;
}

play_data::play_data() {
  lookup.hashed.max_load_factor(1.0f);
  Reset(false);
}

play_data::~play_data() { lookup.Reset(); }

const char16_t* play_data::GetName() const {
  if (scenario_number >= 40 && scenario_number <= 99) return scenario_title;
  if (title_index >= 0 && title_index <= 24) return GetMsgText(kTitleBase + static_cast<uint32_t>(title_index));
  return EmptyName();
}

void KassenInfo::Reset() {
  count1 = 0;
  flags = 2;
  count2 = 0;
  district = nullptr;
  sideA.clear();
  sideB.clear();
  count3 = 0;
}

void play_data::Reset(bool keep) {
  kassen.Reset();
  dayCount = 0;
  hour_counter = 0;
  scenario_number = -1;
  current_date.Clear();
  randomBase = 0;
  clans.clear();
  corps.clear();
  start_values[0] = start_values[1] = 0;
  start_date.Clear();
  value_b = 0;
  play_flags = 1;
  ending_started = 0;
  ending_display = 0;
  kin_min_merit = 0;
  std::memset(raw_value, 0, sizeof raw_value);
  officer_b = nullptr;
  founding[0] = founding[1] = 0;
  values_c[0] = values_c[1] = 0;
  byte_c = 0;
  value_c = -1;
  date_c.Clear();
  values_d[0] = 0;
  values_d[1] = 1;
  clan_b = nullptr;
  date_d.Clear();
  value_e = 0;
  byte_f = 1;
  std::fill(std::begin(featured_treasures), std::end(featured_treasures), nullptr);
  value_g = -1;
  values_h_byte = 0;
  std::fill(std::begin(values_h), std::end(values_h), int16_t{0});
  std::memset(guide_flags, 0, sizeof guide_flags);
  policies_to_announce.clear();
  std::memset(name_block, 0, sizeof name_block);
  std::memset(name_table1, 0, sizeof name_table1);
  std::memset(name_table2, 0, sizeof name_table2);
  entry_count = 0;
  std::memset(name_table3, 0, sizeof name_table3);
  std::memset(readings_b, 0, sizeof readings_b);
  std::memset(texts_a, 0, sizeof texts_a);
  std::memset(names_c, 0, sizeof names_c);
  std::memset(readings_c, 0, sizeof readings_c);
  std::memset(texts_b, 0, sizeof texts_b);
  std::memset(scenario_title, 0, sizeof scenario_title);
  std::memset(trait_names, 0, sizeof trait_names);
  std::memset(trait_readings, 0, sizeof trait_readings);
  std::memset(trait_texts, 0, sizeof trait_texts);
  std::memset(tactic_names, 0, sizeof tactic_names);
  std::memset(tactic_readings, 0, sizeof tactic_readings);
  std::memset(tactic_short, 0, sizeof tactic_short);
  std::memset(tactic_texts1, 0, sizeof tactic_texts1);
  std::memset(tactic_texts2, 0, sizeof tactic_texts2);
  std::memset(treasure_names, 0, sizeof treasure_names);
  std::memset(treasure_readings, 0, sizeof treasure_readings);
  std::memset(treasure_texts, 0, sizeof treasure_texts);
  std::memset(unit_names, 0, sizeof unit_names);
  value_after_texts = 0;
  for (Triple& triple : triples) triple = Triple();
  std::memset(byte_block, 0, sizeof byte_block);
  std::fill(std::begin(pointers), std::end(pointers), nullptr);
  lookup.Reset();
  title_index = -1;
  value_after_title = 0;
  for (auto& pair : pairs) pair[0] = pair[1] = -1;
  date2.Clear();
  player = nullptr;
  player_clan = nullptr;
  player_castle = nullptr;
  player_value = 0;
  value_after_player = 255;
  tenDayCount = 0;
  months_elapsed = 0;
  announced_categories = 0;
  value49 = 0;
  castle_b = nullptr;
  if (!keep && !g_keepPlayValue.load()) kept_value = -1;
  value_after_kept = 0;
  clan_c = nullptr;
  std::memset(bit_sets, 0, sizeof bit_sets);
  if (!keep) proposals.Reset();
  value56 = 0;
  std::fill(std::begin(four_pointers), std::end(four_pointers), nullptr);
  pending_castle = nullptr;
  for (EntryA& entry : entries_a) entry = EntryA();
  entry_value = 0;
  for (EntryB& entry : entries_b) entry = EntryB();
  entry_tail[0] = entry_tail[1] = 0;
  list_d.clear();
  std::fill(std::begin(tail_values), std::end(tail_values), 0);
}

void play_data::SetPlayerOfficer(bushou* officer) {
  daimyou* before = player_clan;
  player = officer;
  player_clan = officer != nullptr ? officer->GetClan() : nullptr;
  // The notices and messages are the player's clan's: another clan starts
  // from an empty log.
  if (player_clan != before) ResetLogStore(GetLogDataStore());
}

void play_data::SetGuideFlag(int32_t entry, int32_t value) {
  if (static_cast<uint32_t>(entry) >= kGuideFlags || static_cast<uint32_t>(value) > 2) return;
  if ((play_flags & 4u) != 0) return;
  guide_flags[entry] = static_cast<uint8_t>(value);
  if (entry != 2 || value != 2) return;
  daimyou* clan = player != nullptr ? player->GetClan() : nullptr;
  if (clan == nullptr || clan->lord != player) return;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (seisaku* policy : world->seisaku_table) {
    if (policy != nullptr && IsPolicyAvailable(clan, policy)) AnnouncePolicy(policy);
  }
}

void play_data::AnnouncePolicy(seisaku* policy) {
  if (policy == nullptr) return;
  for (auto* n = policies_to_announce.begin(); n != nullptr; n = n->next) {
    if (n->value == policy) return;
  }
  policies_to_announce.push_back(policy);
}

bool IsPolicyAvailable(daimyou* clan, seisaku* policy) { return WorldRules().IsPolicyEnactable(clan, policy); }

void play_data::SetFoundedFlag(int32_t value) { founding[1] = static_cast<uint8_t>(value); }

void play_data::AddStatistic(int32_t counter, int32_t amount) {
  if (counter < 0 || counter >= kLedgerRows) return;
  int32_t& slot = MonthlyLedger(*this)[counter][0];
  slot = static_cast<int32_t>(std::clamp<int64_t>(int64_t{slot} + amount, 0, 99999999));
}

void AddPlayStatistic(int32_t kind, int32_t amount) {
  if (play_data* p = CurrentPlayData()) p->AddStatistic(kind, amount);
}

// ---- User-entered texts ----

namespace {

// Row entry - first of a table of texts; the empty text outside it.
template <size_t Rows, size_t Width>
const char16_t* Row(const char16_t (&table)[Rows][Width], int32_t entry, int32_t first) {
  const int32_t row = entry - first;
  if (row < 0 || row >= static_cast<int32_t>(Rows)) return EmptyName();
  return table[row];
}

}  // namespace

const char16_t* play_data::GetUserText(UserTextList list, int32_t entry) const {
  // Readings exist only in the builds of the languages that have them.
  auto pick = [&](const auto& table, int32_t first, bool reading) -> const char16_t* {
    if (reading && !qd3dapp::HasFlag(7)) return EmptyName();
    return Row(table, entry, first);
  };
  switch (list) {
    case UserTextList::kNameA: return pick(name_table1, 0, false);
    case UserTextList::kReadingA: return pick(name_table2, 0, true);
    case UserTextList::kNameB: return pick(name_table3, 0, false);
    case UserTextList::kReadingB: return pick(readings_b, 0, true);
    case UserTextList::kNameC: return pick(names_c, 0, false);
    case UserTextList::kReadingC: return pick(readings_c, 0, true);
    case UserTextList::kListD: return pick(treasure_texts, 180, false);
    case UserTextList::kListE: return pick(treasure_names, 180, false);
    case UserTextList::kReadingE: return pick(treasure_readings, 180, true);
    case UserTextList::kListF: return pick(tactic_names, 190, false);
    case UserTextList::kReadingF: return pick(tactic_readings, 190, true);
    case UserTextList::kListG: return pick(tactic_short, 190, false);
    case UserTextList::kListH: return pick(tactic_texts1, 190, false);
    case UserTextList::kListI: return pick(tactic_texts2, 190, false);
    case UserTextList::kListJ: return pick(trait_names, 180, false);
    case UserTextList::kReadingJ: return pick(trait_readings, 180, true);
    case UserTextList::kListK: return pick(trait_texts, 180, false);
  }
  return EmptyName();
}

bool play_data::IsFlagBit2Set() const { return (play_flags & 4u) != 0; }

bool play_data::IsStopped() const {
  NOT_BUILT_YET("data/play_data::IsStopped");
  return false;
}

bool play_data::IsSlotRestricted() const {
  NOT_BUILT_YET("data/play_data::IsSlotRestricted");
  return false;
}

int32_t play_data::OpeningCheckFlag() const {
  NOT_BUILT_YET("data/play_data::OpeningCheckFlag");
  return 0;
}

int32_t play_data::MilestoneModeWord() const {
  NOT_BUILT_YET("data/play_data::MilestoneModeWord");
  return 0;
}

bool play_data::IsRecord4035FlagSet() const {
  NOT_BUILT_YET("data/play_data::IsRecord4035FlagSet");
  return false;
}

bool play_data::IsProposalMonthNew() const {
  NOT_BUILT_YET("data/play_data::IsProposalMonthNew");
  return false;
}

void play_data::SetEventFlag(int32_t, int32_t) { NOT_BUILT_YET("data/play_data::SetEventFlag"); }

// The fixed-rules mark and the achievement gate read play-data values
// whose place in the record the rules that set them will fix.
bool play_data::HasFixedRulesMark() const {
  NOT_BUILT_YET("data/play_data::HasFixedRulesMark");
  return false;
}

int32_t play_data::FixedRuleTest() const {
  NOT_BUILT_YET("data/play_data::FixedRuleTest");
  return 0;
}

int32_t play_data::IsRuleLocked() const {
  NOT_BUILT_YET("data/play_data::IsRuleLocked");
  return 0;
}

int32_t play_data::AllowsAchievements(int32_t lenient) const {
  if (IsFlagBit2Set()) return 0;
  if (lenient != 0) return 1;
  NOT_BUILT_YET("data/play_data::AllowsAchievements");
  return 0;
}

void play_data::MarkPlanningShown() {
  if (planning_mark == 1) return;
  planning_mark = 1;
  PlanningNoticeValue() = 1;
  GetGameStateRecord()->state_flag = 1;
}
