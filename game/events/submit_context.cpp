#include "game/events/submit_context.h"

#include <algorithm>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"

namespace {

// Bit 0 of a proposal's flags: accepted and counting down.
bool UnderWay(const kind21* p) { return (p->flags & 1u) != 0; }

// The live proposals of the corps that pass the filter, in list order.
template <class Filter>
int32_t CollectOfCorps(const gundan* corps, vlib::ptr_list<kind21*>& out, Filter filter) {
  out.clear();
  CWorldDatabase* w = GetWorldDatabase();
  if (w == nullptr || !IsValidPtr(corps)) return 0;
  for (auto* n = w->kind21List.begin(); n != nullptr; n = n->next) {
    kind21* p = vlib::obj_list<kind21*>::value(n);
    if (!IsValidPtr(p) || p->GetAdviser() == nullptr || p->GetCorps() != corps) continue;
    if (filter(p)) out.push_back(p);
  }
  return static_cast<int32_t>(out.size());
}

province* CastleProvince(const castle* c) {
  CWorldDatabase* w = GetWorldDatabase();
  return w != nullptr && IsValidCastle(c) ? w->GetProvince(c->province_index) : nullptr;
}

}  // namespace

SubmitContext::SubmitContext() {
  presetRef[0].Clear();
  presetRef[1].Clear();
}

SubmitContext* GetSubmitContext() {
  static SubmitContext context;
  return &context;
}

int32_t CollectCorpsSubmits(const gundan* corps, vlib::ptr_list<kind21*>& out) {
  return CollectOfCorps(corps, out, [](const kind21*) { return true; });
}

int32_t CollectPendingSubmits(const gundan* corps, vlib::ptr_list<kind21*>& out) {
  return CollectOfCorps(corps, out, [](const kind21* p) { return !UnderWay(p); });
}

int32_t CollectUnderWaySubmits(const gundan* corps, vlib::ptr_list<kind21*>& out, int32_t type) {
  return CollectOfCorps(corps, out,
                        [type](const kind21* p) { return UnderWay(p) && (type == -1 || p->GetTypeId() == type); });
}

void CollectUnderWayTribeTargets(const gundan* corps, vlib::ptr_list<tribe*>& out) {
  vlib::ptr_list<kind21*> found;
  CollectUnderWaySubmits(corps, found, 3);
  CWorldDatabase* w = GetWorldDatabase();
  for (auto* n = found.begin(); n != nullptr; n = n->next) {
    const kind21* p = vlib::ptr_list<kind21*>::value(n);
    int32_t index = 0;
    tribe* t = nullptr;
    if (w != nullptr && IsValidPtr(p) && p->GetListFront(0, &index)) t = w->GetTribe(index);
    out.push_back(t);
  }
}

province* GetHomeProvince(const bushou* officer) {
  if (officer == nullptr) return nullptr;
  switch (officer->location.kind) {
    case 2: case 4: {
      castle* c = officer->location.GetCastle();
      return CastleProvince(c);
    }
    case 3: {
      const auto* u = static_cast<const unit*>(officer->location.GetPointer());
      return u != nullptr ? u->current_province : nullptr;
    }
    default:
      return nullptr;
  }
}

province* GetAdviserProvince(const kind21* proposal) {
  if (!IsValidPtr(proposal)) return nullptr;
  const bushou* adviser = proposal->GetAdviser();
  if (!IsValidPtr(adviser)) return nullptr;
  if (HasFiefs(adviser)) {
    province* lowest = nullptr;
    for (auto* n = adviser->fief_list.begin(); n != nullptr; n = n->next) {
      province* d = vlib::ptr_list<province*>::value(n);
      if (d != nullptr && (lowest == nullptr || d->GetIndex() < lowest->GetIndex())) lowest = d;
    }
    return lowest;
  }
  return CastleProvince(adviser->GetCastle());
}

vlib::ptr_list<bushou*> CollectFiefHoldersAtCastle(const bushou* officer) {
  vlib::ptr_list<bushou*> out;
  if (officer == nullptr) return out;
  castle* c = officer->GetCastle();
  if (c == nullptr) return out;
  for (auto* n = c->staff[0].begin(); n != nullptr; n = n->next) {
    bushou* o = vlib::ptr_list<bushou*>::value(n);
    int32_t standing = 4;
    GetFiefStanding(o, &standing);
    if (standing == 0 || standing == 4) continue;
    if (standing == 3) {
      out.push_back(o);
      break;
    }
    if (HasFiefs(o)) out.push_back(o);
  }
  return out;
}

bushou* FindCastleHolderWithTrait(const bushou* officer, int32_t trait) {
  if (officer == nullptr) return nullptr;
  castle* c = officer->GetCastle();
  if (c == nullptr) return nullptr;
  for (auto* n = c->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* d = vlib::ptr_list<province*>::value(n);
    if (d == nullptr || d->controlling_castle != c) continue;
    bushou* holder = d->holder;
    if (!IsValidPtr(holder) || GetClanLord(holder) == holder) continue;
    if (HasTrait(holder, trait)) return holder;
  }
  return nullptr;
}

float GetProgressRatio(const kind21* proposal, int32_t* remaining) {
  if (!IsValidPtr(proposal)) return 0.0f;
  const int16_t left = static_cast<int16_t>(proposal->value_b);
  const int16_t duration = static_cast<int16_t>(proposal->value_c);
  if (remaining != nullptr) *remaining = left;
  if (duration == 0) return 0.0f;
  return static_cast<float>(duration - left) / static_cast<float>(duration);
}

kind28* PickSubmitHistorySlot() {
  CWorldDatabase* w = GetWorldDatabase();
  if (w == nullptr) return nullptr;
  std::vector<kind28*> records(std::begin(w->kind28_table), std::end(w->kind28_table));
  auto stamp = [](const kind28* r) {
    const GameDate& d = r->date;
    return d.year * 8640 + d.month * 720 + d.day * 24 + d.hour - 744;
  };
  std::stable_sort(records.begin(), records.end(), [&](const kind28* a, const kind28* b) {
    if (a == nullptr || b == nullptr) return a != nullptr && b == nullptr;
    return stamp(a) < stamp(b);
  });
  return records.empty() ? nullptr : records.front();
}
