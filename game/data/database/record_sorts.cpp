#include "game/data/database/record_sorts.h"

#include <string_view>

#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_values.h"
#include "game/data/records/officer_values.h"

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
