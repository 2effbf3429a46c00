#include "game/data/database/list_order.h"

#include <climits>
#include <functional>
#include <tuple>
#include <utility>

#include "game/base/random.h"
#include "game/data/database/record_index.h"
#include "game/data/database/record_sorts.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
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
