#include "game/data/database/record_sorts.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <string>
#include <string_view>

#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_values.h"
#include "game/data/records/officer_values.h"
#include "game/data/database/face_table.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/record_names.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/base/object_ref.h"
#include "game/system/text_format.h"
#include "lib/qwinsys/qd3dapp.h"

int32_t OfficerSortLeadership(const bushou* officer) {
  return GetAbility(officer, 0, 0);
}
int32_t OfficerSortIntelligence(const bushou* officer) {
  return GetAbility(officer, 2, 0);
}
int32_t OfficerSortRank(const bushou* officer) { return officer != nullptr ? GetMibunRank(officer, 0, -1) : -1; }

OfficerLeadershipKey GetOfficerLeadershipKey(const bushou* officer) {
  return {OfficerSortLeadership(officer), -OfficerSortRank(officer), IndexOf(officer)};
}

bool OfficerLeadershipOrder(const bushou* a, const bushou* b) {
  return GetOfficerLeadershipKey(a) < GetOfficerLeadershipKey(b);
}

bool BorderOfficerOrder(const bushou* a, const bushou* b) {
  const auto key = [](const bushou* o) {
    return std::make_tuple(-OfficerSortLeadership(o), -OfficerSortRank(o), IndexOf(o));
  };
  return key(a) < key(b);
}

namespace {

std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t> DevelopmentKey(const province* d) {
  if (d == nullptr) return {1, 0, 0, 0, 0, INT32_MAX};
  int32_t special = 0;
  for (int32_t s = 0; s < province::kSlots; ++s) {
    const settlement* record = d->GetSlot(s);
    special += record != nullptr && record->type == 3 ? 1 : 0;
  }
  WorldRulesLink& rules = WorldRules();
  return {rules.DevelopmentSortKey(d, 0) != 0 ? 0 : 1, -rules.DevelopmentSortKey(d, 1), -special,
          -d->CountSettlementSlots(0, nullptr), -rules.DevelopmentSortKey(d, 2), d->GetIndex()};
}

}  // namespace

bool DistrictDevelopmentOrder(const province* a, const province* b) { return DevelopmentKey(a) < DevelopmentKey(b); }

bool KeyOrder(int32_t a, int32_t b) {
  if ((a != 0) != (b != 0)) return a != 0;
  return a != 0 && a < b;
}

bool PlayerDistrictOrder(const province* a, const province* b) {
  const daimyou* player = GetPlayerClan();
  auto players = [player](const province* p) {
    const castle* c = p != nullptr ? p->controlling_castle : nullptr;
    return player != nullptr && c != nullptr && c->GetOwnerClan() == player;
  };
  const bool pa = players(a);
  const bool pb = players(b);
  if (pa != pb) return pa;
  const int32_t ka = a != nullptr ? a->old_province : 255;
  const int32_t kb = b != nullptr ? b->old_province : 255;
  if (ka != kb) return ka < kb;
  return IndexOf(a) < IndexOf(b);
}

int32_t TreasurePrice(const kahou* treasure) { return GetScriptParam1(535, IndexOf(treasure)); }

namespace {

bool MatchesAnyKey(const vlib::ptr_list<kahou*>& records, const kahou* treasure, int32_t which) {
  for (auto* n = records.begin(); n != nullptr; n = n->next) {
    const kahou* record = vlib::ptr_list<kahou*>::value(n);
    if (record != nullptr && record->keys[which] == treasure->keys[which]) return true;
  }
  return false;
}

}  // namespace

bool TreasureOrder::operator()(const kahou* a, const kahou* b) const {
  CWorldDatabase* world = GetWorldDatabase();
  const play_data* play = world != nullptr ? world->play_data : nullptr;
  if (variant == 2 && play != nullptr) {
    auto featured = [play](const kahou* t) {
      for (const kahou* f : play->featured_treasures) {
        if (f == t) return true;
      }
      return false;
    };
    const bool fa = featured(a);
    const bool fb = featured(b);
    if (fa != fb) return !fa;
  }
  if (has_budget) {
    const bool ca = TreasurePrice(a) <= budget + budget_offset;
    const bool cb = TreasurePrice(b) <= budget + budget_offset;
    if (ca != cb) return ca;
  }
  if (records != nullptr) {
    for (int32_t key = 0; key < 2; ++key) {
      const bool ma = MatchesAnyKey(*records, a, key);
      const bool mb = MatchesAnyKey(*records, b, key);
      if (ma != mb) return !ma;
    }
  }
  const int32_t ia = IndexOf(a);
  const int32_t ib = IndexOf(b);
  if (play != nullptr && play->IsValid()) {
    const int32_t month = play->current_date.month;
    if (month > 0) {
      const int32_t ma = ia % month;
      const int32_t mb = ib % month;
      if (ma != mb) return ma < mb;
    }
  }
  return ia < ib;
}

namespace {

// The officer's clan when he is its lord; null otherwise.
const daimyou* ClanLedBy(const bushou* officer) {
  const daimyou* clan = officer->GetClan();
  return clan != nullptr && clan->lord == officer ? clan : nullptr;
}

}  // namespace

bool OfficerRowOrder(const OfficerScoreRow& a, const OfficerScoreRow& b) {
  if ((a.officer == nullptr) != (b.officer == nullptr)) return a.officer != nullptr;
  if (a.officer == nullptr) return false;
  const daimyou* ledA = ClanLedBy(a.officer);
  const daimyou* ledB = ClanLedBy(b.officer);
  if ((ledA != nullptr) != (ledB != nullptr)) return ledA != nullptr;
  if (ledA != nullptr) {
    const daimyou* player = GetPlayerLordClan();
    const bool pa = player != nullptr && ledA == player;
    const bool pb = player != nullptr && ledB == player;
    if (pa != pb) return pa;
  }
  if (a.score != b.score) return a.score > b.score;
  if (a.second_key != b.second_key) return a.second_key < b.second_key;
  // Each reading lives in its own buffer of the scratch ring, which hands
  // out 80 before reusing one: both stay readable for the comparison.
  const std::u16string_view ra = a.officer->GetNameReading();
  const std::u16string_view rb = b.officer->GetNameReading();
  return ra < rb;
}

// ---- Officer orders ----

namespace {

// Readings compare over 40 characters; in Japanese by reading order.
int32_t CompareReadings(const char16_t* a, const char16_t* b) {
  if (qd3dapp::HasFlag(1)) return CompareReadingJapanese(a, b);
  return WStrNCmp(a != nullptr ? a : u"", b != nullptr ? b : u"", 40);
}

// The first key of the reading order.
const char16_t* FirstReading(bushou* officer, int32_t cacheMode) {
  const bool whole = (officer->flags & officer_flags::kUndividedName) != 0;
  if (cacheMode == 0) return whole ? officer->GetNameReading() : GetFamilyNameReading(officer);
  if (officer->cached_reading.empty()) {
    const char16_t* reading = whole ? officer->GetNameReading() : GetFamilyNameReading(officer);
    officer->cached_reading = reading != nullptr ? reading : u"";
  }
  return officer->cached_reading.c_str();
}

const char16_t* SecondReading(const bushou* officer) {
  return (officer->flags & officer_flags::kUndividedName) != 0 ? u"" : GetGivenNameReading(officer);
}

bool InLeadingGroup(int32_t group, const bushou* o) { return o->group_number == group && o->status == kStatusRetainer; }

}  // namespace

bool NameReadingBefore(int32_t cacheMode, bushou* a, bushou* b) {
  if (a == nullptr || b == nullptr) return false;
  // Each reading stays in a scratch buffer of its own (or the cache) while
  // the two are compared.
  const std::u16string firstA = FirstReading(a, cacheMode);
  const int32_t first = CompareReadings(firstA.c_str(), FirstReading(b, cacheMode));
  if (first != 0) return first < 0;
  const std::u16string secondA = SecondReading(a);
  return CompareReadings(secondA.c_str(), SecondReading(b)) < 0;
}

bool GroupThenPriorityBefore(int32_t group, const bushou* a, const bushou* b) {
  if (a == nullptr || b == nullptr) return false;
  const bool ina = InLeadingGroup(group, a);
  const bool inb = InLeadingGroup(group, b);
  if (ina != inb) return ina;
  if (a->group_number != b->group_number) return a->group_number < b->group_number;
  return PostPriorityBefore(const_cast<bushou*>(a), const_cast<bushou*>(b));
}

bool TribeLeaderFirst(const bushou* a, const bushou* b) { return IsTribeHead(a) && !IsTribeHead(b); }

bool EditedFaceFirst(const bushou* a, const bushou* b) {
  auto edited = [](const bushou* o) {
    if (o == nullptr) return false;
    const int32_t face = o->face_base;
    return (face >= 5000 && face <= 5999) || FaceHasType3Image(face);
  };
  return edited(a) && !edited(b);
}

int32_t GetPostPriority(bushou* officer) {
  if (officer == nullptr) return 0;
  if (officer->cached_post_priority != -1) return officer->cached_post_priority;
  int32_t priority = 0;
  if (IsCastleLord(officer)) {
    priority = 100;
  } else {
    const int32_t rank = GetRankByMerit(officer);
    const province* assigned = officer->assigned_province;
    const castle* home = officer->GetCastle();
    if (officer->GetMainFief() != nullptr) {
      priority = rank * 2 + 16;
    } else if (IsValidPtr(assigned) && home != nullptr && assigned->home_castle == home &&
               assigned->controlling_castle != nullptr &&
               assigned->controlling_castle->corps.Get() != officer->corps.Get()) {
      priority = rank * 2 + 15;
    } else {
      priority = rank;
    }
  }
  officer->cached_post_priority = static_cast<int16_t>(priority);
  return priority;
}

bool PostPriorityBefore(bushou* a, bushou* b) {
  if (a == nullptr || b == nullptr) return false;
  const int32_t pa = GetPostPriority(a);
  const int32_t pb = GetPostPriority(b);
  if (pa != pb) return pa > pb;
  return NameReadingBefore(1, a, b);
}

bool SortsBefore(const bushou* a, const bushou* b) {
  if (a == nullptr || b == nullptr) return false;
  const bool lordA = IsClanLord(a);
  const bool lordB = IsClanLord(b);
  if (lordA || lordB) return lordA && !lordB;
  const bool retainerA = a->status == kStatusRetainer;
  const bool retainerB = b->status == kStatusRetainer;
  if (retainerA != retainerB) return retainerA;
  if (retainerA) {
    const bool clanA = IsValidPtr(a->GetClan());
    const bool clanB = IsValidPtr(b->GetClan());
    if (clanA && clanB) return GetRankByMerit(a) > GetRankByMerit(b);
    if (clanA != clanB) return clanA;
    return IsTribeHead(a) && !IsTribeHead(b);
  }
  // Statuses 3, 6, 1 and 0 in this order; any other ranks with 0.
  auto place = [](uint8_t status) {
    switch (status) {
      case kStatusRonin: return 0;
      case kStatusHime: return 1;
      case kStatusChild: return 2;
      default: return 3;
    }
  };
  return place(a->status) < place(b->status);
}

// ---- Clan orders ----

int64_t ClanCastleSoldiers(const daimyou* clan) {
  if (clan == nullptr) return 0;
  int64_t total = 0;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (c != nullptr) total += c->soldiers;
    }
  }
  return total;
}

bool CastleTotalThenPrestigeBefore(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr) return false;
  const int64_t ta = ClanCastleSoldiers(a);
  const int64_t tb = ClanCastleSoldiers(b);
  if (ta != tb) return ta > tb;
  if (a->prestige != b->prestige) return a->prestige > b->prestige;
  return IndexOf(a) < IndexOf(b);
}

bool PrestigeThenCastleTotalBefore(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr) return false;
  if (a->prestige != b->prestige) return a->prestige > b->prestige;
  const int64_t ta = ClanCastleSoldiers(a);
  const int64_t tb = ClanCastleSoldiers(b);
  if (ta != tb) return ta > tb;
  return IndexOf(a) < IndexOf(b);
}

bool PrestigeBefore(const daimyou* a, const daimyou* b) {
  return a != nullptr && b != nullptr && a->prestige > b->prestige;
}

bool CorpsPowerBefore(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr) return false;
  // The summed money balances of the clan's live corps.
  const int32_t pa = GetTotalPower(a);
  const int32_t pb = GetTotalPower(b);
  if (pa != pb) return pa > pb;
  return IndexOf(a) < IndexOf(b);
}

// ---- Rows of typed references ----

namespace {

// The name a row of a non-zero kind is ordered by.
std::u16string RowName(const ObjectRef& ref) {
  const char16_t* text = nullptr;
  switch (ref.Kind()) {
    case ObjectRefKindId::Officer: {
      const bushou* officer = static_cast<const bushou*>(ref.GetPointer());
      text = officer != nullptr ? officer->GetNameReading() : nullptr;
      break;
    }
    case ObjectRefKindId::Unit: {
      const unit* u = ref.GetUnit();
      const bushou* leader = u != nullptr && u->officers.begin() != nullptr
                                 ? vlib::ptr_list<bushou*>::value(u->officers.begin())
                                 : nullptr;
      text = leader != nullptr ? leader->GetNameReading() : nullptr;
      break;
    }
    default:
      text = ref.GetNameText();
      break;
  }
  return text != nullptr ? text : u"";
}

// Rows of one kind: by index for kind 0, else by name.
bool SameKindBefore(const ObjectRef& a, const ObjectRef& b) {
  if (a.kind == 0) return a.GetId() < b.GetId();
  const std::u16string na = RowName(a);
  const std::u16string nb = RowName(b);
  return WStrNCmp(na.c_str(), nb.c_str(), 1024) < 0;
}

}  // namespace

bool RefRowOrder::Before(const ObjectRef& a, const ObjectRef& b) {
  if (a.kind != b.kind) return a.kind > b.kind;
  return SameKindBefore(a, b);
}

bool RefRowOrder::After(const ObjectRef& a, const ObjectRef& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  return SameKindBefore(a, b);
}
