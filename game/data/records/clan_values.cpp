#include "game/data/records/clan_values.h"

#include "game/data/database/script_params.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_access.h"

namespace {

// f(clan) for every clan of the world's clan list until f answers true;
// the clan it stopped at, else null.
template <class F>
daimyou* FirstListedClan(F f) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return nullptr;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    if (f(clan)) return clan;
  }
  return nullptr;
}

// The pair's relation from the matrix when it is valid.
gaikou_relation* ValidPair(const daimyou* a, const daimyou* b) {
  gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  return r != nullptr && r->IsValid() ? r : nullptr;
}

// Whether lord serves overlord through the relation: state 2 with the
// vassal on side 1, state 4 with it on side 0.
bool Serves(const gaikou_relation* r, const daimyou* vassal) {
  return (r->state == 2 && r->sides[1].clan == vassal) || (r->state == 4 && r->sides[0].clan == vassal);
}

}  // namespace

// ---- Relations ----

gaikou_relation* GetRelation(daimyou* a, daimyou* b, int32_t create) {
  if (a == nullptr || b == nullptr || a == b) return nullptr;
  gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  if (r != nullptr && r->IsValid()) return r;
  if (create != 0) return ResetRelation(a, b, 0, 0, nullptr, nullptr, 0);
  return r;
}

gaikou_relation* GetRelationByClanIndex(int32_t a, int32_t b, int32_t create) {
  if (static_cast<uint32_t>(a) >= 148 || static_cast<uint32_t>(b) >= 148) return nullptr;
  daimyou* first = GetDaimyou(a);
  daimyou* second = GetDaimyou(b);
  if (!IsValidPtr(first) || !IsValidPtr(second)) return nullptr;
  return GetRelation(first, second, create);
}

bool HasRelationFirstField(const daimyou* a, const daimyou* b) {
  const gaikou_relation* r = GetRelation(const_cast<daimyou*>(a), const_cast<daimyou*>(b), 0);
  return r != nullptr && r->IsValid() && r->state != 0;
}

daimyou* GetDaimyou(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetDaimyou(index) : nullptr;
}

daimyou* GetOverlord(const daimyou* clan) {
  if (clan == nullptr) return nullptr;
  return FirstListedClan([clan](daimyou* c) {
    if (c == nullptr || c == clan) return false;
    const gaikou_relation* r = ValidPair(clan, c);
    return r != nullptr && Serves(r, clan);
  });
}

void CollectSubordinates(const daimyou* clan, vlib::ptr_list<daimyou*>& out, int32_t clear) {
  if (!IsValidPtr(clan)) return;
  if (clear != 0) out.clear();
  FirstListedClan([clan, &out](daimyou* c) {
    const gaikou_relation* r = c != nullptr && c != clan ? ValidPair(clan, c) : nullptr;
    if (r != nullptr && Serves(r, c)) out.push_back(c);
    return false;
  });
}

int32_t GetRelationMonthsLeft(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr || a == b) return 0;
  const gaikou_relation* r = ValidPair(a, b);
  return r != nullptr ? r->GetMonthsLeft() : 0;
}

int32_t GetAllianceMonthsLeft(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr || a == b) return 0;
  const gaikou_relation* r = ValidPair(a, b);
  return r != nullptr && r->state == 1 ? r->GetMonthsLeft() : 0;
}

int32_t GetAlliedMonthsLeft(const daimyou* a, const daimyou* b) {
  return AreAllied(a, b) ? GetRelationMonthsLeft(a, b) : 0;
}

int32_t CountAllies(const daimyou* clan, const daimyou* other, int32_t* found) {
  if (found != nullptr) *found = 0;
  if (clan == nullptr) return 0;
  int32_t count = 0;
  FirstListedClan([&](daimyou* c) {
    if (!IsValidPtr(c) || c == clan) return false;
    const gaikou_relation* r = ValidPair(clan, c);
    if (r != nullptr && r->state == 1) {
      ++count;
      if (c == other && found != nullptr) *found = 1;
    }
    return false;
  });
  return count;
}

int32_t GetStanceViaRelation(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr || a == b) return -1;
  const gaikou_relation* r = ValidPair(a, b);
  if (r == nullptr) return -1;
  return GetSideStance(r, r->sides[0].clan == a ? 0 : 1);
}

// ---- Prestige ----

int32_t GetIshin(const daimyou* clan) { return clan != nullptr ? clan->prestige : 0; }

void GetPrestigeLevel(const daimyou* clan, int32_t* out) {
  if (out == nullptr) return;
  *out = 0;
  if (!IsValidPtr(clan)) return;
  const int32_t p = clan->prestige;
  *out = p > 999 ? 4 : p > 699 ? 3 : p > 299 ? 2 : p > 99 ? 1 : 0;
}

// ---- Lookups ----

daimyou* FindClanByNumber(int32_t number) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return nullptr;
  for (daimyou* clan : world->daimyou_table) {
    if (clan != nullptr && clan->number == number) return clan;
  }
  return nullptr;
}

daimyou* FindClanByCrest(int32_t key) {
  return FirstListedClan([key](daimyou* c) { return c != nullptr && c->crest_id == key; });
}

daimyou* FindClanByLordTitle(int32_t titleIndex) {
  return FirstListedClan([titleIndex](daimyou* c) {
    if (c == nullptr || c->lord == nullptr) return false;
    const title* held = GetTitleHeldBy(c->lord);
    if (titleIndex == -1) return !IsValidPtr(held);
    return held != nullptr && IndexOf(held) == titleIndex;
  });
}

daimyou* GetFriendlyForce(const daimyou* clan, int32_t slot) {
  if (clan == nullptr || static_cast<uint32_t>(slot) >= 5) return nullptr;
  return clan->friendly_force[slot];
}

int32_t PickFreeCorpsNumber(const daimyou* clan, int32_t allow_high) {
  if (!IsValidPtr(clan)) {
    const play_data* p = CurrentPlayData();
    clan = p != nullptr ? GetPlayerRelated(*p) : nullptr;
    if (!IsValidPtr(clan)) return 0;
  }
  bool taken[30] = {};
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps != nullptr && corps->corps_number < 30) taken[corps->corps_number] = true;
  }
  static constexpr int32_t kOrder[10] = {0, 3, 4, 7, 9, 6, 1, 8, 2, 5};
  for (int32_t n : kOrder) {
    if (!taken[n]) return n;
  }
  if (allow_high == 0) return 10;
  for (int32_t n = 10; n < 30; ++n) {
    if (!taken[n]) return n;
  }
  return 10;
}

// ---- Kind-20 records ----

namespace {

bool LordHoldsTitle1(const daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  const title* first = world != nullptr ? world->GetKind19(1) : nullptr;
  return first != nullptr && clan->lord != nullptr && first->holder == clan->lord;
}

}  // namespace

int32_t CollectEligibleKind20(vlib::ptr_list<kind20*>& out, const daimyou* clan, int32_t a, int32_t stop_at_first,
                              std::map<kind20*, int32_t>* codes) {
  out.clear();
  if (codes != nullptr) codes->clear();
  CWorldDatabase* world = GetWorldDatabase();
  if (!IsValidPtr(clan) || world == nullptr) return 0;
  if (LordHoldsTitle1(clan) || IsValidPtr(GetOverlord(clan))) return 0;
  kind20* top = GetTopKind20RecordFor(clan);
  for (kind20* record : world->kind20_table) {
    int32_t code = 0;
    if (EvalKind20Condition(record, clan, a, &code, 0, top)) {
      if (stop_at_first != 0) return 1;
      out.push_back(record);
    } else if (codes != nullptr) {
      (*codes)[record] = code;
    }
  }
  return out.empty() ? 0 : 1;
}

void ClassifyClansForKind20(vlib::ptr_list<daimyou*>& out, int32_t use_stance, std::map<daimyou*, int32_t>& classes) {
  out.clear();
  classes.clear();
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  daimyou* holderClan = nullptr;
  if (const title* first = world->GetKind19(1); IsValidPtr(first) && IsValidPtr(first->holder)) {
    holderClan = first->holder->GetClan();
  }
  const int32_t days = GetScriptParam(653);
  const int32_t today = TodayDays();
  FirstListedClan([&](daimyou* c) {
    if (!IsValidPtr(c)) return false;
    auto put = [&](int32_t cls) { classes.emplace(c, cls); };
    if (c == holderClan) return put(0), false;
    if (IsValidPtr(GetOverlord(c))) return put(1), false;
    const gaikou_relation* r = holderClan != nullptr ? GetRelation(c, holderClan, 0) : nullptr;
    const bool validRelation = r != nullptr && r->IsValid();
    if (validRelation && IsValidDate(r->state_start) && today - DateToDays(r->state_start) <= days) {
      return put(5), false;
    }
    if (use_stance != 0 && holderClan != nullptr && validRelation) {
      const int32_t stance = r->GetStance(r->GetSideOf(c));
      if (stance == 0) return put(2), false;
      if (stance == 5) return put(3), false;
    }
    if (LordHoldsTitle1(c)) return put(4), false;
    kind20* top = GetTopKind20RecordFor(c);
    for (kind20* record : world->kind20_table) {
      int32_t code = 0;
      if (EvalKind20Condition(record, c, 1, &code, 0, top)) {
        out.push_back(c);
        return false;
      }
    }
    put(4);
    return false;
  });
}
