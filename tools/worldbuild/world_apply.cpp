// A complete world into the world database, field by field, in the form
// the game's own read frame leaves it after a load: every list the fix-up
// and the refresh rebuild is filled here in the order they rebuild it, so
// that reading the files back changes nothing.

#include <cmath>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "tools/worldbuild/world_builder.h"

namespace worldbuild {

namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

constexpr int32_t kBattlefields = 30;

// The value a district edge keeps for its road: the road's length rounded,
// as the map's road table gives it.
int32_t RouteValue(const Road& road) { return static_cast<int32_t>(std::lround(road.length)); }

// The tables that only the fixed data fills keep their records through a
// world reset; a save written in between may have marked some (a trait's
// flags), so they start from their constructed state here, and the same
// world writes the same bytes however many were written before.
template <class T, size_t N>
void ResetFixedTable(T* (&table)[N]) {
  for (T* record : table) {
    if constexpr (requires { record->Reset(); }) {
      if (record != nullptr) record->Reset();
    }
  }
}

}  // namespace

bool ApplyWorld(const World& world, std::string* error) {
  CWorldDatabase* db = GetWorldDatabase();
  if (db == nullptr) return Fail(error, "no world database");
  db->ResetWorld(0);
  ResetFixedTable(db->kind18_table);
  ResetFixedTable(db->kind20_table);
  ResetFixedTable(db->kind24_table);
  ResetFixedTable(db->settlement_table);
  ResetFixedTable(db->facility_table);
  ResetFixedTable(db->mibun_table);
  ResetFixedTable(db->district_action_table);
  ResetFixedTable(db->kind40_table);
  ResetFixedTable(db->kind41_table);
  ResetFixedTable(db->seisaku_table);
  ResetFixedTable(db->tokusei_table);
  ResetFixedTable(db->kind43_table);
  ResetFixedTable(db->tendency_table);
  ResetFixedTable(db->lords_order_table);
  ResetFixedTable(db->kind46_table);
  ResetFixedTable(db->kind47_table);
  const GameDate start(world.year, world.month, world.day, 0);
  if (db->play_data != nullptr) {
    db->play_data->current_date = start;
    db->play_data->start_date = start;
    db->play_data->scenario_number = world.scenario;
  }

  for (size_t r = 0; r < world.regions.size(); ++r) db->region_table[r]->id = static_cast<int16_t>(r);
  for (size_t k = 0; k < world.old_provinces.size(); ++k) {
    const OldProvince& source = world.old_provinces[k];
    kuni* p = db->kuni_table[k];
    p->id = static_cast<int32_t>(k);
    p->parent_region = db->region_table[source.region];
    db->region_table[source.region]->members.push_back(p);
    p->entries.clear();
    for (auto [other, type] : source.links) {
      p->entries.push_back({db->kuni_table[other], type});
      // The fix-up's neighbour list: every link but type 2, in order.
      if (type != 2) p->neighbours.push_back(db->kuni_table[other]);
    }
  }
  for (size_t r = 0; r < world.ranks.size(); ++r) {
    mibun* rank = db->mibun_table[r];
    rank->id = static_cast<int16_t>(r);
    rank->merit_threshold = world.ranks[r].merit;
  }

  for (const Trait& t : world.traits) {
    tokusei* trait = db->tokusei_table[t.index];
    trait->id = t.index;
    trait->six[tokusei::kAbilityByte] = static_cast<uint8_t>(t.ability);
    trait->six[tokusei::kEffectByte] = static_cast<uint8_t>(t.effect);
    for (int32_t l = 0; l < 5; ++l) trait->bytes2[l] = static_cast<uint8_t>(t.values[l]);
    trait->level = static_cast<int8_t>(t.max_post_class);
    trait->value = static_cast<int16_t>((t.stacking ? 0x2 : 0) | (t.excludable ? 0x8 : 0));
  }
  for (size_t g = 0; g < world.policy_groups.size(); ++g) {
    const PolicyGroup& source = world.policy_groups[g];
    kind41* group = db->kind41_table[g];
    for (int32_t l = 0; l < 5; ++l) {
      group->values_a[l] = source.upkeep[l];
      group->values_b[l] = source.category[l];
      group->values_c[l] = source.cost[l];
      group->five[l] = static_cast<uint8_t>(source.officers[l]);
    }
  }
  for (const Policy& p : world.policies) {
    seisaku* policy = db->seisaku_table[p.index];
    policy->byte0 = static_cast<uint8_t>(p.category);
    policy->id = static_cast<uint8_t>(p.group);
    policy->bytes[0] = static_cast<uint8_t>(p.requirement_kind);
    policy->bytes[1] = static_cast<uint8_t>(p.flags);
    for (size_t l = 0; l < p.levels.size(); ++l) {
      const PolicyLevel& source = p.levels[l];
      seisaku::Level& level = policy->levels[l];
      for (size_t e = 0; e < source.effects.size(); ++e) {
        level.effect[e] = static_cast<int16_t>(source.effects[e].first);
        level.value[e] = static_cast<int16_t>(source.effects[e].second);
      }
      level.pair[0] = static_cast<int16_t>(source.requirement_category);
      level.pair[1] = static_cast<int16_t>(source.requirement_count);
      level.last = static_cast<int16_t>(source.prestige);
    }
    // The highest level is not stored: the refresh after a load finds it.
    policy->RecomputeMaxLevel();
  }

  for (const FacilityType& f : world.facility_types) {
    facility* type = db->facility_table[f.index];
    type->id = static_cast<int16_t>(f.index);
    type->value_b = static_cast<uint8_t>(f.category);
    type->base_level = static_cast<uint8_t>(f.base_level);
    type->value_d = static_cast<uint8_t>(f.policy);
    type->flags = static_cast<uint16_t>(f.abilities);
    for (size_t e = 0; e < 3; ++e) {
      const bool given = e < f.effects.size();
      type->values3[e] = static_cast<int16_t>(given ? f.effects[e].id : -1);
      for (int32_t level = 0; level < 5; ++level) {
        type->values15[e * 5 + level] = static_cast<int16_t>(given ? f.effects[e].figures[level] : 0);
      }
    }
    for (int32_t level = 0; level < 5; ++level) {
      type->values_a[level] = static_cast<int16_t>(static_cast<uint16_t>(f.stock[level]));
      type->values_b[level] = f.requirement[level];
      type->values_c[level] = f.funds[level];
      type->values_d[level] = f.work[level];
    }
  }

  for (const Settlement& k : world.settlements) {
    settlement* kind = db->settlement_table[k.index];
    kind->type = static_cast<int16_t>(k.category);
    if (k.hidden) kind->flags |= 0x8u;
    kind->value_c = static_cast<int16_t>(k.money);
    kind->value_d = static_cast<int16_t>(static_cast<uint16_t>(k.labour));
    kind->value_e = static_cast<uint8_t>(k.work);
    kind->value_f = static_cast<uint8_t>(k.ability);
    // An effect id above 13 reads as none.
    for (size_t e = 0; e < 2; ++e) {
      const bool given = e < k.effects.size();
      kind->two_bytes[e] = given ? static_cast<uint8_t>(k.effects[e].first) : 255;
      kind->two_values[e] = given ? static_cast<int16_t>(k.effects[e].second) : 0;
    }
  }
  for (const FiefTask& t : world.fief_tasks) {
    district_action* task = db->district_action_table[t.index];
    task->scope = static_cast<int16_t>(t.scope);
    task->grouping_key = static_cast<uint16_t>(t.group);
    task->growth_ability = static_cast<uint8_t>(t.ability);  // -1: 255, none
    task->growth_amount = static_cast<uint16_t>(t.growth);
    task->merit_argument = static_cast<uint8_t>(t.merit);
    task->duration_argument = static_cast<uint8_t>(t.duration);
    task->offer_flags = static_cast<uint8_t>(t.flags);
  }
  for (const LordsOrderType& o : world.lords_orders) {
    lords_order* order = db->lords_order_table[o.index];
    order->id = 0;  // in use as a choice
    order->auto_flag = static_cast<uint8_t>(o.special);
    order->value1 = static_cast<int16_t>(o.work);
    order->mode = static_cast<uint8_t>(o.mode);
    order->value_h = static_cast<uint8_t>(o.min_percent);
    order->value_i = static_cast<uint8_t>(o.max_percent);
    order->group = static_cast<uint8_t>(o.group);
    order->value_j = static_cast<uint8_t>(o.picture);
    for (size_t f = 0; f < 2; ++f) order->two_bytes[f] = f < o.flags.size() ? static_cast<uint8_t>(o.flags[f]) : 0;
    for (size_t e = 0; e < 3; ++e) {
      const bool given = e < o.effects.size();
      order->abilities[e] = given ? static_cast<int8_t>(o.effects[e].first) : int8_t{-1};
      order->three[e] = given ? static_cast<int16_t>(o.effects[e].second) : 0;
    }
  }

  for (const Officer& o : world.officers) {
    bushou* officer = db->bushou_table[o.index];
    officer->family_name_id = static_cast<int16_t>(o.family_id);
    officer->given_name_id = static_cast<int16_t>(o.given_id);
    officer->birth_year = static_cast<int16_t>(o.birth);
    officer->debut_year = static_cast<int16_t>(o.appear >= 0 ? o.appear : o.birth + 15);
    officer->family_group = static_cast<int16_t>(o.house);
    if (o.father >= 0) officer->father = db->bushou_table[o.father];
    if (o.spouse >= 0) officer->spouse = db->bushou_table[o.spouse];
    officer->death_year = static_cast<int16_t>(o.death);
    officer->status = static_cast<uint8_t>(o.status);
    officer->merit = o.merit;
    if (o.female) officer->flags |= 2u;
    for (int32_t i = 0; i < 4; ++i) officer->ability_base[i] = static_cast<uint8_t>(o.abilities[i]);
    for (size_t slot = 0; slot < o.traits.size(); ++slot) officer->traits[slot] = db->tokusei_table[o.traits[slot]];
  }

  // Corps take the table's slots in order, each with the serial a load
  // gives it back.
  std::vector<gundan*> corps(world.corps.size(), nullptr);
  for (size_t i = 0; i < world.corps.size(); ++i) {
    gundan* g = db->AllocateCorps();
    if (g == nullptr) return Fail(error, "no free corps");
    const Corps& source = world.corps[i];
    g->save_serial = g->serial;
    g->clan = db->daimyou_table[source.clan];
    g->leader = db->bushou_table[source.leader];
    g->money = source.money;
    g->muskets = source.food;
    corps[i] = g;
  }
  for (size_t k = 0; k < world.clans.size(); ++k) {
    daimyou* clan = db->daimyou_table[k];
    clan->name_id = static_cast<int16_t>(k);
    clan->lord = db->bushou_table[world.clans[k].lord];
    clan->home_castle = db->castle_table[world.clans[k].home_castle];
  }
  // A clan's corps in their order: its main corps first.
  for (size_t i = 0; i < world.corps.size(); ++i) corps[i]->clan->AddCorps(corps[i]);

  for (size_t c = 0; c < world.castles.size(); ++c) {
    const Castle& source = world.castles[c];
    castle* target = db->castle_table[c];
    target->index = static_cast<int32_t>(c);
    target->castle_class = source.type;
    target->corps.Set(corps[source.corps]);
    target->lord = source.lord >= 0 ? db->bushou_table[source.lord] : nullptr;
    target->province_index = static_cast<int16_t>(source.district);
    target->soldiers = static_cast<uint32_t>(source.soldiers);
    target->durability_base = static_cast<uint16_t>(source.durability);
    target->durability = static_cast<uint16_t>(source.durability);
    for (size_t l = 0; l < source.links.size(); ++l) target->neighbours[l] = db->castle_table[source.links[l]];
    size_t slot = 0;
    for (const Facility& f : source.facilities) {
      target->slot_facility[slot] = static_cast<int16_t>(f.type);
      target->slot_state[slot] = 3;  // built
      target->slot_level[slot] = static_cast<int8_t>(f.level);
      ++slot;
    }
    for (int32_t s = 0; s < source.sites; ++s) target->slot_state[slot++] = 1;  // an open site
    corps[source.corps]->AddCastle(target);
    db->province_table[source.district]->castle_here = target;
  }

  for (const Officer& o : world.officers) {
    bushou* officer = db->bushou_table[o.index];
    if (o.corps >= 0) officer->corps.Set(corps[o.corps]);
    if (o.castle < 0) continue;
    castle* at = db->castle_table[o.castle];
    officer->SetLocationCastle(at);
    officer->home_kuni = db->kuni_table[world.districts[world.castles[o.castle].district].old_province];
    officer->SetServiceDate(start);
    // Retainers are the castle's staff, ronin stay there unattached.
    if (o.status == 7) at->staff[0].push_back(officer);
    if (o.status == 3) at->staff[1].push_back(officer);
  }

  for (size_t d = 0; d < world.districts.size(); ++d) {
    const District& source = world.districts[d];
    province* target = db->province_table[d];
    target->name_id = static_cast<int32_t>(d);
    target->map_anchor = static_cast<int16_t>(d);
    target->old_province = static_cast<uint8_t>(source.old_province);
    target->controlling_castle = db->castle_table[source.controlling_castle];
    target->home_castle = db->castle_table[source.home_castle];
    target->field = db->battlefield_table[static_cast<size_t>(d * 7) % kBattlefields];
    for (size_t v = 0; v < source.villages.size(); ++v) {
      target->slots[v] = db->settlement_table[source.villages[v].first];
      const uint32_t shift = 4u * static_cast<uint32_t>(v % 8);
      target->slot_levels[v / 8] |= static_cast<uint32_t>(source.villages[v].second) << shift;
    }
    kuni* old = db->kuni_table[source.old_province];
    old->provinces.push_back(target);
    if (target->castle_here != nullptr) old->castles.push_back(target->castle_here);
    // The fix-up's castle district list: the districts a castle rules, in
    // district order.
    target->controlling_castle->controlled_provinces.push_back(target);
  }
  for (size_t r = 0; r < world.roads.size(); ++r) {
    const Road& road = world.roads[r];
    province* a = db->province_table[road.from];
    province* b = db->province_table[road.to];
    a->AddEdge({b, RouteValue(road), nullptr});
    b->AddEdge({a, RouteValue(road), nullptr});
    kind34* link = db->kind34_table[r];
    link->ends[0] = a;
    link->ends[1] = b;
    link->flags = 0;
  }

  for (size_t i = 0; i < world.relations.size(); ++i) {
    const Relation& source = world.relations[i];
    gaikou_relation* relation = db->relation_table[i];
    relation->state = static_cast<uint8_t>(source.state);
    for (int32_t s = 0; s < 2; ++s) {
      relation->sides[s].clan = db->daimyou_table[source.clans[s]];
      relation->sides[s].trust = static_cast<uint8_t>(source.trust[s]);
    }
    // Its first date is when the agreement runs out.
    if (source.until_year != 0) relation->state_end = GameDate(source.until_year, source.until_month, source.until_day, 0);
  }

  for (size_t i = 0; i < world.tribes.size(); ++i) {
    const Tribe& source = world.tribes[i];
    tribe* target = db->tribe_table[i];
    target->id = static_cast<int16_t>(i);
    target->home = db->province_table[source.district];
    target->head = db->bushou_table[source.head];
    for (size_t m = 0; m < source.members.size(); ++m) target->members[m] = db->bushou_table[source.members[m]];
    target->value3 = source.soldiers;
    for (size_t k = 0; k < source.standings.size(); ++k) {
      target->standings[k].clan = db->daimyou_table[source.standings[k].first];
      target->standings[k].value = static_cast<int16_t>(source.standings[k].second);
    }
    target->home->resident_tribe = target;
    db->bushou_table[source.head]->location.SetTribe(target);
    for (int32_t member : source.members) db->bushou_table[member]->location.SetTribe(target);
  }
  return true;
}

}  // namespace worldbuild
