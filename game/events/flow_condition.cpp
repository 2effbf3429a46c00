#include "game/events/flow_condition.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/unit.h"
#include "game/events/event_host.h"
#include "game/events/event_manager.h"
#include "game/events/flow_operands.h"

namespace {

using Test = int32_t (*)(const FlowCondition*);

int32_t AlwaysFalse(const FlowCondition*) { return 0; }

struct Row {
  int32_t opcode;
  Test test;
};

constexpr Row kRowsUnsorted[] = {
#define FLOW_CONDITION_ROW(opcode, bytes, Name) {opcode, &FlowCondition::Name},
#define FLOW_CONDITION_FALSE_ROW(opcode, bytes) {opcode, &AlwaysFalse},
    FLOW_CONDITION_LIST(FLOW_CONDITION_ROW, FLOW_CONDITION_FALSE_ROW)
#undef FLOW_CONDITION_ROW
#undef FLOW_CONDITION_FALSE_ROW
};

constexpr size_t kRowCount = sizeof kRowsUnsorted / sizeof kRowsUnsorted[0];

constexpr std::array<Row, kRowCount> SortedRows() {
  std::array<Row, kRowCount> out{};
  for (size_t i = 0; i < kRowCount; ++i) out[i] = kRowsUnsorted[i];
  std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.opcode < b.opcode; });
  return out;
}

constexpr std::array<Row, kRowCount> kRows = SortedRows();

Test FindTest(int32_t opcode) {
  auto it = std::lower_bound(kRows.begin(), kRows.end(), opcode,
                             [](const Row& r, int32_t op) { return r.opcode < op; });
  return it != kRows.end() && it->opcode == opcode ? it->test : nullptr;
}

const FlowCondition* After(const FlowCondition* record, uint64_t bytes) {
  return reinterpret_cast<const FlowCondition*>(reinterpret_cast<const unsigned char*>(record) + bytes);
}

const FlowCondition* GroupEnd(const FlowCondition* group) { return After(group, 16 + 4ull * group->AreaWords()); }

// The opcodes whose feasibility a group consults.
bool InFeasibilitySet(int32_t opcode) {
  switch (opcode) {
    case 0: case 31: case 300: case 310: case 312: case 320: case 321: case 350: case 351:
    case 500: case 502: case 510: case 540: case 612: case 615: case 630: case 700: case 710:
    case 711: case 712: case 720: case 731: case 740: case 745: case 1010: case 1100: case 1103:
    case 1420: case 1421: case 1810: case 1860: case ConditionAnd: case ConditionOr:
      return true;
    default:
      return false;
  }
}

constexpr int32_t kTimerEventIds[18] = {4014, 4036, 4119, 4191, 4205, 4249, 4230, 4099, 1,
                                        4028, 4069, 4101, 4111, 4183, 4273, 4127, 4253, 4200};
constexpr int32_t kSlotFlagEventIds[11] = {4096, 4102, 4111, 4124, 4150, 4200, 4221, 4227, 1, 4151, 4240};

// The event record a dependency or feasibility opcode names.
kind32* NamedEventRecord(const FlowCondition* record) {
  switch (record->Opcode()) {
    case 0: {
      const int32_t id = TimerEventId(record->At(8));
      return id >= 0 ? FindEventRecordById(id) : nullptr;
    }
    case 31: {
      const int32_t id = SlotFlagEventId(record->At(8));
      return id >= 0 ? FindEventRecordById(id) : nullptr;
    }
    case 1860:
      return FindEventRecordById(static_cast<int16_t>(record->At(8) & 0xFFFF));
    default:
      return nullptr;
  }
}

bool ClanAlive(int32_t code) {
  const daimyou* clan = ResolveDaimyouOperand(code);
  return clan != nullptr && !IsValidDate(clan->end_date);
}

bool OfficerPresent(int32_t code) { return IsBushouPresent(ResolveBushouOperand(code)) != 0; }

// The test of the record after its negation (mode 0 without counting).
bool HoldsNow(const FlowCondition* record) {
  Test test = FindTest(record->Opcode());
  if (test == nullptr) return false;
  const bool held = test(record) != 0;
  return record->Negated() ? !held : held;
}

bool TestHolds(const FlowCondition* record) {
  Test test = FindTest(record->Opcode());
  return test != nullptr && test(record) != 0;
}

// Mode 2 of a record that is not a group.
int32_t Feasible(const FlowCondition* r) {
  const bool negated = r->Negated();
  auto aliveOrNeg = [&](int32_t byte) { return negated || ClanAlive(r->At(byte)); };
  auto presentOrNeg = [&](int32_t byte) { return negated || OfficerPresent(r->At(byte)); };
  const play_data* p = GetWorldDatabase() != nullptr ? GetWorldDatabase()->play_data : nullptr;
  const int32_t today = p != nullptr ? p->current_date.year * 12 + p->current_date.month : 0;
  switch (r->Opcode()) {
    case 0: {
      if (HoldsNow(r)) return 1;
      const kind32* e = NamedEventRecord(r);
      if (e == nullptr || (!e->HasOccurred() && e->IsImpossible())) return 0;
      const int32_t code = r->At(12);
      return (code > 2 && !negated) || (code <= 2 && negated) ? 1 : 0;
    }
    case 31: {
      if (HoldsNow(r)) return 1;
      const kind32* e = NamedEventRecord(r);
      if (e == nullptr) return 0;
      if (e->IsImpossible() && !negated) return 0;
      if (e->HasOccurred() && negated) return 0;
      return 1;
    }
    case 300: {
      const daimyou* clan = ResolveDaimyouOperand(r->At(8));
      const bool isPlayer = clan != nullptr && FlowCondition::TestIsPlayerClan(r) != 0;
      return aliveOrNeg(8) && isPlayer != negated ? 1 : 0;
    }
    case 310:
      return MonthOf(r, 8) >= today || r->At(16) == 3 || r->At(16) == 4 ? 1 : 0;
    case 312:
      return MonthOf(r, 16) >= today ? 1 : 0;
    case 320: {
      const bool same = p != nullptr && p->scenario_number == r->At(8);
      return same != negated ? 1 : 0;
    }
    case 321: case 1420:
      return TestHolds(r) ? 1 : 0;
    case 350:
      return p != nullptr && p->OpeningCheckFlag() != 0 ? 1 : 0;
    case 351: {
      if (HoldsNow(r)) return 1;
      const int32_t code = r->At(8);
      return (code > 2 && !negated) || (code <= 2 && negated) ? 1 : 0;
    }
    case 500:
      return r->At(12) != 0 || ClanAlive(r->At(8)) ? 1 : 0;
    case 502: case 520: case 611:
      return aliveOrNeg(8) && aliveOrNeg(12) ? 1 : 0;
    case 540: case 612: case 630:
      return aliveOrNeg(8) ? 1 : 0;
    case 510:
      return aliveOrNeg(8) && presentOrNeg(12) ? 1 : 0;
    case 700: case 830:
      return aliveOrNeg(12) && presentOrNeg(8) ? 1 : 0;
    case 710:
      return r->At(12) == 13 || presentOrNeg(8) ? 1 : 0;
    case 711: case 712: case 720: case 731: case 740: case 762: case 1010:
      return presentOrNeg(8) ? 1 : 0;
    case 745: case 1020:
      return presentOrNeg(8) && presentOrNeg(12) ? 1 : 0;
    case 1100: case 1102: case 1103: case 1131:
      return aliveOrNeg(12) ? 1 : 0;
    case 1120: case 1132:
      return presentOrNeg(12) ? 1 : 0;
    case 1421: {
      if (!presentOrNeg(12)) return 0;
      tribe* t = ResolveTribeOperand(r->At(8));
      if (t == nullptr) return negated ? 1 : 0;
      if (negated) return 1;
      return FlowCondition::TestTribePlaced(r) != 0 ? 1 : 0;
    }
    case 1810: {
      // A rename record names its castle first, then its officer.
      const kind13* rename = GetWorldDatabase() != nullptr ? GetWorldDatabase()->GetKind13(r->At(8)) : nullptr;
      if (!IsValidPtr(rename)) return 0;
      if (rename->refs[0] != nullptr) return 1;
      return negated || IsBushouPresent(static_cast<const bushou*>(rename->refs[1])) != 0 ? 1 : 0;
    }
    case 1860: {
      if (HoldsNow(r)) return 1;
      const kind32* e = NamedEventRecord(r);
      if (e == nullptr) return 0;
      if (!e->HasOccurred() && e->IsImpossible() && !negated) return 0;
      if (e->HasOccurred() && negated) return 0;
      return 1;
    }
    default:
      return 0;
  }
}

void Register(const FlowCondition* record) {
  EventManager* m = EventManager::GetInstance();
  if (m == nullptr || !IsValidPtr(m->actorEventRecord)) return;
  kind32* named = NamedEventRecord(record);
  if (IsValidPtr(named)) kind32::AddDependent(named, m->actorEventRecord);
}

// Mode 3 over a group's members.
int32_t SearchOpening(const FlowCondition* group) {
  const FlowCondition* member = group->FirstMember();
  for (uint32_t k = 0; k < group->MemberCount(); ++k) {
    if (member->Opcode() == 350 && !member->Negated()) return 1;
    const FlowCondition* next;
    if (IsConditionGroup(member->Opcode())) {
      if (SearchOpening(member) != 0) return 1;
      next = GroupEnd(member);
    } else {
      int32_t ignored = 0;
      next = EvaluateFlowCondition(member, &ignored, kConditionSkip);
    }
    if (next == member) break;
    member = next;
  }
  return 0;
}

// Mode 2 of a group.
int32_t GroupFeasible(const FlowCondition* group) {
  const bool isAnd = group->Opcode() == ConditionAnd;
  const FlowCondition* member = group->FirstMember();
  for (uint32_t k = 0; k < group->MemberCount(); ++k) {
    int32_t r = 1;
    const int32_t opcode = member->Opcode();
    const FlowCondition* next;
    if (InFeasibilitySet(opcode)) {
      next = EvaluateFlowCondition(member, &r, kConditionFeasibility);
      if (isAnd && r == 0) return 0;
      if (!isAnd && r != 0) return 1;
    } else {
      next = EvaluateFlowCondition(member, &r, kConditionSkip);
      if (!isAnd) return 1;  // a member outside the set keeps an OR feasible
    }
    if (next == member) break;
    member = next;
  }
  // AND: no member was infeasible. OR: every member was in the set and
  // infeasible (an empty OR is feasible).
  return isAnd || group->MemberCount() == 0 ? 1 : 0;
}

}  // namespace

int32_t TimerEventId(int32_t n) { return static_cast<uint32_t>(n) < 18 ? kTimerEventIds[n] : -1; }
int32_t SlotFlagEventId(int32_t n) { return static_cast<uint32_t>(n) < 11 ? kSlotFlagEventIds[n] : -1; }

int32_t CompareOp(int32_t value, int32_t reference, int32_t code) { return CompareWide(value, reference, code); }

int64_t MonthOf(const FlowCondition* record, int32_t byte) {
  return int64_t{record->At(byte)} * 12 + record->At(byte + 4);
}

int32_t CompareWide(int64_t value, int64_t reference, int32_t code) {
  switch (code) {
    case 0: return value < reference ? 1 : 0;
    case 1: return value <= reference ? 1 : 0;
    case 2: return value == reference ? 1 : 0;
    case 3: return value >= reference ? 1 : 0;
    case 4: return value > reference ? 1 : 0;
    default: return 0;
  }
}

int32_t IsBushouPresent(const bushou* officer) {
  if (officer == nullptr) return 0;
  switch (officer->location.kind) {
    case 0:
      return officer->status == 6 ? 1 : 0;
    case 2:
      return IsValidCastle(officer->GetCastle()) ? 1 : 0;
    case 3: {
      const auto* u = static_cast<const unit*>(officer->location.GetPointer());
      if (u == nullptr) return 0;
      if (IsValidCastle(u->GetLocationCastle())) return 1;
      const auto* t = u->location.kind == 15 ? static_cast<const tribe*>(u->location.GetPointer()) : nullptr;
      return IsValidPtr(t) ? 1 : 0;
    }
    case 15:
      return 1;
    case 4: {
      const auto* duty = static_cast<const ninmu*>(officer->location.GetPointer());
      return duty != nullptr && IsValidCastle(duty->GetCastle()) ? 1 : 0;
    }
    default:
      return 0;
  }
}

const FlowCondition* EvaluateFlowCondition(const FlowCondition* record, int32_t* result, int32_t mode) {
  if (record == nullptr) {
    *result = 1;
    return nullptr;
  }
  const int32_t opcode = record->Opcode();
  if (IsConditionGroup(opcode)) {
    switch (mode) {
      case kConditionEvaluate: {
        int32_t value = 1;
        if (opcode == ConditionAnd) {
          value = FlowCondition::EvaluateAndGroup(record);
        } else {
          value = record->MemberCount() == 0 ? 1 : 0;
          const FlowCondition* member = record->FirstMember();
          for (uint32_t k = 0; k < record->MemberCount(); ++k) {
            int32_t r = 0;
            const FlowCondition* next = EvaluateFlowCondition(member, &r, kConditionEvaluate);
            if (r != 0) {
              value = 1;
              break;
            }
            if (next == member) break;
            member = next;
          }
        }
        *result = record->Negated() ? (value == 0 ? 1 : 0) : value;
        break;
      }
      case kConditionFeasibility:
        *result = GroupFeasible(record);
        break;
      case kConditionOpeningSearch:
        *result = SearchOpening(record);
        break;
      case kConditionDependencies: {
        const FlowCondition* member = record->FirstMember();
        for (uint32_t k = 0; k < record->MemberCount(); ++k) {
          const int32_t op = member->Opcode();
          const FlowCondition* next;
          int32_t ignored = 1;
          if (IsConditionGroup(op)) {
            next = EvaluateFlowCondition(member, &ignored, kConditionDependencies);
          } else {
            if (op == 0 || op == 31 || op == 1860) Register(member);
            next = EvaluateFlowCondition(member, &ignored, kConditionSkip);
          }
          if (next == member) break;
          member = next;
        }
        break;
      }
      default:
        break;
    }
    return GroupEnd(record);
  }

  const int32_t size = FlowConditionSize(opcode);
  Test test = size != 0 ? FindTest(opcode) : nullptr;
  switch (mode) {
    case kConditionEvaluate: {
      *result = 0;
      if (test != nullptr) {
        *result = test(record) != 0 ? 1 : 0;
        EventHost().CountEvaluation(opcode == 781 ? 2 : 1);
      }
      if (record->Negated()) *result = *result == 0 ? 1 : 0;
      break;
    }
    case kConditionFeasibility:
      *result = 1;
      *result = test != nullptr ? Feasible(record) : 0;
      break;
    default:
      break;
  }
  return test != nullptr ? After(record, static_cast<uint64_t>(size)) : record;
}
