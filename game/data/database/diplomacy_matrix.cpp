#include "game/data/database/diplomacy_matrix.h"

#include <cstring>

#include "game/data/database/record_index.h"
#include "game/data/database/world_database.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"

namespace {

// The table index of a valid clan; -1 for a missing or invalid clan.
int32_t ClanIndex(const daimyou* clan) {
  if (clan == nullptr || !clan->IsValid()) return -1;
  const int32_t i = clan->GetIndex();
  return static_cast<uint32_t>(i) < static_cast<uint32_t>(DiplomacyMatrix::kClans) ? i : -1;
}

ClanWarCache::Row g_pairRows[DiplomacyMatrix::kClans];
uint64_t g_evaluations = 0;

// One memoised test: row of a, bit of b in the answer and known sets.
template <uint32_t (ClanWarCache::Row::*Answer)[ClanWarCache::kWords],
          uint32_t (ClanWarCache::Row::*Known)[ClanWarCache::kWords]>
bool Memoised(const daimyou* a, const daimyou* b, bool (*test)(const daimyou*, const daimyou*)) {
  const int32_t ia = ClanIndex(a);
  const int32_t ib = ClanIndex(b);
  if (ia < 0 || ib < 0) return false;
  ClanWarCache::Row& row = g_pairRows[ia];
  const uint32_t word = static_cast<uint32_t>(ib) / 32;
  const uint32_t bit = 1u << (static_cast<uint32_t>(ib) % 32);
  if (((row.*Known)[word] & bit) != 0) return ((row.*Answer)[word] & bit) != 0;
  ++g_evaluations;
  (row.*Known)[word] |= bit;
  const bool answer = test(a, b);
  if (answer) {
    (row.*Answer)[word] |= bit;
  } else {
    (row.*Answer)[word] &= ~bit;
  }
  return answer;
}

}  // namespace

// ---- The matrix ----

gaikou_relation* DiplomacyMatrix::GetPair(const daimyou* a, const daimyou* b) const {
  const int32_t ia = ClanIndex(a);
  const int32_t ib = ClanIndex(b);
  if (ia < 0 || ib < 0) return nullptr;
  return relation[ia][ib];
}

daimyou* DiplomacyMatrix::GetOverlord(const daimyou* clan) const {
  const int32_t i = ClanIndex(clan);
  return i < 0 ? nullptr : overlord[i];
}

void DiplomacyMatrix::ClearPair(int32_t a, int32_t b) {
  if (static_cast<uint32_t>(a) >= static_cast<uint32_t>(kClans) ||
      static_cast<uint32_t>(b) >= static_cast<uint32_t>(kClans)) {
    return;
  }
  relation[a][b] = nullptr;
}

void DiplomacyMatrix::Clear() {
  std::memset(relation, 0, sizeof(relation));
  std::memset(overlord, 0, sizeof(overlord));
}

DiplomacyMatrix* GetDiplomacyMatrix() {
  static DiplomacyMatrix* matrix = [] {
    // Lives until the process ends; its lock is released with it.
    static DiplomacyMatrix instance;
    instance.lock.EnsureSection();
    return &instance;
  }();
  return matrix;
}

void RegisterRelation(DiplomacyMatrix* matrix, gaikou_relation* r) {
  if (matrix == nullptr || r == nullptr || !r->IsValid()) return;
  const int32_t a = ClanIndex(r->sides[0].clan);
  const int32_t b = ClanIndex(r->sides[1].clan);
  if (a < 0 || b < 0) return;
  matrix->relation[a][b] = r;
  matrix->relation[b][a] = r;
}

gaikou_relation* FindOrCreateRelation(daimyou* a, daimyou* b) {
  if (ClanIndex(a) < 0 || ClanIndex(b) < 0 || a == b) return nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->GetDaimyou(a->GetIndex()) != a || world->GetDaimyou(b->GetIndex()) != b) {
    return nullptr;
  }
  DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  ScopedLock guard(matrix->lock);
  gaikou_relation* existing = matrix->GetPair(a, b);
  if (existing != nullptr && existing->IsValid()) return existing;
  gaikou_relation* r = world->AllocateRelation();
  if (r == nullptr) return nullptr;
  r->Reset();
  r->sides[0].clan = a;
  r->sides[1].clan = b;
  RegisterRelation(matrix, r);
  return r;
}

void RebuildDiplomacyMatrix() {
  DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  matrix->Clear();
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (gaikou_relation* r : world->relation_table) {
    if (r == nullptr || !r->IsValid()) continue;
    RegisterRelation(matrix, r);
    if (r->state == 2) {
      const int32_t vassal = ClanIndex(r->sides[1].clan);
      if (vassal >= 0) matrix->overlord[vassal] = r->sides[0].clan;
    } else if (r->state == 4) {
      const int32_t vassal = ClanIndex(r->sides[0].clan);
      if (vassal >= 0) matrix->overlord[vassal] = r->sides[1].clan;
    }
  }
}

void DeleteRelation(int32_t a, int32_t b) {
  constexpr uint32_t n = DiplomacyMatrix::kClans;
  if (static_cast<uint32_t>(a) >= n || static_cast<uint32_t>(b) >= n) return;
  DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  ScopedLock guard(matrix->lock);
  gaikou_relation* r = matrix->relation[a][b];
  if (r == nullptr) return;
  if (r->IsValid()) {
    const int32_t vassal = ClanIndex(r->sides[r->state == 2 ? 1 : 0].clan);
    if ((r->state == 2 || r->state == 4) && vassal >= 0) matrix->overlord[vassal] = nullptr;
  }
  // The cells of the asked pair and those of the record's own sides, each
  // only while it still names this record.
  const int32_t cells[][2] = {{a, b}, {b, a}, {IndexOf(r->sides[0].clan), IndexOf(r->sides[1].clan)},
                              {IndexOf(r->sides[1].clan), IndexOf(r->sides[0].clan)}};
  for (const auto& cell : cells) {
    if (static_cast<uint32_t>(cell[0]) < n && static_cast<uint32_t>(cell[1]) < n &&
        matrix->relation[cell[0]][cell[1]] == r) {
      matrix->relation[cell[0]][cell[1]] = nullptr;
    }
  }
  if (CWorldDatabase* world = GetWorldDatabase()) world->RemoveRelation(r);
  r->Reset();
}

daimyou* FirstClanAtWarWith(const daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return nullptr;
  for (daimyou* other : world->daimyou_table) {
    if (IsValidPtr(other) && AreAtWar(clan, other)) return other;
  }
  return nullptr;
}

// ---- The pair memo ----

void ClanWarCache::Reset() { std::memset(g_pairRows, 0, sizeof(g_pairRows)); }
void ResetClanPairCache() { ClanPairRelationCache::Reset(); }

uint64_t ClanWarCache::Evaluations() { return g_evaluations; }

bool AreAtWarCached(const daimyou* a, const daimyou* b) {
  return Memoised<&ClanWarCache::Row::at_war, &ClanWarCache::Row::at_war_known>(a, b, AreAtWar);
}

bool AreFriendlyClansCached(const daimyou* a, const daimyou* b) {
  return Memoised<&ClanWarCache::Row::friendly, &ClanWarCache::Row::friendly_known>(a, b, AreFriendlyClans);
}
