// The flow conditions on clans, relations, officers and districts: a table
// of condition records over a small world with the truth each gives when
// evaluated (mode 0) and whether it can still come true (mode 2).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/events/event_host.h"
#include "game/events/flow_condition.h"
#include "game/events/flow_condition_list.h"
#include "platform/core/not_built_yet.h"
#include "tests/game/events/events_fixture.h"
#include "tests/support/scoped_evaluator.h"

namespace {

using events_test::EventsTest;

// The proposal side: its context corps, a gatherer and a pick that find
// the candidate, the lord's-order flag set during a trigger of kind 0,
// fired flag 5 of the evaluated slot, the focus on a clan.
class CorpsHost : public EventHostLink {
 public:
  gundan* ContextCorps() override { return corps; }
  int32_t GatherTaskCandidates(gundan* from, vlib::ptr_list<const void*>& out, int32_t, int32_t, int32_t, int32_t,
                               int32_t, int32_t) override {
    out.clear();
    if (from == corps && candidate != nullptr) out.push_back(candidate);
    return static_cast<int32_t>(out.size());
  }
  bushou* PickCandidateBushou(gundan* from, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t) override {
    return from == corps ? candidate : nullptr;
  }
  int32_t LordsOrderFlag() override { return 1; }
  int32_t SubmitTriggerKind() override { return 0; }
  int32_t SubmitFiredFlag(int32_t n) override { return n == 5 ? 1 : 0; }
  ProposalFocus AcceptedFocus() override {
    ProposalFocus focus;
    focus.active = true;
    focus.clan = focusClan;
    return focus;
  }
  gundan* corps = nullptr;
  bushou* candidate = nullptr;
  daimyou* focusClan = nullptr;
};

// Clan A (lord 10, retainer 11 at castle 1, castle 4; castle 3 in its
// corps' list but held by B) and clan B (lord 20 at castle 2), allied; A's envoy to B is 11.
class WorldConditionsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    gundan* ca = nullptr;
    gundan* cb = nullptr;
    a_ = LedClan(10, &ca);
    b_ = LedClan(20, &cb);
    a_->number = 0;
    b_->number = 1;
    castle* c1 = OwnedCastle(1, ca);
    castle* c2 = OwnedCastle(2, cb);
    castle* c3 = OwnedCastle(3, cb);  // held by B, listed by A's corps
    cb->RemoveCastle(c3);
    ca->castle_list.push_back(c3);
    OwnedCastle(4, ca);
    c1->soldiers = 500;
    c3->soldiers = 100;
    c2->soldiers = 1000;
    c1->lord = a_->lord;
    c2->lord = b_->lord;
    Serve(a_->lord, c1);
    o11_ = Serve(Retainer(11, ca), c1);
    Serve(b_->lord, c2);

    gaikou_relation* rel = ResetRelation(a_, b_, 1, 100, nullptr, nullptr, 0);
    ASSERT_NE(rel, nullptr);
    const int32_t sa = rel->GetSideOf(a_);
    rel->sides[sa].trust = 60;
    rel->sides[sa].side_flag = 50;
    rel->sides[sa].emissary = o11_;
    rel->sides[1 - sa].side_flag = 1;
    rel->state_start.FromDays(DateToDays(play().current_date) - 40);

    a_->prestige = 350;
    a_->policy_state[0] = 1;
    a_->policy_levels[0] = 2;
    a_->policy_state[1] = 4;
    a_->policy_state[2] = 2;
    a_->policy_levels[2] = 4;
    a_->policy_state[3] = 5;

    title* post = world().GetKind19(5);
    post->id = 5;
    post->holder = a_->lord;

    o11_->flags |= (2ull << 3) | (5ull << 11) | 1ull | 2ull | (1ull << 34);
    tokusei* trait = world().GetTokusei(7);
    trait->id = 7;
    o11_->traits[1] = trait;
    o11_->loyalty_block[3] = -4;
    SetAbilities(o11_, 120, 120, 120, 120);
    SetAbilities(a_->lord, 120, 100, 100, 79);

    province* p100 = District(100, c1);
    province* p101 = District(101, c1);
    p100->holder = o11_;
    o11_->fief_list.push_back(p100);
    p101->castle_here = c1;
    c1->province_index = 101;
    p101->state_flags |= 0x2u | 0x40u;
    p100->controlling_castle = c1;

    // Officer 12, of no clan and no place, is 11's wife.
    o12_ = Officer(12);
    o12_->status = 6;
    o12_->spouse = o11_;
    o11_->spouse = o12_;
    a_->lord->birth_year = 1520;
    o11_->birth_year = 1540;
    o12_->birth_year = 0;

    tribe* t = world().GetTribe(0);
    t->id = 0;
    t->home = p100;
    p100->resident_tribe = t;
    t->standings[2] = {a_, 10, GameDate()};
    t->head = o11_;

    trait->value = 0x8;
    world().GetRegion(0)->members.push_back(world().GetKuni(0));
    world().GetKuni(0)->castles.push_back(c1);
    for (castle* c : {c1, c2, world().GetCastle(4)}) world().GetKuni(1)->castles.push_back(c);
    play().castle_b = c1;

    // A filed proposal of type 42 of A's corps, by 11: officer 11 in its
    // integer parameter 1, castle 1 in its first target list.
    kind21* proposal = world().GetKind21(0);
    proposal->officer = o11_;
    proposal->corps.Set(ca);
    proposal->block_key = 42;
    for (int32_t& p : proposal->block) p = 99;
    proposal->block[1] = 11;
    proposal->values3[0] = 4;
    proposal->lists[0].push_back(reinterpret_cast<const void*>(intptr_t{1}));
    world().kind21List.push_back(proposal);

    kahou* treasure = world().GetKind10(0);
    treasure->id = 0;
    treasure->state = 1;
    treasure->holder = o11_;
    ca_ = ca;
    host_.corps = ca;
    host_.candidate = o11_;
    host_.focusClan = a_;
    SetEventHostLink(&host_);
  }
  void TearDown() override {
    SetEventHostLink(nullptr);
    EventsTest::TearDown();
  }
  struct Row {
    std::vector<int32_t> record;
    int32_t truth;
    int32_t feasible;
  };
  // Condition records over this world, each with its truth (mode 0) and
  // whether it can still come true (mode 2).
  std::vector<Row> Rows() const {
    const int32_t a = A(), b = B(), ca = -2;  // the context corps: A's
    return {
        // Clans and relations.
        {{553, 0, a, b}, 1, 0},
        {{553, 0, b, a}, 0, 0},
        {{566, 0, a, 2, 4}, 1, 0},
        {{566, 0, a, 2, 5}, 0, 0},
        {{615, 0, a, b, 2, 60}, 1, 0},
        {{615, 0, b, a, 2, 60}, 0, 0},
        {{615, 0, a, a, 3, 0}, 0, 0},
        {{617, 0, a, b, 2, 40}, 1, 0},
        {{618, 0, a, b, 3, 0}, 1, 0},
        {{618, 0, a, 147, 3, 0}, 0, 0},
        {{619, 0, a, b}, 1, 0},
        {{619, 0, b, a}, 0, 0},
        {{697, 0, a, b}, 1, 0},
        {{697, 0, b, a}, 0, 0},
        {{623, 0, a}, 1, 0},
        {{623, 1, a}, 0, 0},
        {{639, 0, a, 5}, 1, 0},
        {{639, 0, b, 5}, 0, 0},
        {{640, 0, 10, 5}, 1, 0},
        {{640, 0, 10, 6}, 0, 0},
        {{641, 0, a, 2, 2}, 1, 0},
        {{641, 0, b, 2, 0}, 1, 0},
        {{698, 0, a, 3, 350}, 1, 0},
        {{698, 0, a, 4, 350}, 0, 0},
        {{650, 0, a}, 1, 0},
        {{650, 0, b}, 0, 0},
        {{653, 0, a}, 1, 0},
        {{653, 0, b}, 0, 0},
        {{672, 0, a, 0, 1}, 1, 0},
        {{672, 0, a, 0, 2}, 0, 0},
        {{672, 0, a, 60, 0}, 0, 0},
        {{681, 0, a, b, 0}, 1, 0},
        {{683, 0, a, b, 4}, 1, 0},
        {{686, 0, a, 2, 0}, 1, 0},
        {{686, 0, a, 2, 1}, 0, 0},
        {{687, 0, a, 2, 0}, 1, 0},
        {{688, 0, 2, 2}, 1, 0},
        {{694, 0, a, 0}, 1, 0},
        {{694, 0, a, 1}, 0, 0},
        {{694, 0, 140, 0}, 0, 0},
        // Officers.
        {{701, 0, 10, 11}, 1, 0},
        {{701, 0, 10, 20}, 0, 0},
        {{702, 0, 11, 10}, 1, 0},
        {{702, 0, 10, 11}, 0, 0},
        {{713, 0, 11, 2}, 1, 0},
        {{713, 0, 11, 3}, 1, 0},
        {{713, 0, 11, 1}, 0, 0},
        {{713, 0, 11, 4}, 0, 0},
        {{717, 0, 11, 2, 5}, 1, 0},
        {{718, 0, 11, 7}, 1, 0},
        {{718, 0, 11, 8}, 0, 0},
        {{721, 0, 11, 1}, 1, 0},
        {{721, 0, 11, 2}, 0, 0},
        {{722, 0, 11, 3, 0, 0}, 1, 0},
        {{722, 0, 11, 30, 2, 0}, 1, 0},
        {{750, 0, 11}, 1, 0},
        {{750, 0, 10}, 0, 0},
        {{761, 0, 10, 4}, 1, 0},
        {{761, 0, 10, 0}, 0, 0},
        {{761, 0, 10, 1}, 0, 0},
        {{761, 0, 10, 3}, 1, 0},
        {{761, 0, 10, 5}, 1, 0},
        {{761, 0, 11, 0}, 1, 0},  // his condition halves his abilities
        {{790, 0, 11}, 0, 0},
        {{792, 0, 11}, 1, 0},
        {{792, 0, 10}, 0, 0},
        {{793, 0, 11}, 1, 0},
        {{793, 0, 10}, 0, 0},
        {{820, 0, 11, 1}, 1, 0},
        {{820, 0, 10, 1}, 0, 0},
        {{842, 0, 11}, 1, 0},
        {{842, 0, 10}, 0, 0},
        // Districts and units.
        {{910, 0, 100, 0}, 0, 0},  // its tribe
        {{910, 0, 100, 2}, 1, 0},
        {{910, 0, 102, 0}, 0, 0},
        {{910, 0, 101, 1}, 1, 0},
        {{910, 0, 101, 0}, 0, 0},
        {{917, 0, 100}, 1, 0},
        {{917, 0, 101}, 0, 0},
        {{918, 0, 100, 11}, 1, 0},
        {{918, 0, 100, 10}, 0, 0},
        {{919, 0, 100, -2}, 1, 0},
        {{919, 0, 100, 5}, 0, 0},
        {{920, 0, 100, -3}, 1, 0},
        {{920, 0, 100, -2}, 0, 0},
        {{920, 0, 101, 0}, 1, 0},
        {{920, 0, 101, -2}, 1, 0},
        {{927, 0, 101}, 1, 0},
        {{927, 0, 100}, 0, 0},
        {{1000, 0, -7}, 0, 0},
        // Officers' places, families, abilities, rank and age.
        {{720, 0, 11, 1}, 1, 1},
        {{720, 0, 11, 2}, 0, 1},
        {{720, 0, 12, 1}, 1, 1},  // where her husband is
        {{701, 0, 10, 12}, 1, 0},
        {{731, 0, 11}, 0, 1},
        {{740, 0, 11}, 1, 1},
        {{740, 0, 10}, 0, 0},  // the lord of a clan without a home castle is nowhere
        {{745, 0, 11, 12}, 1, 1},
        {{745, 0, 11, 10}, 0, 0},
        {{760, 0, 10, 4, 2, 399}, 1, 0},
        {{760, 0, 10, 12, 2, 0}, 1, 0},
        {{762, 0, 10, 3, 0}, 1, 0},
        {{830, 0, 10, a}, 1, 0},
        {{830, 0, 11, a}, 0, 1},
        {{840, 0, 10, 11, 4}, 1, 0},
        {{840, 0, 10, 12, 4}, 0, 0},
        // Clans' castles, slots and relations.
        {{540, 0, a, 3, 2}, 1, 1},
        {{541, 0, a, 0, 0}, 1, 0},
        {{541, 0, a, 2, 0}, 0, 0},
        {{541, 0, a, 2, 1}, 0, 0},
        {{543, 0, a, 3, 50, 0}, 1, 0},
        {{567, 0, a, -2, 3, 1}, 1, 0},
        {{567, 0, a, -4, 3, 1}, 0, 0},
        {{610, 0, a, b, 1}, 1, 0},
        {{610, 0, a, b, 6}, 0, 0},
        {{610, 0, a, b, 8}, 1, 0},
        {{610, 0, a, b, 3}, 0, 0},
        {{612, 0, a}, 0, 1},
        {{630, 0, a, 100}, 1, 1},
        {{630, 0, b, 100}, 0, 1},
        // Castles.
        {{1100, 0, 1, a}, 1, 1},
        {{1100, 0, 2, a}, 0, 1},
        {{1101, 0, 1, b, 1}, 1, 0},
        {{1101, 0, 1, b, 8}, 0, 0},
        {{1110, 0, 1, 0}, 0, 0},
        {{1120, 0, 1, 10}, 1, 0},
        {{1120, 0, 1, 11}, 0, 1},
        {{1121, 0, 1, 2, 2}, 1, 0},
        {{1130, 0, 1}, 0, 0},
        {{1142, 0, 1, ca}, 0, 0},  // no corps has a seat castle until the seat rule is built
        {{1145, 0, 1, b, 4}, 1, 0},
        {{1146, 0, 1, b, 2, 2}, 1, 0},
        {{1170, 0, 1, 2, 500}, 1, 0},
        {{1190, 0, 1, 2, 0}, 1, 0},
        {{1201, 0, 1}, 0, 0},
        {{1210, 0, 1, -2, 2, 10}, 1, 0},
        {{1211, 0, 1, 2}, 0, 0},
        {{1220, 0, 1}, 1, 0},
        {{1222, 0, 1, ca}, 1, 0},
        // Corps.
        {{1300, 0, ca, a}, 1, 0},
        {{1300, 0, ca, b}, 0, 0},
        {{1303, 0, ca, 2, 0}, 1, 0},
        {{1308, 0, ca}, 1, 0},
        {{1330, 0, ca}, 1, 0},
        {{1320, 0, ca, 0, 1}, 1, 0},
        // Tribes, posts and the proposal side's context.
        {{1410, 0, 0, a, 2, 10}, 1, 0},
        {{1410, 0, 0, b, 2, 0}, 1, 0},
        {{1420, 0, 0}, 1, 1},
        {{1420, 0, 1}, 0, 0},
        {{1421, 0, 0, 11}, 1, 1},
        {{1850, 0, 5}, 0, 0},
        {{3029, 0, 11}, 1, 0},
        // The rest of the clan and officer tests.
        {{300, 0, a}, 0, 0},
        {{300, 1, a}, 1, 1},
        {{502, 0, a, a}, 0, 1},
        {{520, 0, a, b, 1}, 0, 1},
        {{560, 0}, 0, 0},
        {{562, 0, a, 2, 0}, 1, 0},
        {{563, 0, a, 2, 0}, 1, 0},
        {{564, 0, a, 2, 0}, 1, 0},
        {{565, 0, a, 4, 0}, 0, 0},
        {{710, 0, 11, 7}, 1, 1},
        {{710, 0, 11, 13}, 0, 1},
        {{711, 0, 11, 0}, 1, 1},
        {{711, 0, 11, 2}, 0, 1},
        {{712, 0, 11}, 0, 1},
        {{770, 0, 11, 0}, 0, 0},
        {{780, 0, 11, 10, 0}, 1, 0},
        {{780, 0, 11, 10, 1}, 0, 0},
        {{791, 0, 11}, 0, 0},
        {{921, 0, 101}, 0, 0},
        {{926, 0, 100, -2, -2, -2, 2, 0}, 1, 0},
        {{1111, 0, 1, 140}, 0, 0},
        {{1140, 0, 1, -3}, 0, 0},
        {{1141, 0, 1}, 1, 0},
        {{1191, 0, 1, 4, 0}, 0, 0},
        {{1215, 0, 1, 0}, 0, 0},
        {{1221, 0, 1}, 1, 0},
        {{1304, 0, ca, 2, 0}, 1, 0},
        {{1400, 0, 0, 1}, 1, 0},
        {{1400, 0, 0, 2}, 0, 0},
        {{1510, 0, 0, 11}, 1, 0},
        {{1510, 0, 0, 10}, 0, 0},
        {{1511, 0, 0}, 1, 0},
        {{1600, 0, -7}, 0, 0},
        {{1601, 0, -7, a, 0}, 0, 0},
        {{1602, 0, -7, 1, 0}, 0, 0},
        {{1820, 0}, 0, 0},
        {{1820, 1}, 1, 0},
        {{2502, 0}, 1, 0},  // tutorials are on by default
        {{2510, 0, 3}, 0, 0},  // and category 3 was never announced
        // Loyalty, traits, units, old provinces, the trigger, proposals.
        {{714, 0, 11, 0}, 1, 0},
        {{714, 0, 11, 2}, 0, 0},
        {{714, 0, 10, 0}, 0, 0},  // a clan lord's loyalty does not count
        {{723, 0, 11, 3}, 1, 0},
        {{723, 0, 11, 1}, 0, 0},
        {{723, 0, 11, 8}, 0, 0},
        {{916, 0, 100}, 0, 0},
        {{916, 1, 100}, 1, 0},
        {{922, 0, 100, 0}, 0, 0},
        {{1010, 0, 11, 100}, 0, 1},
        {{1050, 0, -7, ca}, 0, 0},
        {{1063, 0, -7}, 0, 0},
        {{1102, 0, 0, a}, 1, 1},
        {{1102, 0, 0, b}, 0, 1},
        {{1103, 0, 1, a, 0, 0}, 1, 1},
        {{1103, 0, 1, a, 1, 0}, 1, 1},
        {{1103, 0, 1, a, 2, 0}, 0, 1},
        {{1103, 0, 1, b, 1, 0}, 0, 1},
        {{1103, 0, 2, a, 1, 0}, 0, 1},
        {{1104, 0, 0}, 1, 0},
        {{1104, 0, 2}, 0, 0},
        {{1810, 0, 0}, 0, 0},
        {{2520, 0}, 0, 0},
        {{2530, 0}, 0, 0},
        {{3033, 0, 11, 0, 42, 1}, 1, 0},
        {{3033, 0, 10, 0, 42, 1}, 0, 0},
        {{3033, 0, 11, 1, 42, 1}, 1, 0},
        {{3033, 0, 11, 2, 42, 1}, 0, 0},
        {{3033, 0, 11, 0, 43, 1}, 0, 0},
        {{3033, 0, 11, 0, 42, 8}, 0, 0},
        {{3037, 0, 1, 0, 42, 5}, 1, 0},
        {{3037, 0, 2, 0, 42, 5}, 0, 0},
        {{3038, 0, 100, 0, 42, 5}, 0, 0},
        {{3034, 0, a, 0, 42, 0}, 0, 0},
        {{3035, 0, ca, 0, 42, 2}, 0, 0},
        {{3036, 0, -7, 0, 42, 5}, 0, 0},
        {{3039, 0, 0, 0, 42, 5}, 0, 0},
        {{3040, 0, 0, 0, 42, 5}, 0, 0},
        {{3041, 0, -7, 0, 42, 5}, 0, 0},
        {{614, 0, a, b, 1}, 0, 0},  // no clan is at war with B
        {{614, 1, a, b, 1}, 1, 0},
        {{616, 0, a, b, 2, 100}, 1, 0},
        {{616, 0, a, a, 3, 0}, 0, 0},
        {{682, 0, a, a, 2}, 1, 0},
        {{682, 0, a, 140, 2}, 0, 0},
        {{800, 0, 11}, 0, 0},
        {{800, 0, 12}, 0, 0},
        {{841, 0, 11, 42}, 0, 0},
        {{1175, 0, 1, 2, 0}, 0, 0},
        {{1180, 0, 1, -2}, 0, 0},
        {{1180, 0, 1, 9}, 0, 0},
        {{3031, 0, 11}, 1, 0},
        {{3031, 0, 20}, 0, 0},
        {{3015, 0, 5}, 1, 0},
        {{3015, 0, 6}, 0, 0},
        {{3015, 0, 600}, 0, 0},
        {{3020, 0, 0, 0, 0, 0, 0}, 1, 0},
        {{3022, 0, 11, 0, 0, 0, 0, 0}, 1, 0},
        {{3022, 0, 10, 0, 0, 0, 0, 0}, 0, 0},
        {{3022, 0, 11, 1, 0, 0, 0, 0}, 1, 0},
        {{3022, 0, 10, 1, 0, 0, 0, 0}, 0, 0},
        {{3024, 0}, 1, 0},
        {{3025, 0}, 1, 0},
        // Corps figures (none while the corps figures are not built).
        {{1301, 0, ca, 2, 0}, 1, 0},
        {{1302, 0, ca, 4, 0}, 0, 0},
        {{670, 0, ca, a, 2, 5}, 1, 0},
        {{670, 0, ca, 140, 2, 5}, 0, 0},
        {{685, 0, a, 2, 0}, 1, 0},
        {{1500, 0, 0, -2, 2, 12}, 1, 0},  // rank value -1 against 11 - 12
        {{1500, 0, 0, 5, 2, 12}, 0, 0},
        // Figures a script gives beyond the 32-bit range once scaled: a
        // year past 178,956,970, a rank at the range's end.
        {{1500, 0, 0, -2, 4, INT32_MIN}, 0, 0},
        {{310, 0, 178956971, 0, 0}, 1, 1},
        {{312, 0, 0, 0, 178956971, 0}, 1, 1},
        {{321, 0, 178956971, 0, 0}, 1, 1},
        {{321, 0, -178956971, 0, 4}, 1, 1},
        // The opcodes that test nothing.
        {{552, 0, a}, 0, 0},
        {{552, 1, a}, 1, 0},
        {{689, 0, a, 2, 0}, 0, 0},
        {{911, 0, 100, 0, 0}, 0, 0},
        {{914, 1, 100, 0}, 1, 0},
        {{1350, 0, 0}, 0, 0},
        {{2570, 0}, 0, 0},
        {{2571, 1}, 1, 0},
        {{3030, 0, 11}, 1, 0},
        {{3030, 0, 20}, 0, 0},
        // A few of the feasibility set beside them.
        {{700, 0, 11, a}, 1, 1},
        {{500, 0, 147, 0}, 0, 0},
        {{510, 1, a, 10}, 0, 1},
    };
  }
  int32_t A() const { return a_->number; }
  int32_t B() const { return b_->number; }

  daimyou* a_ = nullptr;
  daimyou* b_ = nullptr;
  gundan* ca_ = nullptr;
  CorpsHost host_;
  bushou* o11_ = nullptr;
  bushou* o12_ = nullptr;
};

int32_t Evaluate(const std::vector<int32_t>& record, int32_t mode) {
  int32_t r = -1;
  EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(record.data()), &r, mode);
  return r;
}

// A condition record and its truth when evaluated.
struct Case {
  std::vector<int32_t> record;
  int32_t truth;
};
void ExpectTruths(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string name;
    for (int32_t w : c.record) name += std::to_string(w) + " ";
    EXPECT_EQ(Evaluate(c.record, kConditionEvaluate), c.truth) << name;
  }
}

TEST_F(WorldConditionsTest, TheTableOfRecordsGivesItsTruthInModesZeroAndTwo) {
  const std::vector<Row> rows = Rows();
  for (const Row& row : rows) {
    std::string name;
    for (int32_t w : row.record) name += std::to_string(w) + " ";
    EXPECT_EQ(Evaluate(row.record, kConditionEvaluate), row.truth) << name;
    EXPECT_EQ(Evaluate(row.record, kConditionFeasibility), row.feasible) << name;
  }
}

TEST_F(WorldConditionsTest, OperandsThatNameNothingMakeEveryConditionFalse) {
  // Operands outside every table and the slot codes with no slot behind
  // them: nothing resolves, nothing is read through a missing record.
  for (int32_t opcode : {553, 566, 615, 617, 618, 619, 623, 639, 640, 641, 650, 653, 672, 681, 683, 686, 687,
                         688, 694, 697, 698, 701, 702, 713, 717, 718, 721, 722, 750, 761, 770, 780, 790, 791,
                         792, 793, 820, 842, 910, 917, 918, 919, 920, 921, 926, 927, 1000, 720, 731, 740,
                         745, 760, 762, 830, 840, 502, 540, 541, 543, 562, 563, 564, 565, 567, 610, 612, 630,
                         1100, 1101, 1110, 1111, 1120, 1121, 1130, 1140, 1141, 1142, 1145, 1146, 1170, 1190,
                         1191, 1201, 1210, 1211, 1215, 1220, 1221, 1222, 1300, 1303, 1304, 1308, 1320, 1330,
                         1400, 1410, 1420, 1421, 1510, 1511, 1600, 1601, 1602, 1850, 3029, 3030, 632, 1131, 1132,
                         1143, 1193, 561, 797, 771, 810, 620, 621, 624, 794, 795, 796, 651, 1135,
                         1173, 1183, 1307, 693, 1181, 1182, 1192, 900, 901}) {
    const std::vector<int32_t> record = {opcode, 0, 7000, -7, 3, -1, -2, 0};
    EXPECT_EQ(Evaluate(record, kConditionEvaluate), 0) << opcode;
  }
}

// The opcodes of the engagement and corps-support table below.
const std::vector<int32_t> kEngagementOpcodes = {1020, 1021, 1052, 1060, 1061, 1062, 1063, 1064, 1305, 1306,
                                                 1310, 1362, 1363, 1364, 1411, 1422, 1423, 730,  732,  733,
                                                 734,  924,  643,  1184, 1214, 1137, 1176, 1213};

// The army planner and the attack planner: plans only against castle 2
// (and, for the planner of the screens, any target) with corps `partner`.
class Planners : public WorldAiLink, public WorldScreensLink {
 public:
  void CollectCorpsTargets(gundan* corps, std::vector<castle*>& out) override {
    out = corps == from ? targets : std::vector<castle*>{};
  }
  bool PlanCorpsAttack(gundan* corps, castle* target, gundan* with) override {
    asked.push_back(target);
    return corps == from && with == partner && target == goal;
  }
  int32_t CountArmyPlans(gundan* corps, const ObjectRef&) override { return corps == from ? 1 : 0; }
  gundan* from = nullptr;
  gundan* partner = nullptr;
  castle* goal = nullptr;
  std::vector<castle*> targets;
  std::vector<castle*> asked;
};

class ProposalHost : public CorpsHost {
 public:
  kind21* CurrentProposal() override { return proposal; }
  kind21* proposal = nullptr;
};

// Officer 13 of A leads unit 0 (1,000 soldiers) and officer 21 of B unit 1
// (3,000), which heads for A's castle 1; both are in one engagement in
// district 100. Unit 2 of A stands apart. The current proposal's integer
// parameters 0-2 name the three units (operands -6, -5, -4), parameter 4
// A's second corps (corps operand -4). A is the
// player's clan; its second corps (led by retainer 14, castle 5 beside
// castle 1) may support the main corps.
TEST_F(WorldConditionsTest, EngagementsAndCorpsSupportGiveTheirTruth) {
  gundan* cb = b_->GetFirstCorps();
  bushou* o13 = Retainer(13, ca_);
  bushou* o21 = Retainer(21, cb);
  unit* u0 = Unit(ca_);
  unit* u1 = Unit(cb);
  unit* u2 = Unit(ca_);
  UnitTroops(*u0) = 1000;
  UnitTroops(*u1) = 3000;
  o13->location.SetUnit(u0);
  o21->location.SetUnit(u1);
  u1->target.SetCastle(world().GetCastle(1));
  u0->route_plan.steps[1].flag = 7;  // the current order of unit 0
  u0->route_plan.count = 1;
  // Officer 22 of B works on a construction (a duty of kind 1 and 5) and
  // holds post 5.
  bushou* o22 = Retainer(22, cb);
  ninmu* work = AllocateNinmu(1);
  ASSERT_NE(work, nullptr);
  o22->location.SetDuty(work);
  o22->duty.SetRecordKind19(world().GetKind19(5));
  facility* type3 = world().GetFacility(3);
  type3->id = 3;
  type3->first = 1;
  world().GetCastle(1)->facility_flags = uint64_t{1} << 3;
  // Castle 4 of A's main corps stands in district 100 (held by officer 11)
  // under a castle policy, and A has policy points: the corps may command it.
  castle* c4 = world().GetCastle(4);
  c4->province_index = 100;
  c4->policy = 2;
  a_->policy_points = 1;
  // Clan C (lord 30), at war with A: its unit attacks castle 1 as its
  // current order, and castle 4 only in an order queued behind it.
  gundan* cc = nullptr;
  daimyou* clanC = LedClan(30, &cc);
  clanC->number = 2;
  unit* u3 = Unit(cc);
  u3->route_plan.steps[0].flag = 9;
  u3->route_plan.steps[0].target.SetCastle(world().GetCastle(1));
  u3->route_plan.steps[1].flag = 9;
  u3->route_plan.steps[1].target.SetCastle(world().GetCastle(4));
  kind35* e = world().AllocUnitGroup();
  ASSERT_NE(e, nullptr);
  e->values[0] = e->values[1] = 0;
  e->district = world().GetProvince(100);
  for (unit* u : {u0, u1}) {
    WeakRef<unit> ref;
    ref.Set(u);
    e->sides[u == u0 ? 0 : 1].push_back(ref);
    u->group.Set(e);
  }
  kind21* proposal = world().GetKind21(1);
  proposal->block[0] = u0->GetIndex();
  proposal->block[1] = u1->GetIndex();
  proposal->block[2] = u2->GetIndex();
  ProposalHost host;
  host.corps = ca_;
  host.proposal = proposal;
  SetEventHostLink(&host);
  play().player = a_->lord;

  gundan* second = world().AllocateCorps();
  ASSERT_NE(second, nullptr);
  second->clan = a_;
  second->leader = Retainer(14, second);
  WeakRef<gundan> entry;
  entry.Set(second);
  a_->corps_list.push_back(entry);
  castle* c5 = OwnedCastle(5, second);
  c5->neighbours[2] = world().GetCastle(1);
  ca_->mode = 1;

  Planners planners;
  planners.from = ca_;
  planners.partner = second;
  planners.goal = world().GetCastle(2);
  planners.targets = {world().GetCastle(1), world().GetCastle(2)};
  SetWorldAiLink(&planners);
  SetWorldScreensLink(&planners);

  proposal->block[4] = second->GetIndex();
  const int32_t a = A(), b = B(), ca = -2, c2 = -4, none = -9;  // the context corps, parameter 4, slot 3
  const std::vector<Case> cases = {
      {{1063, 0, -6}, 1},
      {{1063, 0, -4}, 0},
      {{1062, 0, -6, 2, 1000}, 1},
      {{1062, 0, -6, 4, 1000}, 0},
      // Both officers' units in one engagement; the place only when byte 20
      // asks for it (then an unresolved district fails).
      {{1020, 0, 13, 21, 100, 1}, 1},
      {{1020, 0, 13, 21, 101, 1}, 0},
      {{1020, 0, 13, 21, 7000, 0}, 1},
      {{1020, 0, 13, 21, 7000, 1}, 0},
      {{1020, 0, 13, 11, 100, 0}, 0},
      {{1052, 0, 13, b, 100, 1}, 1},
      {{1052, 0, 13, b, 7000, 0}, 1},
      {{1052, 0, 13, b, 7000, 1}, 0},
      {{1052, 0, 13, 140, 0, 0}, 0},
      {{1052, 0, 11, b, 0, 0}, 0},
      // One unit a side; soldiers 1,000 against 3,000.
      {{1021, 0, -6, 2, 1}, 1},
      {{1021, 0, -6, 3, 2}, 0},
      {{1021, 0, -4, 2, 0}, 0},
      {{1060, 0, -6, 3, 5}, 1},
      {{1060, 0, -6, 3, 10}, 1},
      {{1060, 0, -6, 3, 26}, 0},
      {{1060, 0, -6, 5, 0}, 0},
      {{1060, 0, -5, 3, 25}, 1},
      {{1061, 0, -6, 2, 300}, 1},
      {{1061, 0, -5, 2, 300}, 1},
      {{1061, 0, -6, 2, 299}, 0},
      {{1061, 0, -6, 0, 301}, 0},
      // Unit 1 heads for the player's castle 1; unit 0 for nothing.
      {{1064, 0, ca, -5}, 1},
      {{1064, 0, ca, -6}, 0},
      {{1064, 0, none, -5}, 0},
      // Corps: the amount and the support rule the supported side gives are
      // not built (none); the region target is the purpose byte.
      {{1305, 0, ca, 0, 0, 0, 2, 0}, 1},
      {{1305, 0, none, 0, 0, 0, 2, 0}, 0},
      {{1306, 0, ca, 150, 1}, 0},
      {{1310, 0, ca, 1}, 1},
      {{1310, 0, ca, 2}, 0},
      {{1362, 0, ca}, 0},
      {{1363, 0, c2, ca}, 1},
      {{1363, 0, ca, c2}, 0},
      {{1363, 0, c2, c2}, 0},
      {{1364, 0, ca, c2}, 1},
      {{1364, 0, ca, ca}, 0},
      {{1364, 0, c2, ca}, 0},
      // Officers' duties and their units' orders.
      {{730, 0, 22, 0}, 1},
      {{730, 0, 22, 5}, 1},
      {{730, 0, 22, 3}, 0},
      {{730, 0, 13, 0}, 0},
      {{732, 0, 13, 7}, 1},
      {{732, 0, 13, 0x107}, 1},
      {{732, 0, 13, 6}, 0},
      {{732, 0, 22, 0}, 0},
      {{733, 0, 21}, 1},
      {{733, 0, 13}, 0},
      {{734, 0, 22}, 1},
      {{734, 0, 13}, 0},
      // Castles: the corps' command on another clan's castle, the facility
      // type set; the district and range rules they ask are not built.
      {{1184, 0, 4, ca}, 1},
      {{1184, 0, 4, c2}, 0},
      {{1184, 0, 2, ca}, 0},
      {{1184, 0, 7000, ca}, 0},
      {{1214, 0, 1, 3}, 1},
      {{1214, 0, 4, 3}, 0},
      {{1214, 0, 1, 60}, 0},
      {{924, 0, 100, ca, 0, 1}, 0},
      {{1137, 0, 1, 2}, 1},
      {{1137, 0, 4, 2}, 0},
      {{1137, 0, 1, b}, 0},
      {{1176, 0, 1, 3, 0}, 0},  // no food maximum while parameter 163 is not authored
      {{1213, 0, 1, 3, 0}, 1},
      {{1213, 0, 4, 3, 2}, 1},  // an upgrade asks for no builder
      {{1213, 0, 1, 150, 0}, 0},
      {{643, 0, a, 5, 1, 0}, 0},
      // The tribe's dispatch rule and its state are not built: no success.
      {{1411, 0, 0, a}, 0},
      {{1422, 0, 0, a, 4}, 0},
      {{1422, 0, 0, 140, -1}, 0},
      {{1423, 0, 0, ca}, 0},
  };
  ExpectTruths(cases);
  // The attack test skips the attacking corps' own castle 1.
  EXPECT_EQ(std::count(planners.asked.begin(), planners.asked.end(), world().GetCastle(1)), 0);

  // A corps of the clan already supporting the main corps closes it to
  // others; a supporting corps may not support.
  ca_->target_corps = ca_;
  EXPECT_EQ(Evaluate({1363, 0, c2, ca}, kConditionEvaluate), 0);
  ca_->target_corps = nullptr;
  second->mode = 2;
  EXPECT_EQ(Evaluate({1363, 0, c2, ca}, kConditionEvaluate), 0);

  SetWorldAiLink(nullptr);
  SetWorldScreensLink(nullptr);
  SetEventHostLink(&host_);
}

// The opcodes of the siege table below.
const std::vector<int32_t> kSiegeOpcodes = {632, 1131, 1132, 1143, 1193};

// Clan C (lord 30), at war with A, holds castle 1's district 101: its unit
// led by officer 31 (800 soldiers) stands there with the attack on castle
// 1 as its current order, so it besieges castle 1. A unit of B, allied
// with A, attacks castle 1 as well but does not hold the district; castle
// 4 is attacked by nobody.
TEST_F(WorldConditionsTest, SiegesGiveTheirTruth) {
  gundan* cc = nullptr;
  daimyou* clanC = LedClan(30, &cc);
  clanC->number = 2;
  castle* c1 = world().GetCastle(1);
  province* p101 = world().GetProvince(101);
  p101->clan = clanC;
  auto attacker = [&](gundan* corps, int32_t soldiers) {
    unit* army = Unit(corps);
    army->serial = 7;
    UnitTroops(*army) = soldiers;
    WeakRef<unit> ref;
    ref.Set(army);
    p101->armies_here.push_back(ref);
    army->current_province = p101;
    army->route_plan.count = 0;
    army->route_plan.steps[0].flag = 9;
    army->route_plan.steps[0].target.SetCastle(c1);
    return army;
  };
  unit* siege = attacker(cc, 800);
  Retainer(31, cc)->location.SetUnit(siege);
  attacker(b_->GetFirstCorps(), 5000);
  Retainer(21, b_->GetFirstCorps())->location.SetUnit(attacker(b_->GetFirstCorps(), 100));
  unit* idle = Unit(cc);
  idle->serial = 7;
  Retainer(32, cc)->location.SetUnit(idle);

  const int32_t a = A(), b = B(), c = 2;
  const std::vector<Case> cases = {
      {{1130, 0, 1}, 1},
      {{1130, 0, 4}, 0},
      // A castle of A besieged by C; not by B (allied, not holding the
      // district), never by A itself.
      {{632, 0, a, c}, 1},
      {{632, 0, a, b}, 0},
      {{632, 0, a, a}, 0},
      {{632, 0, c, a}, 0},
      {{632, 0, a, 140}, 0},
      {{1131, 0, 1, c}, 1},
      {{1131, 0, 1, b}, 0},
      {{1131, 0, 1, a}, 0},  // the owner
      {{1131, 0, 4, c}, 0},
      {{1131, 0, 7000, c}, 0},
      // Officer 31's unit besieges castle 1; 21's attacks without the
      // district, 32's stands idle, 11 stands at a castle.
      {{1132, 0, 1, 31}, 1},
      {{1132, 0, 1, 21}, 0},
      {{1132, 0, 1, 32}, 0},
      {{1132, 0, 1, 11}, 0},
      {{1132, 0, 4, 31}, 0},
      {{1143, 0, 1, c}, 1},
      {{1143, 0, 1, b}, 0},
      {{1143, 0, 4, c}, 0},
      {{1143, 0, 1, 140}, 0},
      // Only the besiegers' soldiers count: 800.
      {{1193, 0, 1, 2, 800}, 1},
      {{1193, 0, 1, 3, 801}, 0},
      {{1193, 0, 1, 7, 0}, 0},
      {{1193, 0, 4, 1, 0}, 0},
  };
  ExpectTruths(cases);

  // The siege lifts once the unit turns to another order.
  siege->route_plan.steps[0].flag = 2;
  for (const std::vector<int32_t>& record : std::vector<std::vector<int32_t>>{
           {632, 0, a, c}, {1131, 0, 1, c}, {1132, 0, 1, 31}, {1193, 0, 1, 1, 0}}) {
    EXPECT_EQ(Evaluate(record, kConditionEvaluate), 0) << record[0];
  }
  EXPECT_EQ(Evaluate({1143, 0, 1, c}, kConditionEvaluate), 1) << "the district's holder stays";
}

// The opcodes of the table of the rules' services below.
const std::vector<int32_t> kRuleOpcodes = {561, 797, 771, 810, 620, 621, 624, 794, 795, 796, 651,
                                           1022, 1135, 1173, 1183, 1307, 1361, 693, 1181, 1182, 1192,
                                           900, 901};

// Script parameter 891 adds its two arguments; the map puts district 101
// in a region of kind 1.
class SupplyAndRegions : public ScriptParamEvaluator, public WorldMapLink {
 public:
  int32_t Evaluate(int32_t n, const ScriptParamArg (&args)[kScriptParamArgCount]) override {
    return n == 891 ? args[0].value + args[1].value : 0;
  }
  int32_t DistrictRegionKind(int32_t district) override { return district == 101 ? 1 : 0; }
};

// Retainers 15 (abilities 90/50/30/20, merit 2,500 of which 1,600 last
// year's: rank 2, promoted) and 16 (20/30/50/90, loyalty 9) of A stand at
// castle 4; rank 2 may hold a castle. The relation of A and B had its last
// contact 30 days ago. A unit of B (purpose 1) aims at castle 1 and a unit
// of A carries food stores of 30 and 20. The player leads A; clan C, at
// war with A, holds castle 6 next to A's castle 4 with 400 soldiers
// against A's 600.
TEST_F(WorldConditionsTest, TheRulesServicesGiveTheirTruth) {
  for (int32_t rank = 0; rank < 4; ++rank) {
    world().GetMibun(rank)->id = static_cast<int16_t>(rank);
    world().GetMibun(rank)->merit_threshold = rank * 1000;
  }
  world().GetMibun(2)->flags |= 1;
  castle* c4 = world().GetCastle(4);
  bushou* o15 = Serve(Retainer(15, ca_), c4);
  bushou* o16 = Serve(Retainer(16, ca_), c4);
  o15->merit = 2500;
  o15->merit_last_year[0] = 1600;
  SetAbilities(o15, 90, 50, 30, 20);
  SetAbilities(o16, 20, 30, 50, 90);
  o16->loyalty_block[1] = -1;

  gaikou_relation* rel = GetRelation(a_, b_, 0);
  ASSERT_NE(rel, nullptr);
  rel->last_contact.FromDays(DateToDays(play().current_date) - 30);

  gundan* cb = b_->GetFirstCorps();
  unit* aiming = Unit(cb);
  aiming->serial = 5;
  UnitPurpose(*aiming) = 1;
  aiming->target.SetCastle(world().GetCastle(1));
  unit* supplied = Unit(ca_);
  supplied->serial = 6;
  UnitFoodStore(*supplied, 0) = 30;
  UnitFoodStore(*supplied, 1) = 20;
  kind21* proposal = world().GetKind21(1);
  proposal->block[0] = supplied->GetIndex();
  proposal->block[1] = 699;  // a free unit record
  ProposalHost host;
  host.corps = ca_;
  host.proposal = proposal;
  SetEventHostLink(&host);

  c4->policy = 2;
  ca_->funds_new = 120;

  play().player = a_->lord;
  gundan* cc = nullptr;
  daimyou* clanC = LedClan(30, &cc);
  clanC->number = 2;
  castle* c6 = OwnedCastle(6, cc);
  c6->soldiers = 400;
  // C's castle 6 and B's castle 2 stand next to A's castle 4.
  c4->neighbours[0] = c6;
  c4->neighbours[1] = world().GetCastle(2);
  // A's AI counts C among its five unfriendly clans.
  a_->unfriendly_force[0] = clanC;
  // Castle 4 stands on the front line (class 1: tendencies 0-2 allowed)
  // and leans to tendencies 1 and 3.
  c4->castle_class = 1;
  c4->tendency[1] = 4;
  c4->tendency[3] = 7;
  world().GetProvince(100)->controlling_castle = c4;
  world().GetProvince(101)->controlling_castle = nullptr;

  SupplyAndRegions rules;
  ScopedEvaluator scoped(&rules);
  WorldMapLink* map = &WorldMap();
  SetWorldMapLink(&rules);

  const int32_t a = A(), b = B(), ca = -2;
  const std::vector<Case> cases = {
      // Promotions: 15 reached rank 2 this year; a lord never is due.
      {{561, 0, a}, 1},
      {{561, 0, b}, 0},
      {{797, 0, 15}, 1},
      {{797, 0, 16}, 0},
      {{797, 0, 10}, 0},
      // Aptitude: a soldier, an administrator, neither (11's abilities are
      // halved to 60 by his condition), a lord.
      {{771, 0, 15, 1}, 1},
      {{771, 0, 16, 2}, 1},
      {{771, 0, 11, 0}, 1},
      {{771, 0, 10, 0}, 1},
      {{771, 0, 15, 2}, 0},
      // Loyalty warnings: 10 gives 1, 9 gives 2, 6 gives 3; a lord 0.
      {{810, 0, 15, 2, 1}, 1},
      {{810, 0, 16, 2, 2}, 1},
      {{810, 0, 11, 2, 3}, 1},
      {{810, 0, 10, 2, 0}, 1},
      {{810, 0, 15, 2, 0}, 0},
      // The last contact, 30 days ago.
      {{620, 0, a, b, 30}, 1},
      {{620, 0, a, b, 31}, 0},
      {{620, 0, a, b, -1}, 0},
      {{620, 0, a, a, 5}, 1},
      {{620, 0, a, 140, 5}, 0},
      {{621, 0, a, b, 2, 30}, 1},
      {{621, 0, b, a, 2, 30}, 1},
      {{621, 0, a, b, 4, -1}, 0},  // a negative reference
      {{621, 0, a, a, 2, 0}, 1},   // no relation counts 0 days
      // Diplomatic actions by type: allies are not offered an alliance;
      // types outside 0-8 and one clan on both ends give nothing.
      {{624, 0, a, b, 0}, 0},
      {{624, 0, a, b, 9}, 0},
      {{624, 0, a, b, -1}, 0},
      {{624, 0, a, a, 4}, 0},
      // A district without a castle as a fief (mode 1), with one as its
      // castle's lord (rank 2 may), for 15; 16's rank may not.
      {{794, 0, 15, 100, 1, 0, 0}, 1},
      {{794, 0, 15, 101, 1, 0, 0}, 0},
      {{794, 0, 12, 100, 1, 0, 0}, 0},
      {{795, 0, 15, 101, 0, 0}, 1},
      {{795, 0, 15, 100, 0, 0}, 0},
      {{795, 0, 16, 101, 0, 0}, 0},
      {{796, 0, 15, 0, 0}, 1},
      {{796, 0, 16, 0, 0}, 0},
      {{651, 0, a, 0, 0}, 1},
      {{651, 0, b, 0, 0}, 0},
      // Script parameter 891 over the unit's food stores: 50 days.
      {{1022, 0, -6, 2, 50}, 1},
      {{1022, 0, -6, 0, 50}, 0},
      {{1022, 0, -5, 2, 0}, 0},
      // B's unit aims at castle 1: B is not at war with A.
      {{1135, 0, 1, 1}, 1},
      {{1135, 0, 1, 0}, 0},
      {{1135, 0, 1, 2}, 0},
      {{1135, 0, 1, 3}, 0},
      {{1135, 0, 4, 1}, 0},
      {{1173, 0, 1}, 1},
      {{1173, 0, 4}, 0},
      {{1183, 0, 4, 2}, 1},
      {{1183, 0, 4, 1}, 0},
      {{1307, 0, ca, 2, 120}, 1},
      {{1307, 0, ca, 4, 120}, 0},
      {{1307, 0, -9, 2, 0}, 0},
      // 600 against C's 400: a margin of 200, and 400 below 67% of 600
      // (402) but not below 66% (396).
      {{1361, 0, 200, 0}, 1},
      {{1361, 0, 201, 0}, 0},
      {{1361, 0, 1000, 67}, 1},
      {{1361, 0, 1000, 66}, 0},
      // The AI's hostility: an unfriendly clan; never toward an ally.
      {{693, 0, a, 2}, 1},
      {{693, 0, 2, a}, 0},
      {{693, 0, a, b}, 0},
      {{693, 0, a, 140}, 0},
      {{1181, 0, 4, 1}, 1},
      {{1181, 0, 4, 3}, 0},  // leaning to it, but not on the front line
      {{1181, 0, 4, 0}, 0},
      {{1181, 0, 4, -2}, 1},
      {{1181, 0, 4, 9}, 0},
      {{1182, 0, 4, 0}, 1},
      {{1182, 0, 4, 3}, 0},
      {{1182, 0, 4, -2}, 1},
      {{1182, 0, 4, -3}, 0},
      {{1192, 0, 2, ca}, 0},  // another clan's castle
      {{1192, 0, 4, -9}, 0},
      // District 100 of castle 1's area is ruled by castle 4; district 101,
      // where castle 1 of A's main corps stands, by nobody.
      {{900, 0, 100, 4}, 1},
      {{900, 0, 100, 1}, 0},
      {{900, 0, 101, 1}, 1},  // no ruling castle: its home castle
      {{900, 0, 7000, 1}, 0},
      {{901, 0, 101, ca}, 1},
      {{901, 0, 100, ca}, 0},  // no castle stands in it
      {{901, 0, 101, -9}, 0},
  };
  ExpectTruths(cases);
  // Allies with no requested castle and no army against each other may be
  // asked not to march on each other (type 4); an army of A aiming at B's
  // castle 2 closes it.
  EXPECT_EQ(Evaluate({624, 0, a, b, 4}, kConditionEvaluate), 1);
  unit* marching = Unit(ca_);
  marching->serial = 8;
  UnitPurpose(*marching) = 1;
  marching->target.SetCastle(world().GetCastle(2));
  EXPECT_EQ(Evaluate({624, 0, a, b, 4}, kConditionEvaluate), 0);
  // A second-line castle allows tendency 3.
  c4->castle_class = 2;
  EXPECT_EQ(Evaluate({1181, 0, 4, 3}, kConditionEvaluate), 1);
  EXPECT_EQ(Evaluate({1182, 0, 4, 0}, kConditionEvaluate), 0);
  // C's three target clans name B, or C's war goals aim at castle 2.
  EXPECT_EQ(Evaluate({693, 0, 2, b}, kConditionEvaluate), 0);
  clanC->priority_force[0] = b_;
  EXPECT_EQ(Evaluate({693, 0, 2, b}, kConditionEvaluate), 1);
  clanC->priority_force[0] = nullptr;
  clanC->priority_castle[0] = world().GetCastle(2);
  EXPECT_EQ(Evaluate({693, 0, 2, b}, kConditionEvaluate), 1);
  // The main corps may start building facility type 3 at its castle 4,
  // once the castle stands in a district.
  EXPECT_EQ(Evaluate({1192, 0, 4, ca}, kConditionEvaluate), 0);
  c4->province_index = 100;
  facility* type3 = world().GetFacility(3);
  type3->id = 3;
  type3->first = 1;
  EXPECT_EQ(Evaluate({1192, 0, 4, ca}, kConditionEvaluate), 1);
  // The player's own clan is the aiming unit's clan for mode 2.
  play().player = b_->lord;
  EXPECT_EQ(Evaluate({1135, 0, 1, 2}, kConditionEvaluate), 1);

  SetWorldMapLink(map);
  SetEventHostLink(&host_);
}

// The opcodes of the table of the conditions that ask the rules below.
const std::vector<int32_t> kServiceOpcodes = {501, 611, 542, 652, 551, 625, 696, 699, 671, 673, 645, 646, 647,
                                              1174, 1144, 1160, 772, 781, 719, 1150, 1171, 1172, 1223, 925,
                                              1030, 1360, 2580, 2581};

// The command screens (the corps command open, the player answering yes)
// and the strategic AI (a forecast whose outcome word is the number of
// units it was given), beside the proposal side of the world's host.
class AskingLinks : public WorldScreensLink {
 public:
  bool AskLogQuestionAbout(bushou* about, const char16_t* text) override {
    asked.push_back(about);
    texts.push_back(text != nullptr ? text : u"");
    return true;
  }
  std::vector<bushou*> asked;
  std::vector<std::u16string> texts;
};
class AskingHost : public CorpsHost {
 public:
  int32_t CheckCorpsCommand() override { return command; }
  int32_t ForecastCastleBattle(castle*, const std::vector<unit*>& units) override {
    return static_cast<int32_t>(units.size());
  }
  int32_t command = 0;
};

// A's attack target is B's castle 2, which one army of A and one of B aim
// at; policy 5 (at most level 4) needs prestige 100 at level 0 and 400 at
// level 1; castle 1 is A's home castle, with 11's wife placed there, and
// rear castle of A's lines; district 101, where castle 1 stands, is its
// area and keeps a finished settlement of category 2 in slot 0.
TEST_F(WorldConditionsTest, ConditionsAskingTheRulesGiveTheirTruth) {
  castle* c1 = world().GetCastle(1);
  castle* c2 = world().GetCastle(2);
  a_->castle_link1 = c2;
  a_->priority_castle[0] = world().GetCastle(4);  // the AI's list, not the attack target
  gundan* cb = b_->GetFirstCorps();
  unit* ours = Unit(ca_);
  ours->serial = 7;
  ours->target.SetCastle(c2);
  unit* theirs = Unit(cb);
  theirs->serial = 8;
  theirs->target.SetCastle(c2);

  seisaku* policy = world().GetSeisaku(5);
  policy->id = 5;
  policy->byte0 = 1;
  policy->bytes[0] = 0;
  policy->tail = 4;
  policy->levels[0].last = 100;
  policy->levels[1].last = 400;

  a_->home_castle = c1;
  a_->hime_list.push_back(o12_);
  c1->ai_line_class = 10;
  province* p101 = world().GetProvince(101);
  p101->home_castle = c1;
  settlement* village = world().GetSettlement(0);
  village->type = 2;
  p101->slots[0] = village;

  AskingLinks links;
  SetWorldScreensLink(&links);
  AskingHost host;
  host.corps = ca_;
  SetEventHostLink(&host);

  const int32_t a = A(), b = B(), ca = -2;
  std::vector<Case> cases = {
      // Duty links and candidate lists: none until the clan rules list them.
      {{501, 0, a}, 0},
      {{611, 0, a, b}, 0},
      {{542, 0, a, 0}, 0},
      {{652, 0, a}, 0},
      // The attack target castle, not the first of the AI's target list.
      {{551, 0, a, 2}, 1},
      {{551, 0, a, 4}, 0},
      {{551, 0, b, 2}, 0},
      {{551, 0, a, 7000}, 0},
      // Worth without the AI's war plans: 0.
      {{625, 0, a, b, 2, 0}, 1},
      {{625, 0, a, b, 2, 1}, 0},
      {{625, 0, a, 140, 2, 0}, 0},
      // Standing: A's 350 prestige and 600 soldiers against B's 1,000
      // soldiers and no prestige; the factor widens past 32 bits.
      {{696, 0, a, b, 4, 10}, 1},
      {{696, 0, a, b, 4, 100}, 0},
      {{696, 0, a, b, 0, INT32_MAX}, 1},
      {{696, 0, b, a, 0, 1}, 1},
      // The garrison figure of a corps is not built: never above the troops.
      {{699, 0, a}, 0},
      {{699, 0, b}, 0},
      // Policy 5 for A (prestige 350) but not for B (none); raising it
      // from a held level asks for the next level's prestige.
      {{671, 0, a}, 1},
      {{671, 0, b}, 0},
      {{673, 0, a, 5}, 1},
      {{673, 0, b, 5}, 0},
      {{673, 0, a, 60}, 0},
      // War planning: no castle, no figures; the default corps is A's (the
      // first clan's), whose attack target gives the figures 2, 100; A's
      // army aims at castle 2 but has no troops.
      {{645, 0, a, 0}, 1},
      {{645, 0, a, 1}, 0},
      {{645, 0, 140, 0}, 0},
      {{646, 0, a, 2}, 1},
      {{646, 0, b, 2}, 1},
      {{646, 0, a, 0}, 0},
      {{647, 0, a, 0}, 1},
      {{647, 0, a, 3}, 0},
      {{1174, 0, 2, 0}, 1},
      {{1174, 0, 2, 1}, 0},
      {{1174, 0, 7000, 0}, 0},
      // The forecast is given the corps' own army aiming at the castle.
      {{1144, 0, 2, ca}, 1},
      {{1144, 0, 1, ca}, 0},
      {{1144, 0, 2, -9}, 0},
      // Lines: castle 1 stands in the rear; the line tests are not built.
      {{1160, 0, 1, 10}, 1},
      {{1160, 0, 4, 10}, 0},
      {{1160, 0, 1, 1}, 0},
      {{1160, 0, 1, 4}, 0},
      // Officers' aptitude, bonds and reach: not built, never true.
      {{772, 0, 11}, 0},
      {{781, 0, 11, 12}, 0},
      {{1150, 0, 1, 11}, 0},
      // Fief standings are not built: nobody's trait leads his castle's
      // holders.
      {{719, 0, 11, 7}, 0},
      {{719, 0, 11, 300}, 0},
      // The most soldiers the staff may lead count 0 until built.
      {{1171, 0, 1, 4}, 1},
      {{1171, 0, 1, 1}, 0},
      {{1172, 0, 1, 3}, 1},
      {{1172, 0, 1, 0}, 0},
      // The women kept at the home castle are walked beside its staff.
      {{1223, 0, 1}, 1},
      {{1223, 0, 2}, 0},
      // District 101 still has undeveloped slots (flag 0) and a finished
      // one of category 2 (flag 1); district 100 has no castle standing.
      {{925, 0, 101, 0}, 1},
      {{925, 0, 101, 1}, 1},
      {{925, 0, 100, 0}, 0},
      {{1030, 0, -7, a}, 0},
      {{1360, 0}, 1},
      // No event is running a trigger: the player is not asked.
      {{2580, 0, -2}, 0},
      {{2581, 0, 3, 11}, 0},
  };
  ExpectTruths(cases);
  EXPECT_TRUE(links.asked.empty());

  // The other war-plan figure, an army with troops, a held policy, an
  // ordered slot, a closed command.
  a_->castle_link1 = nullptr;
  p101->selected_slot = 3;
  a_->policy_state[5] = 1;
  host.command = 4;
  ExpectTruths({
      {{646, 0, a, 0}, 1},
      {{646, 0, a, 2}, 0},
      {{647, 0, a, 0}, 1},
      {{673, 0, a, 5}, 0},
      {{925, 0, 101, 0}, 0},
      {{1360, 0}, 0},
      {{551, 0, a, 2}, 0},
  });
  a_->policy_levels[5] = 4;
  a_->policy_state[5] = 0;
  ExpectTruths({{{673, 0, a, 5}, 0}});

  // While a trigger runs with the tutorials on, the player answers: the
  // built-in question, then message 130012 about officer 11.
  EventTrigger trigger;
  trigger.kind = 1;
  m().currentTrigger = &trigger;
  SetOption(10, 1);
  ExpectTruths({{{2580, 0, -2}, 1}, {{2581, 0, 3, 11}, 1}, {{2581, 0, 3, 7000}, 0}, {{2580, 1, -2}, 0}});
  ASSERT_EQ(links.asked.size(), 3u);
  EXPECT_EQ(links.asked[0], nullptr);
  EXPECT_EQ(links.texts[0], u"チュートリアルを行いますか?");
  EXPECT_EQ(links.asked[1], o11_);
  SetOption(10, 0);
  ExpectTruths({{{2580, 0, -2}, 0}});
  m().currentTrigger = nullptr;

  SetWorldScreensLink(nullptr);
  SetEventHostLink(&host_);
}

// Every opcode of the language, evaluated in each mode with a record of its
// size and operands of 0: none reads outside its record or through a
// missing object. An opcode whose test is built (its evaluation does not
// end at its own marker; it may still ask a service that answers through
// the marker of its owner) must have its rows in the tables above, or in
// the tests of the engine's own conditions and of the heads; one still
// marked must have reached that marker of its own name.
TEST_F(WorldConditionsTest, EveryOpcodeReachesItsOwnTest) {
  struct Opcode {
    int32_t opcode;
    int32_t bytes;
    const char* name;
  };
  const std::vector<Opcode> language = {
#define SWEEP_ROW(opcode, bytes, Name) {opcode, bytes, "events/FlowCondition::" #Name},
#define SWEEP_FALSE(opcode, bytes) {opcode, bytes, nullptr},
      FLOW_CONDITION_LIST(SWEEP_ROW, SWEEP_FALSE)
#undef SWEEP_ROW
#undef SWEEP_FALSE
  };
  EXPECT_EQ(language.size() + 2, 289u) << "and the two groups";
  std::set<int32_t> tested;
  for (const Row& row : Rows()) tested.insert(row.record[0]);
  tested.insert(kEngagementOpcodes.begin(), kEngagementOpcodes.end());
  tested.insert(kSiegeOpcodes.begin(), kSiegeOpcodes.end());
  tested.insert(kRuleOpcodes.begin(), kRuleOpcodes.end());
  tested.insert(kServiceOpcodes.begin(), kServiceOpcodes.end());
  // Tested beside the engine (flow_condition_test) and with the heads.
  for (int32_t opcode : {0, 10, 20, 30, 31, 40, 105, 310, 311, 312, 313, 320, 321, 340, 350, 351, 1860, 90000,
                         90002, 90010, 90020, 90030, 90040, 90045, 90050, 90051, 90060, 90070, 90080}) {
    tested.insert(opcode);
  }
  int32_t pending = 0;
  for (const Opcode& op : language) {
    std::vector<int32_t> record(static_cast<size_t>(op.bytes / 4), 0);
    record[0] = op.opcode;
    for (int32_t mode = 0; mode <= 4; ++mode) Evaluate(record, mode);
    if (op.name != nullptr && zora::NotBuiltYetReached(op.name)) {
      ++pending;
      continue;
    }
    EXPECT_TRUE(tested.count(op.opcode) != 0) << op.opcode << " has no row of its own";
  }
  std::cout << "[ sweep ] " << language.size() - pending << " of " << language.size()
            << " conditions built, " << pending << " still marked as not built\n";
}

}  // namespace
