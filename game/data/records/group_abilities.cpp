#include "game/data/records/group_abilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/base/object_ref.h"

namespace {

constexpr uint8_t kNotCached = 255;
constexpr int32_t kGroupCap = 200;
const int32_t kAllFour[4] = {1, 1, 1, 1};

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

bool Lists(const OfficerList& list, const bushou* officer) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<bushou*>::value(n) == officer) return true;
  }
  return false;
}

void AppendIfSet(OfficerList& list, bushou* officer) {
  if (officer != nullptr) list.push_back(officer);
}

province* OwnProvince(const castle* target) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetProvince(target->province_index) : nullptr;
}

// The assigned officer of a district another castle rules, when he serves
// the castle's corps.
bushou* AssignedOfCorps(const province* district, const castle* target) {
  bushou* assigned = district->left_behind;
  if (assigned == nullptr) return nullptr;
  const gundan* corps = target->corps.Get();
  return corps != nullptr && assigned->corps.Get() == corps ? assigned : nullptr;
}

// The cache bytes of the owner for the mode, or null when the owner keeps
// none (switched off, not a castle or live unit).
uint8_t* CacheOf(const ObjectRef* owner, int32_t mode) {
  if (owner == nullptr) return nullptr;
  if (owner->Kind() == ObjectRefKindId::Castle) {
    castle* c = owner->GetCastle();
    if (c == nullptr || c->group_cache_on == 0) return nullptr;
    return c->group_cache[mode != 0 ? 1 : 0];
  }
  if (owner->Kind() == ObjectRefKindId::Unit) {
    unit* u = owner->GetUnit();
    if (!IsValidPtr(u) || u->group_cache_on == 0) return nullptr;
    return u->group_cache;
  }
  return nullptr;
}

}  // namespace

// ---- Gathering ----

void CollectStaff(const castle* target, OfficerList& list) {
  if (target == nullptr) return;
  const province* own = OwnProvince(target);
  AppendIfSet(list, GetProvinceHolder(own, 0));
  for (auto* n = target->area_provinces.begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (district == nullptr) continue;
    if (district->controlling_castle != target) {
      AppendIfSet(list, AssignedOfCorps(district, target));
    } else if (district != own) {
      AppendIfSet(list, GetProvinceHolder(district, 0));
    }
  }
}

void CollectStaffWith(const castle* target, OfficerList& list, province* p, bushou* q) {
  if (target == nullptr) return;
  province* own = OwnProvince(target);
  if (q == nullptr && p != nullptr) q = p->GetHeadBushou();
  bushou* h = GetProvinceHolder(own, 0);
  bool ownRule = false;
  bool keepRule = false;
  bushou* first = h;
  if (p == own) {
    first = q;
    ownRule = true;
  } else if (h == q && h != nullptr && IsValidPtr(GetMibunRecord(q))) {
    if (CountFiefs(q, 1) + 1 > GetMaxFiefs(q)) {
      // He could take no further fief: the group stays as it is.
      CollectStaff(target, list);
      return;
    }
    keepRule = true;
  }
  AppendIfSet(list, first);
  for (auto* n = target->area_provinces.begin(); n != nullptr; n = n->next) {
    province* district = vlib::ptr_list<province*>::value(n);
    if (district == nullptr) continue;
    bushou* candidate = nullptr;
    if (district->controlling_castle != target) {
      candidate = AssignedOfCorps(district, target);
      if (candidate == nullptr) continue;
    } else {
      candidate = GetProvinceHolder(district, 0);
    }
    if (district == own) continue;
    if (district == p) {
      AppendIfSet(list, q);
    } else if (ownRule && candidate == h) {
      AppendIfSet(list, district->GetHeadBushou());
    } else if (!keepRule && candidate == q) {
      AppendIfSet(list, district->GetHeadBushou());
    } else {
      AppendIfSet(list, candidate);
    }
  }
}

// ---- Combining ----

int32_t StaffList::Combine(const OfficerList& list, uint8_t out[4], bushou* head, const int32_t* request,
                           const ObjectRef* owner, int32_t mode) {
  if (list.empty()) return list.Record() != nullptr ? list.Record()->id : -1;
  GroupRequest wanted;
  wanted.head = head;
  std::copy_n(request != nullptr ? request : kAllFour, 4, wanted.wanted);
  uint8_t result[4] = {};
  CombineCached(list, wanted, result, owner, mode);
  std::copy_n(result, 4, out);
  return result[3];
}

void StaffList::CombineCached(const OfficerList& list, const GroupRequest& request, uint8_t out[4],
                              const ObjectRef* owner, int32_t mode) {
  bushou* head = request.head != nullptr && Lists(list, request.head) ? request.head : nullptr;
  int32_t remaining[4];
  std::copy_n(request.wanted, 4, remaining);
  uint8_t* cache = CacheOf(owner, mode);
  if (cache != nullptr) {
    for (int32_t i = 0; i < 4; ++i) {
      if (remaining[i] != 0 && cache[i] != kNotCached) {
        out[i] = cache[i];
        remaining[i] = 0;
      }
    }
  }
  if (std::any_of(remaining, remaining + 4, [](int32_t w) { return w != 0; })) {
    if (head == nullptr) {
      if (list.size() == 1) {
        head = vlib::ptr_list<bushou*>::value(list.begin());
      } else {
        OfficerList sorted;
        sorted.Assign(list.begin(), nullptr);
        Sort(sorted);
        head = sorted.empty() ? nullptr : vlib::ptr_list<bushou*>::value(sorted.begin());
      }
    }
    CombineMembers(list, head, remaining, mode, out);
  }
  if (cache != nullptr) {
    for (int32_t i = 0; i < 4; ++i) {
      if (request.wanted[i] != 0) cache[i] = out[i];
    }
  }
}

void StaffList::CombineMembers(const OfficerList& list, bushou* head, const int32_t* request, int32_t mode,
                               uint8_t out[4]) {
  if (!Valid(head)) return;
  if (list.size() == 1) {
    for (int32_t i = 0; i < 4; ++i) {
      if (request[i] != 0) out[i] = static_cast<uint8_t>(GetAbility(head, i, mode));
    }
    return;
  }
  OfficerList members;
  int32_t close = 0;
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    bushou* member = vlib::ptr_list<bushou*>::value(n);
    if (member == head) continue;
    members.push_back(member);
    if (GetCloseness(member, head) == 2) ++close;
  }
  for (int32_t i = 0; i < 4; ++i) {
    if (request[i] != 0) out[i] = CombineOne(members, head, 2 * close, i, mode);
  }
}

uint8_t StaffList::CombineOne(const OfficerList& members, bushou* head, int32_t bonus, int32_t ability,
                              int32_t mode) {
  float f = static_cast<float>(GetAbility(head, ability, mode));
  std::vector<int32_t> working;
  for (auto* n = members.begin(); n != nullptr; n = n->next) {
    working.push_back(GetAbility(vlib::ptr_list<bushou*>::value(n), ability, mode));
  }
  std::stable_sort(working.begin(), working.end(), [](int32_t a, int32_t b) { return a > b; });
  // The strongest first: each member at least as able as the running value
  // lifts it halfway towards his own; once the strongest left is below it,
  // nobody else can.
  for (int32_t value : working) {
    if (static_cast<float>(value) < f) break;
    f = (static_cast<float>(value) + f) * 0.5f;
  }
  const int32_t result = static_cast<int32_t>(std::ceil(f)) + bonus;
  return static_cast<uint8_t>(std::min(result, kGroupCap));
}

void StaffList::Sort(OfficerList& list) {
  std::vector<bushou*> officers;
  for (auto* n = list.begin(); n != nullptr; n = n->next) officers.push_back(vlib::ptr_list<bushou*>::value(n));
  const bool allTribe = std::all_of(officers.begin(), officers.end(), [](const bushou* o) { return IsTribeMember(o); });
  struct Keyed {
    bushou* officer;
    int32_t postClass;
    int32_t sum;
  };
  std::vector<Keyed> keyed;
  for (bushou* o : officers) {
    keyed.push_back({o, GetShokubun(o, 0), GetAbility(o, 0, 0) + GetAbility(o, 1, 0) + GetAbility(o, 2, 0)});
  }
  if (allTribe) {
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return IsTribeHead(a.officer) && !IsTribeHead(b.officer); });
  } else {
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      if (a.postClass != b.postClass) return a.postClass < b.postClass;
      const int32_t ma = a.officer != nullptr ? a.officer->merit : 0;
      const int32_t mb = b.officer != nullptr ? b.officer->merit : 0;
      if (ma != mb) return ma > mb;
      if (a.sum != b.sum) return a.sum > b.sum;
      return IndexOf(a.officer) < IndexOf(b.officer);
    });
  }
  list.clear();
  for (const Keyed& k : keyed) list.push_back(k.officer);
}

// ---- Castles ----

void CalcGroupAbilities(const castle* target, uint8_t out[4], const int32_t* request, int32_t mode) {
  if (!IsValidPtr(target)) return;
  OfficerList list;
  CollectStaff(target, list);
  ObjectRef owner;
  owner.SetCastle(const_cast<castle*>(target));
  StaffList::Combine(list, out, GetProvinceHolder(OwnProvince(target), 0), request, &owner, mode);
}

uint8_t GetGroupAbility(const castle* target, int32_t ability) {
  if (static_cast<uint32_t>(ability) > 3) return 0;
  int32_t request[4] = {};
  request[ability] = 1;
  uint8_t out[4] = {};
  CalcGroupAbilities(target, out, request, 0);
  return out[ability];
}

void CalcGroupAbilitiesWith(const castle* target, bushou* officer, uint8_t out[4], const int32_t* request) {
  if (!IsValidPtr(target) || !Valid(officer)) return;
  OfficerList list;
  list.push_back(officer);
  for (auto* n = target->area_provinces.begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (district == nullptr) continue;
    if (district->controlling_castle != target) {
      AppendIfSet(list, AssignedOfCorps(district, target));
    } else if (!district->HasCastle()) {
      bushou* holder = GetProvinceHolder(district, 0);
      if (holder != officer) AppendIfSet(list, holder);
    }
  }
  GroupRequest wanted;
  wanted.head = officer;
  std::copy_n(request != nullptr ? request : kAllFour, 4, wanted.wanted);
  ObjectRef owner;
  owner.SetCastle(const_cast<castle*>(target));
  StaffList::CombineCached(list, wanted, out, &owner, 0);
}

namespace {
uint8_t LordGroupAbility(const castle* target, int32_t ability) {
  if (target == nullptr) return 0;
  bushou* officer = IsValidPtr(target->lord) ? target->lord : nullptr;
  if (officer == nullptr && static_cast<uint16_t>(target->province_index) < province::kCapacity) {
    const province* own = OwnProvince(target);
    officer = own != nullptr ? own->GetHeadBushou() : nullptr;
  }
  uint8_t out[4] = {};
  GroupRequest request;
  request.head = officer;
  CalcGroup(request, out, nullptr);
  return out[ability];
}
}  // namespace

uint8_t GetLordGroupLeadership(const castle* target) { return LordGroupAbility(target, 0); }
uint8_t GetLordGroupValor(const castle* target) { return LordGroupAbility(target, 1); }
uint8_t GetLordGroupIntelligence(const castle* target) { return LordGroupAbility(target, 2); }
uint8_t GetLordGroupPolitics(const castle* target) { return LordGroupAbility(target, 3); }

// ---- Officers ----

void CalcGroup(const GroupRequest& request, uint8_t out[4], OfficerList* members) {
  if (members != nullptr) members->clear();
  bushou* officer = request.head;
  if (!Valid(officer)) return;
  const int32_t postClass = GetShokubun(officer, 0);
  if (postClass >= 3 && postClass <= 5) {
    for (int32_t i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(GetAbility(officer, i, 0));
    return;
  }
  const bool districtHead = IsDistrictHead(officer);
  const castle* c = nullptr;
  if (districtHead) {
    c = officer->GetCastle();
  } else if (const province* main = officer->GetMainFief()) {
    c = main->home_castle;
  }
  if (!IsValidPtr(c)) return;
  OfficerList group;
  for (auto* n = c->area_provinces.begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (!IsValidPtr(district)) continue;
    if (district->controlling_castle == c) {
      if (Valid(district->holder)) group.push_back(district->holder);
    } else {
      AppendIfSet(group, AssignedOfCorps(district, c));
    }
  }
  if (members != nullptr) {
    for (auto* n = group.begin(); n != nullptr; n = n->next) {
      bushou* member = vlib::ptr_list<bushou*>::value(n);
      if (member != officer) members->push_back(member);
    }
  }
  if (districtHead) group.push_back(officer);
  StaffList::CombineCached(group, request, out, nullptr, 0);
}

namespace {
uint8_t OneGroupAbility(const bushou* officer, int32_t ability) {
  GroupRequest request;
  request.head = const_cast<bushou*>(officer);
  std::fill_n(request.wanted, 4, 0);
  request.wanted[ability] = 1;
  uint8_t out[4] = {};
  CalcGroup(request, out, nullptr);
  return out[ability];
}
}  // namespace

uint8_t CalcGroupLeadership(const bushou* officer) { return OneGroupAbility(officer, 0); }
uint8_t CalcGroupValor(const bushou* officer) { return OneGroupAbility(officer, 1); }
uint8_t CalcGroupIntelligence(const bushou* officer) { return OneGroupAbility(officer, 2); }
uint8_t CalcGroupPolitics(const bushou* officer) { return OneGroupAbility(officer, 3); }

void GetGroupAbilities(const bushou* officer, uint8_t out[4], OfficerList* members) {
  GroupRequest request;
  request.head = const_cast<bushou*>(officer);
  uint8_t result[4] = {};
  CalcGroup(request, result, members);
  std::copy_n(result, 4, out);
}
