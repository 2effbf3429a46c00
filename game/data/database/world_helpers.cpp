#include "game/data/database/world_helpers.h"

#include <algorithm>
#include <atomic>

#include "game/base/random.h"
#include "game/data/database/id_map_table.h"
#include "game/data/database/list_order.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "platform/core/not_built_yet.h"

namespace {
std::atomic<int32_t> g_timedEventsChanged{0};
std::atomic<int32_t> g_faceRemapOff{0};

GameDate CurrentDate() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->play_data != nullptr ? world->play_data->current_date : GameDate();
}
}  // namespace

void DatedMemory10::Record(int32_t key) {
  if (key < 0 || key > 254) return;
  const GameDate today = CurrentDate();
  for (Entry& entry : entries) {
    if (entry.key == key) {
      entry.date = today;
      return;
    }
  }
  Entry* target = nullptr;
  for (Entry& entry : entries) {
    if (entry.key >= 255) {
      target = &entry;
      break;
    }
  }
  if (target == nullptr) {
    target = &entries[0];
    for (Entry& entry : entries) {
      if (DateToDays(entry.date) < DateToDays(target->date)) target = &entry;
    }
  }
  target->key = static_cast<uint16_t>(key);
  target->date = today;
}

void CountSpecialVillage(province* district, int32_t slot) {
  if (district == nullptr) return;
  const int32_t kind = district->GetSlotSettlementIndex(slot);
  if (kind < 0 || kind > 99) return;
  // A village counts once its development is done.
  if (district->GetSlotLevel(slot) < 10) return;
  castle* ruling = district->controlling_castle;
  daimyou* clan = ruling != nullptr ? ruling->GetOwnerClan() : nullptr;
  if (!IsValidPtr(clan)) return;
  clan->CountSettlement(kind);
}

void SetPlayerOfficerIfAny(bushou* officer) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr && world->play_data != nullptr) world->play_data->SetPlayerOfficer(officer);
}

void MarkTimedEventsChanged() { g_timedEventsChanged.store(1); }
int32_t TimedEventsChanged() { return g_timedEventsChanged.load(); }

void SetFaceOptionSuppressed(int32_t value) { g_faceRemapOff.store(value); }
int32_t IsFaceOptionSuppressed() { return g_faceRemapOff.load(); }

// ---- Crest choice ----

namespace {
constexpr HouseCrestRow kHouseCrests[kHouseCrestRows] = {
    {0, 0}, {1, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12},
    {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}, {21, 21}, {22, 22},
    {24, 24}, {25, 25}, {26, 26}, {27, 27}, {28, 28}, {29, 29}, {30, 30}, {31, 31}, {32, 32}, {33, 33},
    {34, 34}, {35, 35}, {36, 36}, {37, 37}, {38, 38}, {39, 39}, {40, 40}, {41, 41}, {42, 42}, {44, 44},
    {45, 45}, {46, 46}, {47, 47}, {48, 48}, {49, 49}, {51, 51}, {52, 52}, {53, 53}, {54, 54}, {55, 55},
    {56, 56}, {57, 57}, {58, 58}, {59, 59}, {60, 60}, {61, 61}, {63, 63}, {64, 64}, {65, 65}, {66, 66},
    {67, 67}, {68, 68}, {69, 69}, {70, 70}, {72, 72}, {73, 73}, {74, 74}, {75, 75}, {76, 76}, {79, 79},
    {80, 80}, {81, 81}, {82, 82}, {83, 83}, {84, 84}, {85, 85}, {86, 86}, {87, 87}, {88, 88}, {89, 89},
    {90, 90}, {91, 91}, {92, 92}, {93, 93}, {94, 94}, {96, 96}, {97, 97}, {98, 98}, {99, 99}, {100, 100},
    {101, 101}, {103, 103}, {104, 104}, {105, 105}, {106, 106}, {107, 107}, {108, 108}, {109, 109},
    {110, 110}, {111, 111}, {112, 112}, {113, 113}, {114, 114}, {115, 115}, {116, 116}, {117, 117},
    {118, 118}, {119, 119}, {120, 120}, {121, 121}, {122, 122}, {123, 123}, {124, 124}, {125, 125}, {-1, 126},
    {-1, 127}, {489, 128}, {129, 129}, {-1, 130}, {-1, 131}, {333, 132}, {320, 133}, {992, 134}, {283, 135},
    {136, 136}, {541, 137}, {289, 138}, {293, 140}, {416, 141}, {346, 142}, {279, 143}, {789, 144},
    {574, 145}, {904, 146}, {-1, 147}, {-1, 148}, {533, 149}, {338, 150}, {339, 151}, {341, 152}, {348, 153},
    {478, 154}, {485, 155}, {770, 156}, {-1, 157}, {249, 159}, {265, 160}, {347, 161}, {280, 162}, {296, 163},
    {328, 164}, {366, 165}, {384, 166}, {385, 167}, {388, 168}, {389, 169}, {536, 170}, {-1, 171}, {394, 172},
    {428, 173}, {430, 174}, {484, 175}, {579, 176}, {518, 177}, {178, 178}, {543, 179}, {580, 180},
    {181, 181}, {-1, 182}, {697, 183}, {581, 184}, {594, 185}, {314, 186}, {601, 187}, {779, 188}, {345, 195},
    {349, 196}, {-1, 201}, {203, 203}, {-1, 211}, {315, 212}, {567, 213}, {330, 214}, {243, 215}, {487, 216},
    {325, 217}, {413, 218}, {-1, 219}, {335, 220}, {290, 221}, {326, 222}, {479, 223}, {482, 225}, {317, 226},
    {504, 227}, {572, 228}, {673, 231}, {-1, 232}, {-1, 233}, {431, 235}, {531, 236}, {771, 237}, {324, 238},
    {319, 239}, {329, 240},
};

// Crests kept back from the choice whoever uses them (94 stands twice).
constexpr int32_t kReservedCrests[30] = {3,   26,  34,  35,  37,  42,  45,  46,  48,  49,  60,  61,  72,  80,  81,
                                         87,  90,  94,  94,  106, 158, 201, 211, 232, 233, 523, 860, 861, 863, 975};
constexpr int32_t kLeadingCrest = 182;
}  // namespace

const HouseCrestRow* GetHouseCrestTable() { return kHouseCrests; }

int32_t BuildCrestChoiceList(int32_t currentCrest, std::vector<int32_t>* out) {
  std::vector<int32_t> used;
  if (const CWorldDatabase* world = GetWorldDatabase()) {
    for (const daimyou* clan : world->daimyou_table) {
      if (IsValidPtr(clan)) used.push_back(clan->crest_id);
    }
  }
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  std::vector<int32_t> reserved(std::begin(kReservedCrests), std::end(kReservedCrests));
  std::sort(reserved.begin(), reserved.end());
  reserved.erase(std::unique(reserved.begin(), reserved.end()), reserved.end());

  std::vector<int32_t> ids;
  bool leading = false;
  for (const HouseCrestRow& row : kHouseCrests) {
    const int32_t id = row.crest;
    if (id != currentCrest && (std::binary_search(used.begin(), used.end(), id) ||
                               std::binary_search(reserved.begin(), reserved.end(), id))) {
      continue;
    }
    if (id == kLeadingCrest) {
      leading = true;
      continue;
    }
    ids.push_back(id);
  }
  if (leading) ids.insert(ids.begin(), kLeadingCrest);
  if (out != nullptr) *out = ids;
  return static_cast<int32_t>(ids.size());
}

// ---- Officer list order ----

void SortOfficersByKey(vlib::ptr_list<bushou*>& list, const std::function<int32_t(const bushou*)>& key,
                       int32_t ascending, const int32_t* indexAscending) {
  using List = vlib::ptr_list<bushou*>;
  if (key) {
    for (List::node* n = list.begin(); n != nullptr; n = n->next) {
      if (bushou* officer = List::value(n)) officer->sort_key = key(officer);
    }
  }
  const bool keysUp = ascending != 0;
  const bool indexUp = indexAscending != nullptr ? *indexAscending != 0 : !keysUp;
  auto keyOf = [](const bushou* o) { return o != nullptr ? o->sort_key : -1; };
  if (key) {
    SortPtrList(list, [&](const bushou* a, const bushou* b) {
      const int32_t ka = keyOf(a);
      const int32_t kb = keyOf(b);
      if (ka != kb) return keysUp ? ka < kb : ka > kb;
      const int32_t ia = IndexOf(a);
      const int32_t ib = IndexOf(b);
      return ia != ib && (indexUp ? ia < ib : ia > ib);
    });
  }
  for (List::node* n = list.begin(); n != nullptr; n = n->next) {
    if (bushou* officer = List::value(n)) officer->sort_key = -1;
  }
}

void SetPooledRecordOfficer(kind17* record, bushou* officer) {
  if (record != nullptr) record->officer = officer;
}

// ---- Planning screens' notice ----

GameStateRecord* GetGameStateRecord() {
  static GameStateRecord record;
  return &record;
}

int32_t& PlanningNoticeValue() {
  static int32_t value = 0;
  return value;
}

// ---- Small record helpers ----

int32_t GetAbilityTotal(const bushou* officer) {
  if (!IsValidPtr(officer)) return 0;
  int32_t total = 0;
  for (int32_t i = 0; i < 4; ++i) total += GetAbility(officer, i, 0);
  return total;
}

int32_t CountDistricts(const castle* target) {
  return target != nullptr ? static_cast<int32_t>(target->controlled_provinces.size()) : 0;
}

int32_t GetCorpsCount(const daimyou* clan) {
  return clan != nullptr ? static_cast<int32_t>(clan->corps_list.size()) : 0;
}

int32_t GetNumber(const daimyou* clan) { return clan != nullptr ? static_cast<int16_t>(clan->number) : -1; }

gundan* GetCorps(const castle* target) { return target != nullptr ? target->corps.Get() : nullptr; }

int32_t GetIncomingSoldiers(const castle* target, int32_t* amount, int32_t* days) {
  if (!IsValidPtr(target) || target->controlled_provinces.empty()) return 0;
  int32_t total = 0;
  int32_t latest = 0;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (district == nullptr || district->returning_soldiers == 0) continue;
    total += district->returning_soldiers;
    latest = std::max(latest, DaysFromToday(district->return_date) + 1);
  }
  if (total < 1) return 0;
  const int32_t room = SumProvinceSoldiers(target) - static_cast<int32_t>(target->soldiers);
  const int32_t arriving = std::min(room, total);
  if (amount != nullptr) *amount = arriving;
  if (days != nullptr) *days = latest;
  return arriving >= 1 ? 1 : 0;
}

namespace {
int32_t CategoryOf(const bushou* officer) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetBushouCategory(officer) : -1;
}
}  // namespace

bool IsCategory5(const bushou* officer) { return CategoryOf(officer) == 5; }
bool IsCategory7(const bushou* officer) { return CategoryOf(officer) == 7; }

int32_t NextFamilyGroup() {
  int32_t highest = 1086;
  const CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr) {
    for (int32_t category : {1, 9, 5, 8}) {
      const CWorldDatabase::IndexRange range = CWorldDatabase::kOfficerCategories[category];
      for (int32_t i = range.first; i < range.end; ++i) {
        const bushou* officer = world->GetBushou(i);
        if (officer != nullptr) highest = std::max<int32_t>(highest, officer->family_group);
      }
    }
  }
  return highest + 1;
}

// ---- The fallback castle ----

namespace {
int64_t SquaredDistance(const MapCell& a, const MapCell& b) {
  const int64_t dx = static_cast<int64_t>(a.x) - b.x;
  const int64_t dy = static_cast<int64_t>(a.y) - b.y;
  return dx * dx + dy * dy;
}
}  // namespace

castle* PickFallbackCastle(const gundan* corps, const castle* excluded, const MapCell& position) {
  if (!IsValidPtr(corps)) return nullptr;
  const daimyou* clan = corps->clan;
  if (!IsValidPtr(clan)) return nullptr;
  const castle* leaderCastle = corps->leader != nullptr ? corps->leader->GetCastle() : nullptr;
  const castle* lordCastle = clan->lord != nullptr ? clan->lord->GetCastle() : nullptr;
  const kuni* reference = excluded != nullptr ? GetCastleKuni(excluded) : nullptr;
  castle* result = nullptr;
  bool lordMet = false;
  // The comparison keys, the first that differs deciding; true when a
  // beats b.
  auto better = [&](const castle* a, const castle* b) {
    const bool heldA = a->corps.Get() == corps;
    const bool heldB = b->corps.Get() == corps;
    if (heldA != heldB) return heldA;
    const bool inA = reference != nullptr && GetCastleKuni(a) == reference;
    const bool inB = reference != nullptr && GetCastleKuni(b) == reference;
    if (inA != inB) return inA;
    const int64_t da = SquaredDistance(position, a->map_location);
    const int64_t db = SquaredDistance(position, b->map_location);
    if (da != db) return da < db;
    return a->GetIndex() < b->GetIndex();
  };
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* member = entry.Get();
    if (member == nullptr) continue;
    for (auto* n = member->castle_list.begin(); n != nullptr; n = n->next) {
      castle* candidate = vlib::ptr_list<castle*>::value(n);
      if (candidate == nullptr || candidate == excluded) continue;
      if (candidate == leaderCastle) return candidate;
      if (lordMet) continue;
      if (candidate == lordCastle && IsValidPtr(lordCastle)) {
        result = candidate;
        lordMet = true;
        continue;
      }
      if (result == nullptr || better(candidate, result)) result = candidate;
    }
  }
  return result;
}

// ---- Face-table picks ----

namespace {
template <class Draw>
int32_t PickFlagged(int32_t bit, Draw draw) {
  const IdMapTable& table = IdMapTable::GetInstance();
  std::vector<int32_t> flagged;
  for (int32_t r = 0; r < table.RowCount(); ++r) {
    if (IsEntryFlagN(r, bit) != 0) flagged.push_back(r);
  }
  // The callers expect a flagged entry; a table without one answers none.
  if (flagged.empty()) return -1;
  return flagged[static_cast<size_t>(draw(static_cast<int32_t>(flagged.size())))];
}
}  // namespace

int32_t PickOfficerFlagEntry(const bushou* officer) {
  const int32_t index = officer != nullptr ? officer->GetIndex() : 0;
  return PickFlagged(6, [index](int32_t count) { return RandomSeeded(count, index); });
}

int32_t PickFlagEntry() {
  return PickFlagged(7, [](int32_t count) { return Random(count); });
}

// ---- Lists ----

void CollectHeaderList5Members(const bushou* owner, vlib::ptr_list<kahou*>& out) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(owner)) return;
  for (auto* n = world->kahouList.begin(); n != nullptr; n = n->next) {
    kahou* record = vlib::ptr_list<kahou*>::value(n);
    if (record != nullptr && record->holder == owner) out.push_back(record);
  }
}

namespace {
// The leader of the active unit an officer is in, when valid.
bushou* UnitLeaderOf(const bushou* officer) {
  if (officer->location.Kind() != ObjectRefKindId::Unit) return nullptr;
  const unit* u = officer->location.GetUnit();
  if (!IsValidUnit(u)) return nullptr;
  const gundan* owner = u->owner.Get();
  bushou* leader = owner != nullptr ? owner->leader : nullptr;
  return IsValidPtr(leader) ? leader : nullptr;
}

const bushou* HeirReference(const vlib::ptr_list<bushou*>& list) {
  const bushou* fallback = nullptr;
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    const bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (!IsValidPtr(officer)) continue;
    const daimyou* clan = officer->GetClan();
    if (clan != nullptr && IsValidPtr(clan->lord)) return clan->lord;
    if (fallback == nullptr) fallback = UnitLeaderOf(officer);
  }
  return fallback;
}
}  // namespace

bushou* PickHeir(vlib::ptr_list<bushou*>& list, int32_t sort, const bushou* reference) {
  using List = vlib::ptr_list<bushou*>;
  if (list.empty()) return nullptr;
  if (reference == nullptr) reference = HeirReference(list);
  if (reference == nullptr) return List::value(list.begin());
  auto first = [reference](const bushou* a, const bushou* b) { return HeirOrderByReference(reference, a, b); };
  if (sort != 0) {
    SortPtrList(list, first);
    return List::value(list.begin());
  }
  bushou* kept = List::value(list.begin());
  for (auto* n = list.begin()->next; n != nullptr; n = n->next) {
    bushou* candidate = List::value(n);
    if (!first(kept, candidate)) kept = candidate;
  }
  return kept;
}

int32_t CollectAvailableKin(const bushou* officer, const daimyou* clan, vlib::ptr_list<bushou*>& out,
                            int32_t include_busy) {
  out.clear();
  if (!IsValidPtr(officer)) return 0;
  vlib::ptr_list<bushou*> kin;
  CollectKinOf(officer, clan, kin, include_busy);
  for (auto* n = kin.begin(); n != nullptr; n = n->next) {
    bushou* member = vlib::ptr_list<bushou*>::value(n);
    if (include_busy == 0) {
      if (!IsValidPtr(member)) continue;
      const ObjectRefKindId at = member->location.Kind();
      if (at == ObjectRefKindId::Unit && IsValidUnit(member->location.GetUnit())) continue;
      if (at == ObjectRefKindId::Duty && IsValidPtr(member->location.GetDuty())) continue;
    }
    out.push_back(member);
  }
  return static_cast<int32_t>(out.size());
}
