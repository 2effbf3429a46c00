#include "game/data/records/officer_memories.h"

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_sides.h"

namespace {

// Submissions: an officer entering a clan remembers it even within one clan.
constexpr int32_t kMemoryEnteredClan = 12;
// The memories of a pact or a breach that the clans' friends share.
constexpr int32_t kMemorySharedKinds = 2;
constexpr int32_t kMemoryShared = 3;
// An officer without a court title ranks after every title.
constexpr int32_t kNoTitleGrade = 18;

// A third clan hears of a pact or a breach between two clans when it deals
// with the first (a live relation) and borders either of them.
bool SharesMemoriesWith(const daimyou* clan, const daimyou* own, const daimyou* theirs) {
  const gaikou_relation* relation = GetDiplomacyMatrix()->GetPair(clan, own);
  if (relation == nullptr || !relation->IsValid()) return false;
  return IsInOwnerList(clan, own) || IsInOwnerList(clan, theirs);
}

GameDate PlusDays(const GameDate& start, int32_t days) {
  GameDate end;
  end.FromDays(DateToDays(start) + days);
  end.hour = 0;
  return end;
}

GameDate PlusMonths(const GameDate& start, int32_t months) {
  const int32_t total = start.year * 12 + (start.month - 1) + months;
  return GameDate(total / 12, total % 12 + 1, start.day, 0);
}

int32_t TitleGrade(const bushou* officer) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || officer == nullptr) return kNoTitleGrade;
  for (int32_t i = 0; i < title::kCapacity; ++i) {
    const title* t = world->GetKind19(i);
    if (IsValidPtr(t) && t->holder == officer) return t->grade;
  }
  return kNoTitleGrade;
}

kind17* TakeMemoryRecord(CWorldDatabase& world) {
  kind17* record = world.AllocateKind17();
  if (record != nullptr) return record;
  // Every record is in use: the one after the cursor, the oldest, is
  // taken again.
  int32_t& cursor = world.allocation[6];
  cursor = cursor < 0 || cursor >= kind17::kCapacity - 1 ? 0 : cursor + 1;
  record = world.GetKind17(cursor);
  if (record != nullptr) record->Reset();
  return record;
}

}  // namespace

int32_t GetMemoryKindMonths(int32_t kind) {
  CWorldDatabase* world = GetWorldDatabase();
  const kind18* row = world != nullptr ? world->GetKind18(kind) : nullptr;
  return row != nullptr ? static_cast<int16_t>(row->value) : -1;
}

GameDate GetMemoryEnd(const GameDate& start, int32_t days, int32_t kind) {
  if (days >= 0) return PlusDays(start, days);
  const int32_t months = GetMemoryKindMonths(kind);
  return months >= 0 ? PlusMonths(start, months) : GameDate(0, 1, 1, 0);
}

void InitOfficerMemory(officer_memory* memory, bushou* owner, bushou* other, bushou* third, int32_t kind,
                       const GameDate& start, const GameDate& end) {
  if (memory == nullptr) return;
  memory->officer = owner;
  memory->lord = other;
  memory->value = third != nullptr ? third->GetIndex() : -1;
  memory->type = static_cast<int16_t>(kind);
  memory->kind18_ref = static_cast<int16_t>(kind);
  memory->dates[0] = start;
  memory->dates[1] = end;
}

void RecordOfficerMemory(bushou* a, bushou* b, bushou* c, int32_t kind, const GameDate& start, int32_t days,
                         officer_memory* existing) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return;
  daimyou* own = nullptr;
  daimyou* theirs = nullptr;
  GameDate from;
  GameDate until;
  if (existing != nullptr && existing->IsValid()) {
    own = existing->officer->GetClan();
    theirs = existing->lord->GetClan();
    if (!IsValidPtr(own) || !IsValidPtr(theirs) || own == theirs) {
      existing->Reset();
      return;
    }
    from = existing->dates[0];
    until = existing->dates[1];
  } else {
    if (!IsValidPtr(a) || !IsValidPtr(b)) return;
    own = a->GetClan();
    theirs = b->GetClan();
    if (kind != kMemoryEnteredClan && (!IsValidPtr(own) || !IsValidPtr(theirs) || own == theirs)) return;
    kind17* record = TakeMemoryRecord(*world);
    if (record == nullptr) return;
    from = IsValidDate(start) ? start : world->play_data->current_date;
    until = GetMemoryEnd(from, days, kind);
    InitOfficerMemory(record, a, b, c, kind, from, until);
  }
  if (kind == kMemoryEnteredClan) return;
  PickLordRecord(own, theirs);
  if (kind < 0 || kind > kMemorySharedKinds) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* p = vlib::ptr_list<daimyou*>::value(n);
    if (!IsValidPtr(p) || p == own || p == theirs || !IsValidPtr(p->lord)) continue;
    if (!SharesMemoriesWith(p, own, theirs)) continue;
    kind17* record = TakeMemoryRecord(*world);
    if (record == nullptr) return;
    const GameDate shared = days >= 0 ? until : GetMemoryEnd(from, -1, kMemoryShared);
    InitOfficerMemory(record, p->lord, b, nullptr, kMemoryShared, from, shared);
    PickLordRecord(p, theirs);
  }
}

void RecordOfficerMemoryToday(bushou* a, bushou* b, bushou* c, int32_t kind) {
  RecordOfficerMemory(a, b, c, kind, GameDate(0, 1, 1, 0), -1, nullptr);
}

bool CompareByCourtTitle(const bushou* x, const bushou* y) { return TitleGrade(x) < TitleGrade(y); }
