#include "game/data/scenario/placed_officers.h"

#include <set>
#include <vector>

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/files/data_files.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_links.h"
#include "game/data/scenario/officer_edit_store.h"
#include "game/system/game_options.h"
#include "game/system/message_tables.h"
#include "platform/core/not_built_yet.h"

namespace {

constexpr int32_t kFirstEntryId = 10000;
constexpr int32_t kLastEntryId = 10999;
constexpr int32_t kEntryToIndex = 4867;
constexpr int32_t kLastOfficer = 6132;
constexpr int32_t kFirstUserOfficer = 5133;
constexpr int32_t kDlcCastle = 39;

void RulesApplyEntry(bushou*, const OfficerEditEntry&) { NOT_BUILT_YET("data/bushou::ApplyEditEntry"); }
void LogPost(int32_t messageId) { WorldUi().PostLogMessage(GetMsgText(static_cast<uint32_t>(messageId))); }
void (*g_apply)(bushou*, const OfficerEditEntry&) = &RulesApplyEntry;
void (*g_post)(int32_t) = &LogPost;

bool IsEntryId(int32_t ref) { return ref >= kFirstEntryId; }

// An officer index below 10000 that names a valid officer.
bushou* ExistingOfficer(int32_t ref) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || ref < 0 || ref > kLastOfficer) return nullptr;
  bushou* officer = world->GetBushou(ref);
  return officer != nullptr && officer->IsValid() ? officer : nullptr;
}

bool IsNewOfficer(const bushou* officer) {
  const int32_t index = officer != nullptr ? officer->GetIndex() : -1;
  return index >= kFirstUserOfficer && index <= kLastOfficer;
}

// The data files of the entry's downloadable traits and tactic exist.
bool ContentAvailable(const OfficerEditEntry& entry) {
  DataFilePath path;
  for (const tokusei* trait : entry.traits) {
    const int32_t index = IndexOf(trait);
    if (index >= 180 && index <= 254 && !BuildDataFilePath(path, 14, index - 180)) return false;
  }
  const int32_t tactic = IndexOf(entry.tactic);
  return !(tactic >= 190 && tactic <= 239 && !BuildDataFilePath(path, 16, tactic - 190));
}

// What the working lists hold: the placed officers and, in step, the ids.
struct Placed {
  std::vector<bushou*> officers;
  std::vector<int32_t> ids;

  bushou* ByEntryId(int32_t id) const {
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == id) return officers[i];
    }
    return nullptr;
  }
};

const OfficerEditEntry* FindEntry(const BushouEditStore& store, int32_t id) {
  for (const OfficerEditEntry& entry : store.entries) {
    if (entry.entry_id == id) return &entry;
  }
  return nullptr;
}

// What following an entry's chain of parents gave.
enum class Chain {
  kEnded,   // a link named an officer that does not exist: the entry is left alone
  kNone,    // no link gave a family number
  kFamily,  // *family holds the number
};

// The family number from the end of the entry's chain of parents. The
// walk keeps the entry ids it has seen, so a loop of entries ends it.
Chain FamilyFromParents(const BushouEditStore& store, const Placed& placed, const OfficerEditEntry& entry,
                        int16_t* family) {
  std::vector<int32_t> chain;
  std::set<int32_t> visited;
  for (int32_t ref = entry.parent_ref; ref != -1;) {
    if (!IsEntryId(ref)) {
      if (ExistingOfficer(ref) == nullptr) return Chain::kEnded;
      chain.push_back(ref);
      break;
    }
    if (!visited.insert(ref).second) break;  // a loop of entries
    chain.push_back(ref);
    const OfficerEditEntry* next = FindEntry(store, ref);
    if (next == nullptr) break;
    ref = next->parent_ref;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const bushou* officer = IsEntryId(*it) ? placed.ByEntryId(*it) : ExistingOfficer(*it);
    if (officer != nullptr) {
      *family = officer->family_group;
      return Chain::kFamily;
    }
  }
  return Chain::kNone;
}

castle* OfficerCastle(const bushou* officer) { return officer != nullptr ? officer->GetCastle() : nullptr; }

// The first castle of the castle's old province whose owner is set.
castle* FallbackCastle(const castle* lost) {
  const kuni* old = GetCastleKuni(lost);
  if (old == nullptr) return nullptr;
  for (auto* n = old->castles.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (c != nullptr && c->corps.object != nullptr) return c;
  }
  return nullptr;
}

void RebuildPersonLists(bushou* officer) {
  std::vector<bushou*> lists[2];
  for (int32_t k = 0; k < 2; ++k) {
    auto& source = k == 0 ? officer->person_list1 : officer->person_list2;
    for (auto* n = source.begin(); n != nullptr; n = n->next) {
      bushou* other = vlib::ptr_list<bushou*>::value(n);
      if (other != nullptr && other->IsValid()) lists[k].push_back(other);
    }
    source.clear();
  }
  for (bushou* other : lists[0]) officer->AddToFirstPersonList(other);
  for (bushou* other : lists[1]) officer->AddToSecondPersonList(other);
}

}  // namespace

bushou* EditEntryTarget(const OfficerEditEntry& entry) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return nullptr;
  if (entry.base_officer >= 0) {
    return entry.base_officer <= kLastOfficer ? world->GetBushou(entry.base_officer) : nullptr;
  }
  if (entry.base_officer != -1 || entry.entry_id < kFirstEntryId || entry.entry_id > kLastEntryId) return nullptr;
  return world->GetBushou(entry.entry_id - kEntryToIndex);
}

void CWorldDatabase::AddPlacedOfficer(bushou* officer) {
  if (officer == nullptr) return;
  if (!officerList.contains(officer)) officerList.push_back(officer);
  const bool mayAppear = SystemData::GetInstance().GetCurrentOptions().Get(71) != 0 || officer->status == 6;
  if (mayAppear) AddToUnlinkedFemaleList(officer);
}

void SetStatusByYear(bushou* officer, int32_t year) {
  if (officer == nullptr) return;
  // Ages count as everywhere in the game: the year of birth is age 1.
  const int32_t age = year - officer->birth_year + 1;
  if (year < officer->birth_year) {
    officer->status = 0;
  } else if (officer->death_year > 0 && year > officer->death_year) {
    officer->status = 13;
  } else if (age <= 14) {
    officer->status = 1;
  } else if (officer->status != 3) {
    officer->status = 7;
  }
}

void PlaceEditedOfficers() {
  if (BushouEditStore* store = BushouEditStore::GetInstance()) PlaceEditedOfficers(*store);
}

void PlaceEditedOfficers(BushouEditStore& store) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return;
  const int32_t year = world->play_data->current_date.year;
  Placed placed;

  // 1-2: the entries, as far as their downloadable content is present.
  bool unplaced = false;
  for (const OfficerEditEntry& entry : store.entries) {
    bushou* target = entry.enabled ? EditEntryTarget(entry) : nullptr;
    if (target == nullptr) continue;
    if (ContentAvailable(entry)) {
      g_apply(target, entry);
    } else {
      unplaced = true;
    }
    placed.officers.push_back(target);
    placed.ids.push_back(entry.entry_id);
  }
  if (unplaced) g_post(kUnplacedEntryMessage);

  // 3: parents.
  for (const OfficerEditEntry& entry : store.entries) {
    bushou* target = entry.enabled ? EditEntryTarget(entry) : nullptr;
    if (target == nullptr) continue;
    if (entry.parent_ref == -1) {
      target->father = nullptr;
    } else if (!IsEntryId(entry.parent_ref)) {
      if (bushou* parent = ExistingOfficer(entry.parent_ref)) target->father = parent;
    } else if (bushou* parent = placed.ByEntryId(entry.parent_ref)) {
      target->father = parent;
    }
  }

  // 4: the downloadable officers.
  for (int32_t n = 0; n < BushouEditStore::kDlcOfficers; ++n) {
    bushou* officer = world->GetBushou(BushouEditStore::kFirstDlcOfficer + n);
    if (officer == nullptr || !store.LoadDlcOfficer(n, officer)) continue;
    if (store.dlcEnabled[n]) {
      castle* home = OfficerCastle(officer);
      if (home != nullptr && home->IsValid()) {
        officer->status = 7;
      } else {
        officer->status = 3;
        officer->SetLocationCastle(world->GetCastle(kDlcCastle));
      }
      placed.officers.push_back(officer);
      placed.ids.push_back(-1);
    } else {
      officer->status = 13;
      officer->SetLocationCastle(nullptr);
      officer->SetCorps(nullptr);
      officer->SetServiceDate(GameDate(0, 1, 1, 0));
    }
  }

  // 5: ages.
  for (bushou* officer : placed.officers) {
    if (IsNewOfficer(officer) || store.IsDlcEnabled(officer->GetIndex())) SetStatusByYear(officer, year);
  }

  // 6: family numbers from parents.
  for (const OfficerEditEntry& entry : store.entries) {
    bushou* target = entry.enabled ? EditEntryTarget(entry) : nullptr;
    if (target == nullptr) continue;
    int16_t family = -1;
    const Chain chain = FamilyFromParents(store, placed, entry, &family);
    if (chain == Chain::kEnded) continue;
    if (chain == Chain::kFamily) target->family_group = family;
    if (IsNewOfficer(target) && IsEntryId(entry.parent_ref)) target->father = placed.ByEntryId(entry.parent_ref);
  }

  // 7: family numbers from relatives.
  std::vector<bushou*> handled;
  for (const OfficerEditEntry& entry : store.entries) {
    bushou* target = entry.enabled ? EditEntryTarget(entry) : nullptr;
    if (!IsNewOfficer(target)) continue;
    bushou* relative = nullptr;
    if (IsEntryId(entry.relative_ref)) {
      const OfficerEditEntry* other = FindEntry(store, entry.relative_ref);
      if (other != nullptr && other->enabled && other->base_officer == -1) relative = EditEntryTarget(*other);
    } else {
      relative = ExistingOfficer(entry.relative_ref);
    }
    if (!IsEntryId(entry.parent_ref) && ExistingOfficer(entry.parent_ref) != nullptr) relative = nullptr;
    if (relative != nullptr) {
      const int16_t old = target->family_group;
      target->family_group = relative->family_group;
      for (bushou* other : handled) {
        if (other->family_group == old) other->family_group = relative->family_group;
      }
    }
    handled.push_back(target);
  }

  // 8: places, corps, service dates and the small lists.
  for (bushou* officer : placed.officers) {
    castle* located = officer->location.GetCastle();
    if (located != nullptr && !located->IsValid()) officer->SetLocationCastle(FallbackCastle(located));
    if (officer->status == 7) {
      if (castle* home = OfficerCastle(officer)) officer->SetCorps(home->corps.Get());
    } else if (officer->status == 1 && officer->father != nullptr && officer->father->status == 7) {
      castle* home = OfficerCastle(officer->father);
      officer->SetCorps(home != nullptr ? home->corps.Get() : nullptr);
    }
    const bool serving = officer->corps.Get() != nullptr;
    officer->SetServiceDate(GameDate(serving ? year : 0, 1, 1, 0));
    RebuildPersonLists(officer);
  }

  // 9: registration.
  for (bushou* officer : placed.officers) {
    castle* home = OfficerCastle(officer);
    if (officer->status == 1) {
      gundan* corps = officer->corps.Get();
      if (corps != nullptr && corps->clan != nullptr) corps->clan->child_list.push_back(officer);
    } else if (officer->status == 3 && home != nullptr) {
      home->staff[1].push_back(officer);
      world->AddPlacedOfficer(officer);
    } else if (officer->status == 7 && home != nullptr) {
      home->staff[0].push_back(officer);
      world->AddPlacedOfficer(officer);
    }
  }
}

namespace testing_placed_officers {
void SetApplyEntry(void (*apply)(bushou*, const OfficerEditEntry&)) { g_apply = apply != nullptr ? apply : &RulesApplyEntry; }
void SetPostMessage(void (*post)(int32_t)) { g_post = post != nullptr ? post : &LogPost; }
}  // namespace testing_placed_officers
