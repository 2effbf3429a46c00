#pragma once
// The process-wide table of relation records between clans, with each
// clan's overlord, and the memo of the two clan-pair tests. Rules, AI and
// screens ask for the relation of two clans and for a clan's overlord
// thousands of times a day of play: both are array reads, nobody scans the
// 1,500 relation records.

#include <cstdint>

#include "game/base/scoped_lock.h"

class daimyou;
class gaikou_relation;

class DiplomacyMatrix {
 public:
  static constexpr int32_t kClans = 148;

  // The relation of two clans as stored (callers test its validity); null
  // when either is null, not valid or outside the table.
  gaikou_relation* GetPair(const daimyou* a, const daimyou* b) const;
  // The overlord entry of a valid clan; null otherwise.
  daimyou* GetOverlord(const daimyou* clan) const;

  // Forgets the relation of clans a and b (indexes), the one cell.
  void ClearPair(int32_t a, int32_t b);
  // Every cell and every overlord entry null.
  void Clear();

  // row = one clan's index, column = the other's; [a][b] and [b][a] hold
  // the same record.
  gaikou_relation* relation[kClans][kClans] = {};
  // The clan that clan i serves, null for none.
  daimyou* overlord[kClans] = {};
  // Taken by the creation and the deletion of relations around their
  // check and update of the cells; readers do not take it.
  LockHolder lock;
};

// The matrix, made on first use (thread-safe) and kept until the process
// ends.
DiplomacyMatrix* GetDiplomacyMatrix();

// Enters a valid relation whose two side clans are valid into both cells.
void RegisterRelation(DiplomacyMatrix* matrix, gaikou_relation* relation);
// Under the matrix lock: the valid relation the pair already has, else a
// free relation record of the world, reset, with a on side 0 and b on
// side 1, entered into both cells. Null for a missing, invalid or equal
// pair and when no record is free.
gaikou_relation* FindOrCreateRelation(daimyou* a, daimyou* b);
// The matrix built anew from the relation records (after a load): both
// cells of every valid relation, and the overlords its state 2 or 4 names.
void RebuildDiplomacyMatrix();
// Under the matrix lock: forgets the relation stored for clans a and b
// (indexes): the overlord entry its vassalage state names, every matrix
// cell that holds it (so that the record, once reused, never answers for
// this pair), its place in the world's relation list and its contents.
void DeleteRelation(int32_t a, int32_t b);
// The clan of lowest index at war with the clan; null for none.
daimyou* FirstClanAtWarWith(const daimyou* clan);

// The memo of two clan-pair tests, per asking clan: 148 rows of four
// 160-bit sets (friendly answers, friendly known, at-war answers, at-war
// known). A pair asked since the last reset answers from its row; an
// answer bit counts only while its known bit is set; (a, b) and (b, a) are
// separate entries. Cleared every game hour and whenever the relations may
// have changed. Game thread only.
class ClanWarCache {
 public:
  static constexpr int32_t kWords = 5;

  struct Row {
    uint32_t friendly[kWords];
    uint32_t friendly_known[kWords];
    uint32_t at_war[kWords];
    uint32_t at_war_known[kWords];
  };
  static_assert(sizeof(Row) == 80);

  // Every row zeroed: nothing known.
  static void Reset();
  // How many pair tests were evaluated (not answered from the memo) since
  // the process started; for tests and benchmarks.
  static uint64_t Evaluations();
};

// AreAtWar / AreFriendlyClans of the pair, each pair evaluated once
// between resets of the memo; 0 for a missing or invalid clan (nothing is
// kept then).
// The clan-pair relation cache under the name the clock knows it by.
using ClanPairRelationCache = ClanWarCache;
// Hour handler 0: the whole cache forgotten, every hour.
void ResetClanPairCache();
bool AreAtWarCached(const daimyou* a, const daimyou* b);
bool AreFriendlyClansCached(const daimyou* a, const daimyou* b);
