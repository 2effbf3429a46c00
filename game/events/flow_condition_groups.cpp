// The AND group in evaluate mode and the candidate filters behind its
// counted form: a quantifier head standing first fills a candidate slot of
// the proposal manager, the group's other members are evaluated once per
// candidate (installed as the slot's current object), the candidates that
// fail a member leave the list, and the number left is compared with the
// head's count.

#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/unit.h"
#include "game/events/event_host.h"
#include "game/events/flow_condition.h"

namespace {

// The candidate slot a head fills.
int32_t HeadSlot(int32_t opcode) {
  switch (opcode) {
    case 90002: return 0;
    case 90000: return 1;
    case 90010: return 2;
    case 90020: return 3;
    case 90030: return 4;
    case 90040: return 5;
    case 90045: return 6;
    case 90050: case 90051: return 7;
    case 90060: return 8;
    case 90070: return 9;
    case 90080: return 10;
    default: return -1;
  }
}

int32_t RunHead(const FlowCondition* head) {
  switch (head->Opcode()) {
    case 90000: return FlowCondition::SelectBushou(head);
    case 90002: return FlowCondition::SelectTaskCandidates(head);
    case 90010: return FlowCondition::SelectDaimyou(head);
    case 90020: return FlowCondition::SelectGundan(head);
    case 90030: return FlowCondition::SelectUnit(head);
    case 90040: return FlowCondition::SelectCastle(head);
    case 90045: return FlowCondition::SelectProvinceLink(head);
    case 90050: return FlowCondition::SelectProvince(head);
    case 90051: return FlowCondition::SelectCastleProvinces(head);
    case 90060: return FlowCondition::SelectShijitsu(head);
    case 90070: return FlowCondition::SelectTribe(head);
    case 90080: return FlowCondition::SelectFacility(head);
    default: return 0;
  }
}

bool CandidateValid(int32_t slot, const void* object) {
  if (slot == 4) return IsValidUnit(static_cast<const unit*>(object));
  if (slot == 5) return IsValidCastle(static_cast<const castle*>(object));
  return IsValidPtr(static_cast<const CWorldObject*>(object));
}

}  // namespace

// Walks the slot's candidates: invalid ones and those failing one of the
// group's members after the head leave the list; the count left is
// compared with v by op.
int32_t RunCandidateFilter(int32_t slot, const FlowCondition* group, const FlowCondition* first, int32_t v,
                           int32_t op) {
  EventHostLink& host = EventHost();
  vlib::ptr_list<const void*>* list = host.SlotCandidates(slot);
  int32_t count = 0;
  if (list != nullptr && list->HasList()) {
    const uint32_t members = group->MemberCount() > 0 ? group->MemberCount() - 1 : 0;
    auto& pool = vlib::MainListPool();
    auto* node = list->begin();
    while (node != nullptr) {
      const void* object = node->value;
      bool keep = CandidateValid(slot, object);
      if (keep) {
        host.SetSlotCurrent(slot, object);
        const FlowCondition* member = first;
        for (uint32_t k = 0; k < members; ++k) {
          int32_t r = 0;
          const FlowCondition* next = EvaluateFlowCondition(member, &r, kConditionEvaluate);
          if (r == 0) {
            keep = false;
            break;
          }
          if (next == member) break;
          member = next;
        }
      }
      if (keep) {
        node = node->next;
      } else {
        pool.Lock();
        node = pool.EraseNode(node, list->Record()->id);
        pool.Unlock();
      }
    }
    count = static_cast<int32_t>(list->size());
  }
  return CompareOp(count, v, op);
}

int32_t FlowCondition::EvaluateAndGroup(const FlowCondition* group) {
  if (group->MemberCount() == 0) return 1;
  const FlowCondition* first = group->FirstMember();
  const int32_t opcode = first->Opcode();
  if (IsQuantifierHead(opcode)) {
    if (RunHead(first) == 0) return 0;
    const int32_t headBytes = opcode == 90002 || opcode == 90051 ? 24 : 20;
    const auto* rest =
        reinterpret_cast<const FlowCondition*>(reinterpret_cast<const unsigned char*>(first) + headBytes);
    int32_t n = first->At(16);
    int32_t code = first->At(12);
    if (opcode == 90051) {
      n = first->At(20);
      code = first->At(16);
    } else if (opcode == 90002) {
      n = 1;
      code = 3;
    }
    return RunCandidateFilter(HeadSlot(opcode), group, rest, n, code);
  }
  const FlowCondition* member = first;
  for (uint32_t k = 0; k < group->MemberCount(); ++k) {
    int32_t r = 0;
    const FlowCondition* next = EvaluateFlowCondition(member, &r, kConditionEvaluate);
    if (r == 0) return 0;
    if (next == member) break;
    member = next;
  }
  return 1;
}
