#include "game/data/database/list_order.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "game/base/random.h"
#include "game/data/database/record_index.h"
#include "game/data/database/record_sorts.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/province.h"
#include "game/data/records/succession_order.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"
#include "game/system/message_tables.h"
#include "game/system/text_format.h"
#include "lib/qwinsys/qd3dapp.h"

// Every officer of the world may stand in these lists: each key is
// computed once.
void SortOfficersByLeadership(vlib::ptr_list<bushou*>& list) {
  SortPtrListByKey(list, GetOfficerLeadershipKey, std::less<>());
}

void SortOfficersByIntelligence(vlib::ptr_list<bushou*>& list) {
  SortPtrListByKey(
      list,
      [](const bushou* o) { return std::tuple_cat(std::make_tuple(-OfficerSortIntelligence(o)), GetOfficerLeadershipKey(o)); },
      std::less<>());
}

void SortClansByKey(vlib::ptr_list<daimyou*>& list, const int32_t* keys) {
  if (keys == nullptr) return;
  auto key = [keys](const daimyou* clan) {
    const int32_t i = IndexOf(clan);
    return i >= 0 && i < 148 ? keys[i] : INT32_MAX;
  };
  SortPtrList(list, [&](const daimyou* a, const daimyou* b) {
    const int32_t ka = key(a);
    const int32_t kb = key(b);
    if (ka != kb) return ka < kb;
    return IndexOf(a) < IndexOf(b);
  });
}

void SortRetainersFirst(vlib::ptr_list<bushou*>& list) {
  auto retainer = [](const bushou* o) { return o != nullptr && o->status == 7; };
  SortPtrList(list, [&](const bushou* a, const bushou* b) { return retainer(a) && !retainer(b); });
}

void SortUnitsByIndex(vlib::ptr_list<unit*>& list) {
  SortPtrList(list, [](const unit* a, const unit* b) { return IndexOf(a) < IndexOf(b); });
}

void SortOfficersByPost(vlib::ptr_list<bushou*>& list) {
  auto post = [](const bushou* o) {
    if (o == nullptr) return 0;
    if (IsClanLord(o)) return 3;
    if (IsCorpsLeader(o)) return 2;
    if (o->IsCastleLord()) return 1;
    return 0;
  };
  SortPtrListByKey(list, [&](const bushou* o) { return std::make_pair(post(o), IndexOf(o)); }, std::less<>());
}

void OrderOfficerList(vlib::ptr_list<bushou*>& list) {
  std::vector<bushou*> kept;
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    bushou* o = vlib::ptr_list<bushou*>::value(n);
    if (o != nullptr && std::find(kept.begin(), kept.end(), o) == kept.end()) kept.push_back(o);
  }
  list.clear();
  for (bushou* o : kept) list.push_back(o);
  SortPtrListByKey(
      list, [](const bushou* o) { return std::make_pair(-GetMibunRank(o), IndexOf(o)); }, std::less<>());
}

void ShuffleListRange(vlib::shared_linked_list<const void*>::node* first,
                      vlib::shared_linked_list<const void*>::node* end, int32_t key) {
  using node = vlib::shared_linked_list<const void*>::node;
  int32_t n = 0;
  for (node* at = first; at != nullptr && at != end; at = at->next) ++n;
  if (n < 2) return;
  const int32_t swaps = n * (n / 2);
  for (int32_t k = 0; k < swaps; ++k) {
    const int32_t i = RandomFromKeys(n, 1, key + 2 * k, 0, 0, 0);
    const int32_t j = RandomFromKeys(n, 1, key + 2 * k + 1, 0, 0, 0);
    node* a = first;
    for (int32_t step = 0; step < i; ++step) a = a->next;
    node* b = first;
    for (int32_t step = 0; step < n - j - 1; ++step) b = b->next;
    if (a != b) std::swap(a->value, b->value);
  }
}

namespace {

const char16_t* KahouReading(const kahou* treasure) {
  const int32_t id = treasure != nullptr ? treasure->id : -1;
  if (id < 0 || id > 199) return u"";
  if (id >= 180) {
    CWorldDatabase* world = GetWorldDatabase();
    return world != nullptr && world->play_data != nullptr ? world->play_data->treasure_readings[id - 180] : u"";
  }
  return GetMsgText(static_cast<uint32_t>(14235 + id));
}

const char16_t* TokuseiText(const tokusei* trait) {
  const int32_t id = trait != nullptr ? trait->id : -1;
  if (id < 0 || id > 254 || id >= 180) return u"";
  return GetMsgText(static_cast<uint32_t>(23869 + id));
}

}  // namespace

void SortKahouForDisplay(vlib::ptr_list<kahou*>& list) {
  const int language = qd3dapp::GetLanguage();
  if (language == 1 || language == 2) {
    SortPtrList(list, [](const kahou* a, const kahou* b) { return IndexOf(a) < IndexOf(b); });
  } else if (language == 3) {
    // The name texts lie in the message table in id order.
    SortPtrList(list, [](const kahou* a, const kahou* b) { return a->id < b->id; });
  } else {
    SortPtrList(list, [](const kahou* a, const kahou* b) {
      return WStrNCmp(KahouReading(a), KahouReading(b), 1024) < 0;
    });
  }
}

void SortTokuseiForDisplay(vlib::ptr_list<tokusei*>& list) {
  const int language = qd3dapp::GetLanguage();
  if (language == 1 || language == 2) {
    SortPtrList(list, [](const tokusei* a, const tokusei* b) { return IndexOf(a) > IndexOf(b); });
  } else if (language == 3) {
    SortPtrList(list, [](const tokusei* a, const tokusei* b) { return a->id > b->id; });
  } else {
    SortPtrList(list, [](const tokusei* a, const tokusei* b) {
      return WStrNCmp(TokuseiText(a), TokuseiText(b), 1024) > 0;
    });
  }
}

int32_t IsEnemyUnitOf(const daimyou* clan, const WeakRef<unit>& ref) {
  if (!IsValidPtr(clan) || !ref.IsAlive() || !IsValidPtr(ref.object)) return 0;
  return AreAtWar(clan, UnitClan(ref.object)) ? 1 : 0;
}

// ---- The list orders of the rules, the AI and the screens ----

namespace {

int32_t AbilityTotal(const bushou* officer) {
  int32_t sum = 0;
  for (int32_t k = 0; k < 4; ++k) sum += GetAbility(officer, k, 0);
  return sum;
}

const GameDate* CurrentDate() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->play_data != nullptr ? &world->play_data->current_date : nullptr;
}

// Both ways by the rating, the mapped value the other way, then the index.
void SortProvincesByRank(vlib::ptr_list<province*>& list, const std::map<province*, int32_t>& mapped, int32_t sign) {
  SortPtrListByKey(
      list,
      [&](province* p) {
        auto found = mapped.find(p);
        const int64_t value = found != mapped.end() ? found->second : 0;
        const int32_t rating = p != nullptr ? p->rating : 0;
        return std::make_tuple(sign * rating, -sign * value, IndexOf(p));
      },
      std::less<>());
}

}  // namespace

void SortOfficersByAge(vlib::ptr_list<bushou*>& list) {
  SortPtrListByKey(list, [](const bushou* o) { return -GetAge(o); }, std::less<>());
}

void SortOfficersByStanding(vlib::ptr_list<bushou*>& list) {
  SortPtrListByKey(
      list,
      [](const bushou* o) {
        return std::make_tuple(!IsClanLord(o), !IsCorpsLeader(o), !IsCastleLord(o), -GetMibunRank(o, 0, -1),
                               IndexOf(o));
      },
      std::less<>());
}

void SortIntList(vlib::obj_list<const void*>& list) {
  if (!list.HasList()) return;
  SortPooledListByKey(
      vlib::GetListPool<15>(), list.Record()->id,
      [](const void* value) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(value)); }, std::less<>());
}

void SortClansByPrestige(vlib::ptr_list<daimyou*>& list) {
  SortPtrListByKey(
      list,
      [](const daimyou* c) {
        return std::make_tuple(c != nullptr ? -static_cast<int32_t>(c->prestige) : 0, -ClanCastleSoldiers(c),
                               IndexOf(c));
      },
      std::less<>());
}

void SortClansByPrestigeTotal(vlib::ptr_list<daimyou*>& list) {
  SortPtrListByKey(
      list,
      [](const daimyou* c) { return std::make_pair(c != nullptr ? -static_cast<int32_t>(c->prestige) : 0, IndexOf(c)); },
      std::less<>());
}

int64_t DatedEntryStamp(const GameDate& date) {
  return static_cast<int64_t>(date.year) * 8640 + date.month * 720 + date.day * 24 + date.hour;
}

int64_t CurrentEntryStamp() {
  const GameDate* now = CurrentDate();
  return now != nullptr ? DatedEntryStamp(*now) : 0;
}

int64_t DaysFromTodayOfEntry(const GameDate& date) {
  const GameDate* now = CurrentDate();
  if (now == nullptr) return 0;
  return ((static_cast<int64_t>(date.year) - now->year) * 12 + date.month - now->month) * 30 + date.day - now->day;
}

void SortOfficersByCachedValue(vlib::ptr_list<bushou*>& list) {
  SortPtrListByKey(
      list,
      [](const bushou* o) {
        return std::make_pair(o != nullptr ? -static_cast<int32_t>(static_cast<int16_t>(o->sort_key)) : 0, IndexOf(o));
      },
      std::less<>());
}

void SortOfficersBySecondCachedValue(vlib::ptr_list<bushou*>& list, int32_t ascending, int32_t indexAscending) {
  const int32_t keySign = ascending != 0 ? 1 : -1;
  const int32_t indexSign = indexAscending != 0 ? 1 : -1;
  SortPtrListByKey(
      list,
      [&](const bushou* o) {
        const int32_t key = o != nullptr ? static_cast<int16_t>(o->sort_key) : 0;
        return std::make_pair(keySign * key, indexSign * IndexOf(o));
      },
      std::less<>());
}

void CourtTitleList::SortHeld(vlib::ptr_list<title*>& list) {
  SortPtrListByKey(
      list, [](const title* t) { return std::make_pair(t != nullptr ? t->grade : 255, IndexOf(t)); }, std::less<>());
}

void SortProvincesByHolderAbility(vlib::ptr_list<province*>& list) {
  SortPtrListByKey(
      list,
      [](const province* p) {
        if (p == nullptr) return 0;
        const castle* ruler = p->controlling_castle;
        if (ruler == nullptr || ruler->GetOwnerClan() == nullptr) return 0;
        const bushou* officer = IsValidPtr(p->holder) ? p->holder : p->GetHeadBushou();
        return officer != nullptr ? -AbilityTotal(officer) : 0;
      },
      std::less<>());
}

int32_t SuccessorCandidateScore(const bushou* candidate, const bushou* reference) {
  if (candidate == nullptr) return 0;
  int32_t score = 0;
  if (reference != nullptr && (candidate->father == reference || candidate->adoptive_father == reference)) {
    score += 100000;
  }
  if (SharesBloodline(candidate, reference)) score += 50000;
  if (IsFemale(candidate)) score -= 25000;
  return score + 25000 + GetAge(candidate);
}

void SortSuccessorCandidates(vlib::ptr_list<bushou*>& list, const bushou* reference) {
  SortPtrListByKey(
      list, [&](const bushou* o) { return -SuccessorCandidateScore(o, reference); }, std::less<>(), true);
}

void SortProvincesByRankAscending(vlib::ptr_list<province*>& list, const std::map<province*, int32_t>& mapped) {
  SortProvincesByRank(list, mapped, 1);
}

void SortProvincesByRankDescending(vlib::ptr_list<province*>& list, const std::map<province*, int32_t>& mapped) {
  SortProvincesByRank(list, mapped, -1);
}

int32_t ServiceYearsForOrder(const bushou* officer) {
  if (officer == nullptr || officer->corps.Get() == nullptr) return 0;
  const GameDate* now = CurrentDate();
  const int32_t years = now != nullptr ? now->year - officer->service_date.year + 1 : 1;
  return years > 1 ? years : 1;
}

void SortOfficersByMartialAbility(vlib::ptr_list<bushou*>& list) {
  SortPtrListByKey(
      list,
      [](const bushou* o) {
        return std::make_tuple(-(GetAbility(o, 0, 0) + GetAbility(o, 1, 0)), -ServiceYearsForOrder(o), IndexOf(o));
      },
      std::less<>());
}

void SortOfficersByLoyalty(vlib::ptr_list<bushou*>& list) {
  SortPtrListByKey(
      list,
      [](const bushou* o) {
        return std::make_pair(o != nullptr ? CalcLoyalty(o, o->loyalty_block) : 0, ServiceYearsForOrder(o));
      },
      std::less<>());
}

void SortKin(vlib::ptr_list<bushou*>& list, const KinOrder& order) {
  SortPtrListByKey(list, [&](const bushou* o) { return order.KeyOf(o); }, std::less<>());
}
void SortKin(vlib::ptr_list<bushou*>& list, const KinOrderNoAge& order) {
  SortPtrListByKey(list, [&](const bushou* o) { return order.KeyOf(o); }, std::less<>());
}
void SortKin(vlib::ptr_list<bushou*>& list, const KinOrderByFather& order) {
  SortPtrListByKey(list, [&](const bushou* o) { return order.KeyOf(o); }, std::less<>());
}

void BuildAbilityTotalMap(std::map<bushou*, int32_t>& totals, const vlib::ptr_list<bushou*>& officers) {
  totals.clear();
  for (auto* n = officers.begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (totals.find(officer) == totals.end()) totals.emplace(officer, AbilityTotal(officer));
  }
}
