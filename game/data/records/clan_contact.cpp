#include "game/data/records/clan_contact.h"

#include <algorithm>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_predicates.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/data/records/value_texts.h"
#include "game/data/records/world_access.h"
#include "game/system/game_options.h"

namespace {


bool Contains(const std::vector<const daimyou*>& list, const daimyou* clan) {
  return std::find(list.begin(), list.end(), clan) != list.end();
}

// The clan, its overlord with the overlord's vassals, and its own vassals.
std::vector<const daimyou*> ContactGroup(const daimyou* clan) {
  std::vector<const daimyou*> group{clan};
  vlib::ptr_list<daimyou*> vassals;
  if (daimyou* lord = GetOverlord(clan)) {
    group.push_back(lord);
    CollectSubordinates(lord, vassals, 1);
  }
  CollectSubordinates(clan, vassals, 0);
  for (auto* n = vassals.begin(); n != nullptr; n = n->next) {
    const daimyou* v = vlib::ptr_list<daimyou*>::value(n);
    if (!Contains(group, v)) group.push_back(v);
  }
  return group;
}

// The hour stamp of the current date and hour.
int32_t NowHours() {
  const GameDate* today = Today();
  return today != nullptr ? DateToHours(*today) : 0;
}

bool Listed5(daimyou* const (&slots)[5], const daimyou* clan) {
  return std::find(std::begin(slots), std::end(slots), clan) != std::end(slots);
}

}  // namespace

bool IsLiveCastle(const castle* c) {
  return IsValidPtr(c) && static_cast<uint32_t>(c->index) < 350 && c->corps.Get() != nullptr;
}

void CollectClanAndVassals(const daimyou* clan, std::vector<const daimyou*>& out) {
  out.clear();
  out.push_back(clan);
  vlib::ptr_list<daimyou*> vassals;
  CollectSubordinates(clan, vassals, 1);
  for (auto* n = vassals.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<daimyou*>::value(n));
}

bool GroupsBorder(const std::vector<const daimyou*>& first, const std::vector<const daimyou*>& second) {
  for (const daimyou* x : first) {
    if (!IsValidPtr(x)) continue;
    for (const daimyou* y : second) {
      if (IsValidPtr(y) && IsInOwnerList(x, y)) return true;
    }
  }
  return false;
}

int32_t RebuildNeighbourClans(daimyou* clan) {
  if (!IsValidPtr(clan)) return 0;
  clan->other_clans.clear();
  ForEachClanCastle(clan, [clan](castle* c) {
    if (!IsLiveCastle(c)) return;
    for (castle* next : c->neighbours) {
      if (!IsLiveCastle(next)) continue;
      daimyou* owner = next->GetOwnerClan();
      if (IsValidPtr(owner) && owner != clan && !clan->other_clans.contains(owner)) clan->other_clans.push_back(owner);
    }
  });
  clan->other_clans_stale = 0;
  return static_cast<int32_t>(clan->other_clans.size());
}

bool IsInOwnerList(const daimyou* clan, const daimyou* member, int32_t need_relation, int32_t need_war) {
  if (!IsValidPtr(clan) || !IsValidPtr(member) || clan == member) return false;
  if (need_relation != 0) {
    const gaikou_relation* r = GetDiplomacyMatrix()->GetPair(clan, member);
    if (r == nullptr || !r->IsValid()) return false;
  }
  if (need_war != 0 && !AreAtWar(clan, member)) return false;
  return const_cast<daimyou*>(clan)->GetRelatedClans().contains(member);
}

bool SharesRegionWith(const daimyou* a, const daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return false;
  std::vector<const region*> regions;
  ForEachClanCastle(a, [&regions](castle* c) {
    if (!IsLiveCastle(c)) return;
    const region* r = GetCastleRegion(c);
    if (IsValidPtr(r) && std::find(regions.begin(), regions.end(), r) == regions.end()) regions.push_back(r);
  });
  for (const region* r : regions) {
    for (auto* n = r->members.begin(); n != nullptr; n = n->next) {
      const kuni* member = vlib::ptr_list<kuni*>::value(n);
      if (member == nullptr) continue;
      for (auto* m = member->castles.begin(); m != nullptr; m = m->next) {
        const castle* c = vlib::ptr_list<castle*>::value(m);
        if (IsLiveCastle(c) && IsValidPtr(c->GetOwnerClan()) && c->GetOwnerClan() == b) return true;
      }
    }
  }
  return false;
}

daimyou* GetDesignatedClan() {
  CWorldDatabase* world = GetWorldDatabase();
  const title* first = world != nullptr ? world->GetKind19(1) : nullptr;
  if (first == nullptr || !IsValidPtr(first->holder)) return nullptr;
  daimyou* clan = first->holder->GetClan();
  return IsValidPtr(clan) ? clan : nullptr;
}

bool IsGoalCastle(const daimyou* clan, const castle* target) {
  if (clan == nullptr || !IsValidPtr(target)) return false;
  const daimyou* owner = target->GetOwnerClan();
  if (owner != nullptr && IsPriorityForce(clan, owner)) return true;
  if (IsExcludedCastle(clan, target)) return false;
  if (owner != nullptr && IsFriendlyForce(clan, owner)) return false;
  return IsPriorityRegion(clan, GetCastleRegion(target)) || IsPriorityState(clan, GetCastleKuni(target)) ||
         IsPriorityCastle(clan, target);
}

int32_t CheckNoCampaignAgainst(const daimyou* a, const daimyou* b, int32_t* reason) {
  int32_t local = 0;
  int32_t& why = reason != nullptr ? *reason : local;
  why = -2;
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b) return 0;
  why = 0;
  const gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  if (r == nullptr || !r->IsValid() || r->state == 0 || r->state == 3) return 0;
  why = 1;
  if (IsValidPtr(r->sides[0].reinforce_target) || IsValidPtr(r->sides[1].reinforce_target)) return 0;
  why = 2;
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr) {
    for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
      const unit* army = vlib::ptr_list<unit*>::value(n);
      if (!IsValidPtr(army) || GetCommandClan(army) != a) continue;
      const castle* targets[] = {GetTargetCastle(army), ResolveCastle(army->target)};
      for (const castle* c : targets) {
        const daimyou* owner = IsValidPtr(c) ? c->GetOwnerClan() : nullptr;
        if (!IsValidPtr(owner)) continue;
        if (owner == b || (owner != a && HaveState2Relation(b, owner))) return 0;
      }
    }
  }
  why = -1;
  return 1;
}

int32_t AreClansInContact(const daimyou* a, const daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return 0;
  const daimyou* designated = GetDesignatedClan();
  if (a == designated || b == designated || SharesRegionWith(a, b) || CheckNoCampaignAgainst(a, b, nullptr) != 0) {
    return 1;
  }
  const std::vector<const daimyou*> groupA = ContactGroup(a);
  const std::vector<const daimyou*> groupB = ContactGroup(b);
  if (GroupsBorder(groupA, groupB)) return 1;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 0;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    const daimyou* c = vlib::ptr_list<daimyou*>::value(n);
    if (!IsValidPtr(c) || Contains(groupA, c) || Contains(groupB, c)) continue;
    if (GroupsBorder({c}, groupA) && GroupsBorder({c}, groupB)) return 1;
  }
  return 0;
}

int32_t GetRelationLevel(const daimyou* a, const daimyou* b, int32_t* reason, int32_t* agreement_type,
                         const void* proposal_object, const kind21* proposal_record) {
  int32_t local = 0;
  int32_t& why = reason != nullptr ? *reason : local;
  why = 0;
  if (!IsValidPtr(a) || !IsValidPtr(b)) return -1;

  const bool contact = AreClansInContact(a, b) != 0;
  int32_t base = 3;
  if (contact && IsValidPtr(a->lord) && IsValidPtr(b->lord)) {
    if (IsInSecondPersonList(a->lord, b->lord)) {
      base = 1;
    } else if (IsInFirstPersonList(a->lord, b->lord)) {
      base = 5;
    } else {
      static constexpr int32_t kByCloseness[] = {2, 3, 4};
      const int32_t closeness = GetCloseness(a->lord, b->lord);
      base = static_cast<uint32_t>(closeness) < 3 ? kByCloseness[closeness] : 3;
    }
  }
  if (a == b) return base;
  const gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  if (r == nullptr || !r->IsValid()) return base;

  const int32_t now = NowHours();
  int32_t e = base;
  if (r->state == 1 && IsValidPtr(r->sides[0].link) && IsValidPtr(r->sides[1].link)) {
    e += GetScriptParam(2883);
    why = 2;
  } else if (r->state == 1) {
    e += GetScriptParam(2884);
    why = 3;
  } else if (r->state == 2 || r->state == 4) {
    e += GetScriptParam(2885);
    why = 4;
  }
  const daimyou* player_clan = GetPlayerClan();
  const bool b_is_player = player_clan != nullptr && b == player_clan;
  const int32_t goodwill_until = DateToHours(r->impression_until);
  if (b_is_player && r->impression != 0 && goodwill_until >= now) {
    e += r->impression;
    why = 7;
  }
  const daimyou* designated = GetDesignatedClan();
  if (designated != nullptr && b == designated) {
    bool granted = proposal_object != nullptr;
    if (!granted) {
      if (CWorldDatabase* world = GetWorldDatabase()) {
        for (const kind20* post : world->kind20_table) {
          if (post == nullptr || !post->IsValid() || post->holder != a || post->granter != b) continue;
          granted = IsValidDate(post->term) && DateToHours(post->term) >= now;
          break;
        }
      }
    }
    if (granted) {
      e += 6;
      why = 9;
    }
  }
  const bushou* player = GetPlayerBushou();
  const bool b_lord_is_player = player != nullptr && b->lord == player;
  const bool a_lord_is_player = player != nullptr && a->lord == player;
  const int32_t option16 = SystemData::GetInstance().GetCurrentOptions().Get(16);
  const bool friendly = AreFriendlyClans(a, b);
  if (b_lord_is_player && option16 != 0 &&
      (r->impression < 1 || DateToHours(r->end_reference_date) == goodwill_until || goodwill_until < now) &&
      !friendly && a != designated && contact) {
    int32_t allies = 0;
    if (CWorldDatabase* world = GetWorldDatabase()) {
      for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
        const daimyou* c = vlib::ptr_list<daimyou*>::value(n);
        if (IsValidPtr(c) && c != b && AreAllied(c, b)) ++allies;
      }
    }
    if (allies > 1) {
      e += GetScriptParam2(772, allies, option16 > 1 ? 1 : 0);
      why = 11;
    }
  }

  int32_t cap_target = 5;
  if (!a_lord_is_player) {
    if (e > 1 && IsPriorityForce(a, b)) cap_target = friendly ? 5 : 1;
    if (IsGoalCastle(a, b->home_castle) && !friendly) e += GetScriptParam(2880);
    if (Listed5(a->unfriendly_force, b)) e += GetScriptParam(2881);
    if (Listed5(a->friendly_force, b)) e += GetScriptParam(2882);
  }

  int32_t cap_agreement = 5;
  const int32_t side = r->GetSideOf(a);
  const kind17* agreement = side < 2 ? r->sides[side].link : nullptr;
  if (IsValidPtr(agreement)) {
    const GameDate& expiry = agreement->dates[1];
    const bool expired = IsValidDate(expiry) && DateToHours(expiry) < now;
    const kind18* type = expired ? nullptr : agreement->GetKind18Record();
    if (type != nullptr) {
      cap_agreement = type->value;
      why = 5;
      if (reason != nullptr && agreement_type != nullptr) *agreement_type = agreement->kind18_ref;
    }
  }

  int32_t cap_player = 5;
  if (b_lord_is_player) {
    const int32_t byte = static_cast<int8_t>(r->b4);
    cap_player = byte == -1 ? 5 : byte;
  }

  int32_t cap_time = 5;
  if (IsValidDate(r->state_start)) {
    const int32_t days = -DaysFromToday(r->state_start);
    if (e > 1 && days < GetScriptParam(653)) {
      cap_time = 1;
      why = 10;
    } else if (e > 2 && days < GetScriptParam(654)) {
      cap_time = 2;
      why = 10;
    } else if (e >= 4 && days < GetScriptParam(655)) {
      cap_time = 3;
      why = 10;
    }
  }

  const int32_t cap = std::min({cap_target, cap_agreement, cap_player, cap_time});
  int32_t bonus = 0;
  if (b_lord_is_player && cap == 5) {
    if (proposal_record != nullptr) {
      bonus = GetScriptParam1(3320, proposal_record->GetParam(0));
      why = 8;
    } else if (r->b3 != 0 && DateToHours(r->date_x) >= now) {
      bonus = r->b3;
      why = 8;
    }
  }
  bonus += std::max(e, 1);
  return std::min(cap, bonus);
}

int32_t GetDiplomaticStance(const daimyou* clan, const daimyou* other, int32_t* reason1, int32_t* reason2) {
  if (reason2 != nullptr) *reason2 = -1;
  return GetRelationLevel(clan, other, reason1, reason2, nullptr, nullptr);
}

void ExplainRelationLevel(const daimyou* a, const daimyou* b, int32_t* reason, int32_t* agreement_type) {
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b) return;
  const gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  if (r == nullptr || !r->IsValid() || r->GetSideOf(a) > 1) return;
  GetRelationLevel(a, b, reason, agreement_type, nullptr, nullptr);
}

const char16_t* GetRelationLevelText(int32_t level) { return GetStanceName(level); }

int32_t GetSideLevel(const gaikou_relation* relation, int32_t side) {
  if (relation == nullptr || !relation->IsValid() || static_cast<uint32_t>(side) > 1) return 0;
  return GetRelationLevel(relation->sides[side].clan, relation->sides[1 - side].clan, nullptr, nullptr, nullptr,
                          nullptr);
}
