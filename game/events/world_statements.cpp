// The flow statements that change the world: new clans, joint operations,
// absorbed and merged clans, stores, home castles, relations between
// clans, officers joining, leaving and moving, castles changing owner,
// castle troops and durability, tribes and record grants. Each resolves
// its operands and tests its preconditions; an unresolved object or a
// failed precondition gives result 0 and no change. The rules themselves
// are the world's (world_rules.h, strategy_rules.h).

#include <algorithm>
#include <thread>
#include <vector>

#include "game/base/log_file.h"
#include "game/base/task_thread.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_pacts.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"
#include "game/events/event_host.h"
#include "game/events/event_manager.h"
#include "game/events/flow_operands.h"
#include "game/events/flow_statements.h"
#include "game/events/officer_join.h"
#include "game/events/talk_player.h"
#include "game/rules/record_accessors.h"
#include "game/rules/strategy_rules.h"

namespace {

play_data* PlayData() {
  CWorldDatabase* w = GetWorldDatabase();
  return w != nullptr ? w->play_data : nullptr;
}

template <class T>
T* Valid(T* object) {
  return IsValidPtr(object) ? object : nullptr;
}

bushou* Officer(int32_t code) { return Valid(ResolveBushouOperand(code)); }
daimyou* Clan(int32_t code) { return Valid(ResolveDaimyouOperand(code)); }
castle* Castle(int32_t code) {
  castle* c = ResolveCastleOperand(code);
  return IsValidCastle(c) ? c : nullptr;
}
tribe* Tribe(int32_t code) { return Valid(ResolveTribeOperand(code)); }

gundan* FirstCorps(const daimyou* clan) { return clan != nullptr ? Valid(clan->GetFirstCorps()) : nullptr; }

// The live unit an officer stands in, when his location names one.
unit* CommandedUnit(const bushou* officer) {
  if (officer == nullptr || officer->location.kind != 3) return nullptr;
  auto* u = static_cast<unit*>(officer->location.GetPointer());
  return IsValidUnit(u) ? u : nullptr;
}

bool IsPlayersClan(const daimyou* clan) {
  return clan != nullptr && IsValidPtr(clan->lord) && clan->lord == GetPlayerBushou();
}

// The clan's castles through its corps' castle lists.
std::vector<castle*> ClanCastles(daimyou* clan) {
  std::vector<castle*> out;
  if (clan == nullptr) return out;
  for (const auto& ref : clan->corps_list) {
    if (!ref.IsAlive()) continue;
    for (auto* n = ref.object->castle_list.begin(); n != nullptr; n = n->next) {
      castle* c = vlib::ptr_list<castle*>::value(n);
      if (IsValidCastle(c)) out.push_back(c);
    }
  }
  return out;
}

// ---- 501: a new clan, founded on its own thread ----

bushou* g_founder = nullptr;
castle* g_foundingHome = nullptr;
int32_t g_foundingNumber = -1;

void FoundingJob() { FoundNewClan(g_founder, g_foundingHome, g_foundingNumber, 1); }

}  // namespace

bool RunNewClanJob(bushou* officer, castle* home, int32_t clanNumber) {
  play_data* p = PlayData();
  if (p != nullptr) p->BeginClanFounding();
  g_founder = officer;
  g_foundingHome = home;
  g_foundingNumber = clanNumber;
  TaskThread job;
  job.Start(&FoundingJob, "MakeShiseiryoku", 0, 3, 131072, false);
  bool ran = false;
  if (job.HasThread()) {
    job.Kick();
    // The progress window: frames go on while the game thread waits.
    while (!job.IsIdle()) {
      EventHost().ModalFrame();
      std::this_thread::yield();
    }
    job.Stop();
    ran = true;
  } else {
    // Without a thread the job would never end: no clan is founded.
    WriteLog(nullptr, "events: the new-clan job could not start\n");
  }
  if (p != nullptr) p->EndClanFounding();
  g_founder = nullptr;
  g_foundingHome = nullptr;
  return ran;
}

namespace {

int32_t NewClan(castle* home, bushou* officer, int32_t number) {
  if (home == nullptr || officer == nullptr || !IsCorpsLeader(officer) || PrepareIndependence(officer) == 0) return 0;
  if (!RunNewClanJob(officer, home, number)) return 0;
  EventHost().RefreshMainPanel();
  RefreshTalkOptions();
  return 1;
}

// ---- Joint operations ----

// The castle's owner exists, the castle is not its home, the officer is of
// that clan and both hold the role in operation n.
bool OperationPair(int32_t n, int32_t role, const bushou* officer, const castle* c) {
  if (officer == nullptr || c == nullptr || role == 0) return false;
  daimyou* owner = c->GetOwnerClan();
  if (!IsValidPtr(owner) || owner->home_castle == c || officer->GetClan() != owner) return false;
  return GetOperationRole(c, n) == role && GetOperationRole(officer, n) == role;
}

int32_t JointOperation(const FlowStatement* s, int32_t pairs) {
  const int32_t n = s->Word(1);
  int32_t officers[5] = {-1, -1, -1, -1, -1};
  int32_t castles[5] = {-1, -1, -1, -1, -1};
  for (int32_t i = 0; i < pairs; ++i) {
    bushou* officer = Officer(s->Word(2 + 2 * i));
    castle* c = Castle(s->Word(3 + 2 * i));
    if (!OperationPair(n, i + 1, officer, c)) return 0;
    officers[i + 1] = officer->GetIndex();
    castles[i + 1] = c->GetIndex();
  }
  StartJointOperationGroup(n, pairs, officers, castles);
  return 0;
}

// ---- Clans ----

void RefreshHomeArea(castle* home) {
  for (auto* n = home->controlled_provinces.begin(); n != nullptr; n = n->next) {
    province* d = vlib::ptr_list<province*>::value(n);
    if (d != nullptr && d->castle_here == nullptr) RefreshProvince(d);
  }
}

int32_t Absorb(EventManager* m, daimyou* a, daimyou* b, int32_t keep) {
  if (a == nullptr || b == nullptr) return 0;
  vlib::ptr_list<bushou*> joined;
  if (IsValidPtr(b->lord) && b->lord == GetPlayerBushou()) {
    for (castle* c : ClanCastles(a)) {
      for (auto* n = c->staff[0].begin(); n != nullptr; n = n->next) {
        bushou* o = vlib::ptr_list<bushou*>::value(n);
        if (IsValidPtr(o) && !IsClanLord(o) && !IsCastleLord(o)) joined.push_back(o);
      }
    }
  }
  a->Refresh();
  b->Refresh();
  daimyou::Annex(b, a, keep == 0 ? 1 : 0, 0);
  if (m != nullptr) {
    for (auto* n = joined.begin(); n != nullptr; n = n->next) m->AddNewRetainer(vlib::ptr_list<bushou*>::value(n));
  }
  return 1;
}

// Clan A merged into clan B (statement 520).
int32_t MergeClan(daimyou* a, daimyou* b, int32_t value) {
  if (a == nullptr || b == nullptr) return 0;
  gundan* firstA = FirstCorps(a);
  gundan* firstB = FirstCorps(b);
  if (firstA == nullptr || firstB == nullptr || (!IsValidPtr(a->lord) && !IsValidPtr(b->lord))) return 1;
  for (const auto& ref : std::list<WeakRef<gundan>>(a->corps_list)) {
    if (ref.IsAlive() && ref.object != firstA) MergeCorps(ref.object, firstA, 0);
  }
  for (auto* n = b->hime_list.begin(); n != nullptr;) {
    bushou* o = vlib::ptr_list<bushou*>::value(n);
    n = n->next;
    if (IsValidPtr(o) && o->status == 6) RemoveOfficer(o);
  }
  if (a->lord_list.size() > 1) {
    // The entry ordered first leaves the owner's list.
    a->lord_list.remove(vlib::ptr_list<bushou*>::value(a->lord_list.begin()));
  }
  TransferCourtTitle(nullptr, nullptr, a->lord, 1, 0);
  const std::vector<castle*> castles = ClanCastles(a);
  vlib::ptr_list<bushou*> stationed;
  for (castle* c : castles) {
    for (int32_t slot = 0; slot < castle::kSlots; ++slot) {
      if (c->slot_state[slot] == 2) ClearFacilitySlots(c, 1u << slot, 0);
    }
    for (auto* n = c->staff[0].begin(); n != nullptr; n = n->next) stationed.push_back(vlib::ptr_list<bushou*>::value(n));
  }
  vlib::ptr_list<daimyou*> tied;
  ApplyOfficerRelations(a, stationed, tied);
  TransferStore(firstA, firstB, 3);
  for (castle* c : castles) ChangeCastleOwner(c, firstB, value);
  return 1;
}

int32_t MoveHome(daimyou* clan, castle* c) {
  castle* home = clan != nullptr ? clan->home_castle : nullptr;
  if (clan == nullptr || c == nullptr || c->GetOwnerClan() != clan || !IsValidCastle(home) || home == c) return 0;
  gundan* first = FirstCorps(clan);
  gundan* corps = c->corps.IsAlive() ? c->corps.object : nullptr;
  if (corps != nullptr && corps != first) {
    if (corps->leader != nullptr && corps->leader == c->lord) {
      MergeCorps(corps, nullptr, 0);
    } else if (first != nullptr) {
      ChangeCastleOwner(c, first, 0);
    }
  }
  if (unit* u = CommandedUnit(clan->lord)) ResetUnitOrder(u);
  MoveHomeCastle(home, c);
  RefreshHomeArea(home);
  LinkHomeCastle(home, c, 1);
  EventHost().RefreshMainPanel();
  return 1;
}

int32_t Store(const FlowStatement* s) {
  gundan* c = FirstCorps(Clan(s->Word(1)));
  if (c == nullptr) return 0;
  const int32_t amount = s->Word(3);
  switch (s->Word(2)) {
    case 0:
      if (amount >= 1) AddToStore(c, amount, 3);
      if (amount < 0) TakeFromStore(c, -amount, 8);
      return amount != 0 ? 1 : 0;
    case 1: {
      bushou* leader = Valid(c->leader);
      castle* base = leader != nullptr ? leader->GetCastle() : nullptr;
      if (base == nullptr) return 0;
      if (amount >= 1) AddToStore(base, amount, 11);
      if (amount < 0) TakeFromStore(base, -amount, 13);
      return amount != 0 ? 1 : 0;
    }
    case 3: {
      const int64_t v = static_cast<int64_t>(c->muskets) + amount;
      c->muskets = static_cast<int32_t>(v < 0 ? 0 : (v > gundan::kMusketCap ? gundan::kMusketCap : v));
      return 0;
    }
    default:
      return 0;
  }
}

// ---- Relations ----

bool Allied(daimyou* a, daimyou* b) { return AreAllied(a, b); }
bool AreMarried(daimyou* a, daimyou* b) { return AreMarriageAllied(a, b); }
// Either is subordinate to the other (relation state 2 or 4).
bool Subordinate(daimyou* a, daimyou* b) { return HaveState2Relation(a, b) || HaveState4Relation(a, b); }

// Days from today to the alliance's end: -1 without an end date.
int32_t AllianceDaysLeft(daimyou* a, daimyou* b) {
  const gaikou_relation* r = GetRelation(a, b, 0);
  return r != nullptr ? r->GetDaysLeft() : -1;
}

int32_t Alliance(const FlowStatement* s) {
  daimyou* a = Clan(s->Word(1));
  daimyou* b = Clan(s->Word(2));
  if (a == nullptr || b == nullptr || AreMarried(a, b) || Subordinate(a, b)) return 0;
  const int32_t d = s->Word(3);
  if (Allied(a, b)) {
    const int32_t r = AllianceDaysLeft(a, b);
    if (r == -1) return 0;
    if (d != -1 && r >= d) return 0;
  }
  if (s->Word(4) != 0 || WouldAcceptAlliance(a, b)) {
    MakeAlliance(a, b, d, nullptr, nullptr);
    return 1;
  }
  return 0;
}

// A woman leading a corps brings it to her clan's first corps before she
// marries; a clan lord cannot.
bool FreeToMarry(bushou* o, daimyou* clan) {
  if (o == nullptr || !o->IsFemale() || !IsCorpsLeader(o)) return true;
  if (IsClanLord(o)) return false;
  gundan* own = o->corps.IsAlive() ? o->corps.object : nullptr;
  gundan* first = FirstCorps(clan);
  if (own != nullptr && first != nullptr && own != first) MergeCorps(first, own, 0);
  return true;
}

int32_t Marriage(const FlowStatement* s) {
  daimyou* a = Clan(s->Word(1));
  daimyou* b = Clan(s->Word(2));
  bushou* p = Officer(s->Word(3));
  bushou* q = Officer(s->Word(4));
  if (a == nullptr || b == nullptr || p == nullptr || q == nullptr || !CanMarry(p, q)) return 0;
  if (s->Word(5) == 0 && !WouldAcceptMarriage(a, b)) return 0;
  if (!FreeToMarry(p, a) || !FreeToMarry(q, b)) return 0;
  if (!IsValidPtr(GetRelation(a, b, 0))) SetRelationState(a, b, 0, 0, 1, 0, 1);
  MakeAlliance(a, b, -1, p, q);
  return 1;
}

// ---- Officers ----

int32_t TakeOutOfPlay(EventManager* m, bushou* o, int32_t cause) {
  if (o == nullptr || o->status == 13) return 0;
  o->flags = (o->flags & ~(uint64_t{3} << 24)) | (static_cast<uint64_t>(cause & 3) << 24);
  RemoveOfficer(o);
  if (m != nullptr) {
    m->subjectObjects.remove(o);
    m->DropNewRetainer(o);
  }
  return 1;
}

// The clan of an officer of status 6 without clan: that of the first of
// his linked officers that exists.
daimyou* ClanOrLinkedClan(const bushou* o) {
  daimyou* clan = o->GetClan();
  if (clan != nullptr || o->status != 6) return clan;
  for (const bushou* linked : {o->spouse, o->adoptive_father, o->father}) {
    if (linked != nullptr) return linked->GetClan();
  }
  return nullptr;
}

int32_t SendToClan(const FlowStatement* s) {
  bushou* o = Officer(s->Word(1));
  daimyou* clan = Clan(s->Word(2));
  gundan* corps = FirstCorps(clan);
  bushou* owner = corps != nullptr ? Valid(corps->leader) : nullptr;
  castle* base = owner != nullptr ? owner->GetCastle() : nullptr;
  if (o == nullptr || corps == nullptr || base == nullptr || o->status == 7) return 0;
  if (o->status == 1) {
    SendOfficer(o, 7, base);
    FinishOfficerMove(o, 1);
  } else if (o->status == 3) {
    SendOfficer(o, 7, base);
    MoveToCorps(o, corps, base, 0);
  } else {
    return 0;
  }
  if (IsPlayersClan(o->GetClan())) EventHost().AnnounceJoinedOfficer(o);
  return 1;
}

int32_t BringIn(EventManager* m, const FlowStatement* s) {
  bushou* o = ResolveBushouOperand(s->Word(1));
  if (o == nullptr) return 0;
  const int32_t value = s->Word(3);
  switch (s->Opcode()) {
    case 781: {
      daimyou* clan = Clan(s->Word(2));
      castle* home = clan != nullptr ? GetLeaderCastle(clan) : nullptr;
      if (o->status != 13 || home == nullptr) return 0;
      BringOfficerIntoPlay(o, home, value, 0);
      RefreshTalkOptions();
      if (m != nullptr && IsPlayersClan(o->GetClan())) m->AddNewRetainer(o);
      return 1;
    }
    case 790: {
      castle* c = Castle(s->Word(2));
      if (c == nullptr) return 0;
      BringOfficerIntoPlay(o, c, value, 1);
      RefreshTalkOptions();
      return 1;
    }
    default: {  // 791
      daimyou* clan = Clan(s->Word(2));
      castle* home = clan != nullptr ? GetLeaderCastle(clan) : nullptr;
      if (home == nullptr) return 0;
      BringOfficerIntoPlay(o, home, value, 1);
      RefreshTalkOptions();
      return 1;
    }
  }
}

// Statements 800 and 803: into the castle's corps at the castle.
int32_t MoveIntoCastleCorps(bushou* o, castle* c) {
  gundan* own = o->corps.IsAlive() ? o->corps.object : nullptr;
  gundan* theirs = c->corps.IsAlive() ? c->corps.object : nullptr;
  if (own != nullptr && IsCorpsLeader(o) && theirs != nullptr && theirs != own) MergeCorps(theirs, own, 0);
  MoveToCorps(o, theirs, c, 1);
  return 1;
}

int32_t Relatives(EventManager*, const FlowStatement* s) {
  bushou* o = Officer(s->Word(1));
  daimyou* clan = o != nullptr ? o->GetClan() : nullptr;
  if (clan == nullptr) return 0;
  vlib::ptr_list<bushou*> officers;
  officers.push_back(o);
  vlib::ptr_list<daimyou*> tied;
  ApplyOfficerRelations(clan, officers, tied);
  return 1;
}

int32_t Divorce(const FlowStatement* s) {
  bushou* o = Officer(s->Word(1));
  if (o == nullptr) return 0;
  if (s->Word(2) == 1) {
    DissolveSecondLink(o);
    return 1;
  }
  if (!IsValidPtr(o->spouse)) return 0;
  daimyou* clan = o->GetClan();
  CWorldDatabase* w = GetWorldDatabase();
  if (clan != nullptr && w != nullptr) {
    for (daimyou* other : w->daimyou_table) {
      // Only the alliances he himself sealed end with his marriage.
      if (other == nullptr || other == clan || !AreMarriageAllied(clan, other)) continue;
      gaikou_relation* r = GetRelation(clan, other, 0);
      if (r == nullptr || r->GetMarriageOfficer(r->GetSideOf(clan)) != o) continue;
      EndMarriageBond(r->sides[0].clan, r->sides[1].clan);
    }
  }
  DissolveMarriage(o, 0);
  return 1;
}

// ---- Castles ----

int32_t TakeCastle(const FlowStatement* s) {
  const bool fromA = s->Opcode() == 1101;
  castle* c = Castle(s->Word(1));
  daimyou* from = fromA ? Clan(s->Word(2)) : nullptr;
  daimyou* to = Clan(s->Word(fromA ? 3 : 2));
  const bool second = s->Word(fromA ? 4 : 3) != 0;
  gundan* first = FirstCorps(to);
  if (c == nullptr || to == nullptr || first == nullptr || c->GetOwnerClan() == to) return 0;
  if (fromA && c->GetOwnerClan() != from) return 0;
  c = ResetCastleGroup(c);
  if (!IsValidCastle(c)) return 0;
  // The castle keeps one list of units: with or without the second-list
  // operand, its units of the castle's owner go home.
  (void)second;
  daimyou* owner = c->GetOwnerClan();
  std::vector<unit*> moving;
  for (const auto& ref : c->unit_list) {
    if (ref.IsAlive() && GetOwnerClan(ref.object) == owner) moving.push_back(ref.object);
  }
  CWorldDatabase* w = GetWorldDatabase();
  for (unit* u : moving) {
    castle* base = u->GetLocationCastle();
    if (w != nullptr && base != nullptr) MoveUnitToProvince(u, w->GetProvince(base->province_index));
  }
  ChangeCastleOwner(c, first, 0);
  return 1;
}

int32_t AddSoldiers(const FlowStatement* s) {
  castle* c = Castle(s->Word(1));
  if (c == nullptr) return 0;
  const int64_t v = static_cast<int64_t>(c->soldiers) + s->Word(2);
  c->SetSoldiers(static_cast<uint32_t>(std::clamp<int64_t>(v, 0, castle::kMaxSoldiers)));
  return 1;
}

int32_t SetTroopShare(const FlowStatement* s, bool durability) {
  castle* c = Castle(s->Word(1));
  if (c == nullptr) return 0;
  const int64_t base = durability ? c->CalcMaxDurability() : TotalTroopsOfBase(c);
  const int32_t target = static_cast<int32_t>(base * s->Word(2) / 100);
  const int32_t current = durability ? c->durability : static_cast<int32_t>(c->soldiers);
  const bool raise = s->Word(3) != 0;
  if ((raise && target >= current) || (!raise && target <= current)) {
    if (durability) {
      c->SetDurability(target);
    } else {
      c->SetSoldiers(static_cast<uint32_t>(std::clamp<int32_t>(target, 0, castle::kMaxSoldiers)));
    }
  }
  return 0;
}

}  // namespace

bool RunWorldStatement(EventManager* m, const FlowStatement* s, int32_t* result) {
  const int32_t w1 = s->Operand(1);
  const int32_t w2 = s->Operand(2);
  const int32_t w3 = s->Operand(3);
  switch (s->Opcode()) {
    // ---- Clans and territory ----
    case 501:
      *result = NewClan(Castle(w1), Officer(w2), w3);
      return true;
    case 502: {
      bushou* officer = Officer(w3);
      castle* c = Castle(s->Word(4));
      if (OperationPair(w1, w2, officer, c)) StartJointOperation(w1, w2, officer->GetIndex(), c->GetIndex());
      *result = 0;
      return true;
    }
    case 503: {
      bushou* officer = Officer(w2);
      castle* c = Castle(w3);
      if (OperationPair(w1, 1, officer, c)) {
        const int32_t officers[2] = {-1, officer->GetIndex()};
        const int32_t castles[2] = {-1, c->GetIndex()};
        StartJointOperationGroup(w1, 1, officers, castles);
      }
      *result = 0;
      return true;
    }
    case 504:
      *result = JointOperation(s, 2);
      return true;
    case 505:
      *result = JointOperation(s, 3);
      return true;
    case 507: {
      daimyou* clan = Clan(w2);
      castle* c = Castle(w3);
      castle* home = clan != nullptr ? clan->home_castle : nullptr;
      if (c != nullptr && c->GetOwnerClan() == clan && IsValidCastle(home) && GetOperationRole(home, w1) != 0) {
        RefreshHomeArea(home);
        LinkHomeCastle(home, c, 1);
      }
      *result = 0;
      return true;
    }
    case 510:
      *result = Absorb(m, Clan(w1), Clan(w2), w3);
      return true;
    case 520:
      *result = MergeClan(Clan(w1), Clan(w2), w3);
      return true;
    case 530:
      *result = Store(s);
      return true;
    case 540:
      *result = MoveHome(Clan(w1), Castle(w2));
      return true;
    case 570: case 571: {
      daimyou* clan = Clan(w1);
      if (clan != nullptr) SetClanSettableValue(clan, s->Opcode() == 570 ? 0 : 1, w2);
      *result = 0;
      return true;
    }
    case 660: {
      daimyou* clan = Clan(w1);
      if (clan != nullptr) {
        for (auto* n = clan->army_entries.begin(); n != nullptr; n = n->next) {
          auto* u = static_cast<unit*>(const_cast<void*>(n->value));
          if (IsValidUnit(u)) SetUnitState(u, 5);
        }
      }
      *result = 0;
      return true;
    }

    // ---- Relations between clans ----
    case 600: {
      daimyou* a = Clan(w1);
      daimyou* b = Clan(w2);
      gaikou_relation* r = a != nullptr && b != nullptr ? GetRelation(a, b, 1) : nullptr;
      const int32_t side = r != nullptr ? r->GetSideOf(a) : 2;
      if (side == 0 || side == 1) r->sides[side].trust = 100;
      *result = 0;
      return true;
    }
    case 611:
      *result = Alliance(s);
      return true;
    case 612:
      *result = Marriage(s);
      return true;
    case 613: {
      daimyou* a = Clan(w1);
      daimyou* b = Clan(w2);
      *result = 0;
      if (a != nullptr && b != nullptr && !Allied(a, b) && !AreMarried(a, b) && !Subordinate(a, b)) {
        MakeCeasefire(a, b, w3, 1);
        *result = 1;
      }
      return true;
    }
    case 614: {
      daimyou* a = Clan(w1);
      daimyou* b = Clan(w2);
      *result = 0;
      if (a != nullptr && b != nullptr && (Allied(a, b) || AreMarried(a, b) || Subordinate(a, b))) {
        if (w3 == 0) BreakLink(a, b);
        SetRelationState(a, b, 0, 0, s->Word(4), 0, s->Word(5));
        *result = 1;
      }
      return true;
    }
    case 615: {
      daimyou* a = Clan(w1);
      daimyou* b = Clan(w2);
      *result = 0;
      if (a != nullptr && b != nullptr && (w3 != 0 || WouldAcceptSubordination(a, b, 1))) {
        MakeSubordinate(a, b, 0);
        *result = 1;
      }
      return true;
    }
    case 620: {
      daimyou* a = Clan(w1);
      daimyou* b = Clan(w2);
      CWorldDatabase* w = GetWorldDatabase();
      const play_data* p = PlayData();
      *result = 0;
      if (a != nullptr && b != nullptr && a != b && w != nullptr && w->GetKind18(w3) != nullptr && p != nullptr) {
        const int32_t n = s->Word(4);
        SendRecordItem(a->lord, b->lord, w3, p->current_date, n < 1 ? -1 : n);
        *result = 1;
      }
      return true;
    }
    case 640: {
      bushou* o = Officer(w1);
      CWorldDatabase* w = GetWorldDatabase();
      title* post = w != nullptr ? w->GetKind19(w2) : nullptr;
      *result = 0;
      if (o == nullptr || post == nullptr) return true;
      if (w3 == 0 && post->holder != o) {
        TransferCourtTitle(post, nullptr, o, 0, 0);
        if (daimyou* clan = o->GetClan()) {
          std::u16string line = u"\x1b" u"CN";
          line += post->GetName();
          line += u"\x1b" u"CZ";
          AddClanLogLine(clan, 2, 7, line.c_str());
        }
        if (w2 >= 0 && w2 <= 2 && IsPlayersClan(o->GetClan()) && m != nullptr) m->progressFlags |= 1u << 3;
        *result = 1;
      } else if (w3 == 1 && post->holder == o) {
        TransferCourtTitle(post, nullptr, nullptr, 0, 0);
        *result = 1;
      }
      return true;
    }
    case 641: {
      daimyou* clan = Clan(w1);
      CWorldDatabase* w = GetWorldDatabase();
      kind20* record = w != nullptr ? w->GetKind20(w2) : nullptr;
      *result = 0;
      if (clan == nullptr) return true;
      if (w3 == 0 && record != nullptr) {
        GrantClanRecord(clan, record);
        *result = 1;
      } else if (w3 == 1) {
        RevokeClanRecord(clan);
        *result = 1;
      }
      return true;
    }

    // ---- Officers ----
    case 700: {
      bushou* o = Officer(w1);
      daimyou* clan = Clan(w2);
      *result = o != nullptr && clan != nullptr && o->status != 0 && o->status != 1 && !IsClanLord(o)
                    ? JoinClan(o, clan)
                    : 0;
      return true;
    }
    case 701: {
      bushou* o = Officer(w1);
      daimyou* a = Clan(w2);
      daimyou* b = Clan(w3);
      *result = 0;
      if (o != nullptr && b != nullptr && o->status != 0 && o->status != 1 && !IsClanLord(o) &&
          ((a != nullptr && o->GetClan() == a) || o->status == 6)) {
        *result = JoinClan(o, b);
      }
      return true;
    }
    case 720:
      *result = TakeOutOfPlay(m, Officer(w1), w3);
      return true;
    case 721: {
      bushou* o = Officer(w1);
      daimyou* clan = Clan(w3);
      *result = o != nullptr && clan != nullptr && ClanOrLinkedClan(o) == clan ? TakeOutOfPlay(m, o, s->Word(4)) : 0;
      return true;
    }
    case 730: {
      bushou* o = Officer(w1);
      if (o != nullptr) RemoveOfficer(o);
      *result = o != nullptr ? 1 : 0;
      return true;
    }
    case 731: {
      bushou* o = Officer(w1);
      daimyou* clan = Clan(w2);
      *result = 0;
      if (o != nullptr && clan != nullptr && o->GetClan() == clan) {
        RemoveOfficer(o);
        *result = 1;
      }
      return true;
    }
    case 740:
      *result = SendToClan(s);
      return true;
    case 760: {
      bushou* a = Officer(w1);
      bushou* b = Officer(w2);
      *result = 0;
      if (a != nullptr && b != nullptr && IsClanLord(a) && (b->status == 7 || b->status == 1) &&
          a->GetClan() == b->GetClan()) {
        if (unit* u = CommandedUnit(b)) ResetUnitOrder(u);
        BindRetainer(a, b, 1, 1);
        AddLogDataPlain(113, b, nullptr);
        *result = 1;
      }
      return true;
    }
    case 770:
      *result = Relatives(m, s);
      return true;
    case 781: case 790: case 791:
      *result = BringIn(m, s);
      return true;
    case 800: {
      bushou* o = Officer(w1);
      castle* c = Castle(w2);
      *result = 0;
      if (o == nullptr || c == nullptr) return true;
      if (o->status == 3) {
        SendOfficer(o, 3, c);
      } else if (c->GetOwnerClan() == o->GetClan()) {
        *result = MoveIntoCastleCorps(o, c);
      }
      return true;
    }
    case 802: {
      bushou* o = Officer(w1);
      castle* c = Castle(w2);
      *result = 0;
      if (o == nullptr || c == nullptr) return true;
      daimyou* clan = o->GetClan();
      gundan* theirs = c->corps.IsAlive() ? c->corps.object : nullptr;
      gundan* own = o->corps.IsAlive() ? o->corps.object : nullptr;
      if (IsClanLord(o) && theirs != nullptr && theirs != FirstCorps(clan) && own != nullptr) {
        MergeCorps(theirs, own, 0);
      }
      MoveOfficerTo(o, c);
      *result = 1;
      return true;
    }
    case 803: {
      bushou* o = Officer(w1);
      daimyou* clan = Clan(w2);
      castle* c = Castle(w3);
      *result = o != nullptr && clan != nullptr && c != nullptr && o->GetClan() == clan && c->GetOwnerClan() == clan
                    ? MoveIntoCastleCorps(o, c)
                    : 0;
      return true;
    }
    case 810: {
      bushou* o = Officer(w1);
      CWorldDatabase* w = GetWorldDatabase();
      const mibun* rank = w != nullptr ? w->GetMibun(w2) : nullptr;
      if (o != nullptr && rank != nullptr) o->SetRankValue(rank->command_range);
      *result = 0;
      return true;
    }
    case 820: {
      bushou* o = Officer(w1);
      if (o != nullptr) ApplyOfficerChange(o, w2, w3, s->Word(4));
      *result = 0;
      return true;
    }
    case 851: {
      bushou* o = Officer(w1);
      if (o != nullptr) SetAbilities(o, w2, w2, w3, w3);
      *result = 0;
      return true;
    }
    case 860: {
      bushou* o = Officer(w1);
      if (o != nullptr) SetOfficerValue(o, w2);
      *result = 0;
      return true;
    }
    case 870: {
      bushou* a = Officer(w1);
      bushou* b = Officer(w2);
      *result = 0;
      if (a != nullptr && b != nullptr && a->IsFemale() != b->IsFemale()) {
        bushou* man = a->IsFemale() ? b : a;
        bushou* woman = a->IsFemale() ? a : b;
        MarryOfficers(man, woman, w3 == 1 ? 1 : 0);
        *result = 1;
      }
      return true;
    }
    case 871:
      *result = Divorce(s);
      return true;
    case 950: {
      bushou* o = Officer(w1);
      unit* u = CommandedUnit(o);
      *result = 0;
      if (u != nullptr) {
        SetUnitState(u, w2);
        *result = 1;
      }
      return true;
    }

    // ---- Castles, tribes and records ----
    case 1100: case 1101:
      *result = TakeCastle(s);
      return true;
    case 1110: {
      castle* c = Castle(w1);
      bushou* o = Officer(w2);
      *result = 0;
      if (c == nullptr || o == nullptr || IsCastleLord(o) || (c->flags & 8u) != 0) return true;
      gundan* own = o->corps.IsAlive() ? o->corps.object : nullptr;
      gundan* theirs = c->corps.IsAlive() ? c->corps.object : nullptr;
      if (own != theirs) return true;
      if (unit* u = CommandedUnit(o)) {
        if (u->officers.size() == 1) {
          SetUnitState(u, 5);
        } else {
          u->officers.remove(o);
        }
      }
      MoveOfficerTo(o, c);
      const mibun* rank = GetMibunRecord(o);
      const mibun* second = GetWorldDatabase() != nullptr ? GetWorldDatabase()->GetMibun(2) : nullptr;
      if (rank != nullptr && (rank->flags & 1u) == 0 && second != nullptr) o->SetRankValue(second->command_range);
      gundan* now = o->corps.IsAlive() ? o->corps.object : nullptr;
      if (now != nullptr && now != theirs) ChangeCastleOwner(c, now, 0);
      SetBaseDeputy(c, o);
      *result = 1;
      return true;
    }
    case 1120: {
      castle* c = Castle(w1);
      if (c != nullptr) ResetCastleGroup(c);
      *result = c != nullptr ? 1 : 0;
      return true;
    }
    case 1130:
      *result = AddSoldiers(s);
      return true;
    case 1140:
      *result = SetTroopShare(s, false);
      return true;
    case 1141:
      *result = SetTroopShare(s, true);
      return true;
    case 1161: {
      castle* c = Castle(w1);
      if (c != nullptr) {
        SetCastleValue(c, w2);
        EventHost().RefreshCastleDisplay(c);
      }
      *result = c != nullptr ? 1 : 0;
      return true;
    }
    case 1162: {
      castle* c = Castle(w1);
      if (c != nullptr) {
        SetCastleLevel(c, w2 < 0 ? 0 : (w2 > 7 ? 7 : w2));
        EventHost().RefreshCastleDisplay(c);
      }
      *result = c != nullptr ? 1 : 0;
      return true;
    }
    case 1400: {
      tribe* t = Tribe(w1);
      daimyou* clan = Clan(w2);
      *result = 0;
      if (t == nullptr || clan == nullptr) return true;
      for (const tribe::Standing& partner : t->standings) {
        if (partner.clan != clan) continue;
        const int32_t d = partner.value;
        if (d > 0 && d != w3) ShiftTribeRelation(t, clan, w3 < d ? 1 : 0, 20, 0);
        *result = 1;
        break;
      }
      return true;
    }
    case 1410: {
      tribe* t = Tribe(w1);
      daimyou* clan = Clan(w2);
      *result = 0;
      if (t != nullptr && clan != nullptr) {
        TribeJoinClan(t->home, t->GetIndex(), clan);
        *result = 1;
      }
      return true;
    }
    case 1810:
      *result = static_cast<uint32_t>(w1) <= 148 ? StartRecordWithForce(w1) : 0;
      return true;
    case 1820: {
      bushou* o = Officer(w2);
      bushou* lord = o != nullptr ? Valid(GetClanLord(o)) : nullptr;
      *result = 0;
      if (static_cast<uint32_t>(w1) <= 199 && lord != nullptr) {
        EventHost().GrantRecord(w1, o, lord);
        *result = 1;
      }
      return true;
    }
    case 1830:
      *result = 0;
      if (static_cast<uint32_t>(w1) <= 199) {
        SetTreasureValue(w1, w2);
        *result = 1;
      }
      return true;
    default:
      return false;
  }
}
