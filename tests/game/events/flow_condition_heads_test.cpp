// The quantifier heads: the objects each source kind puts into its
// candidate slot, the kinds that fail for a missing context, and the
// counted groups the heads open.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/events/event_host.h"
#include "game/events/flow_condition.h"
#include "tests/game/events/events_fixture.h"

namespace {

using events_test::EventsTest;

// A proposal manager with its twelve candidate slots and the context the
// heads read.
class SlotHost : public EventHostLink {
 public:
  kind21* CurrentProposal() override { return proposal; }
  gundan* ContextCorps() override { return corps; }
  const void* SlotCurrent(int32_t slot) override { return current.at(slot); }
  void SetSlotCurrent(int32_t slot, const void* object) override { current.at(slot) = object; }
  vlib::ptr_list<const void*>* SlotCandidates(int32_t slot) override { return &lists->at(slot); }
  castle* ProposalCastle() override { return proposalCastle; }
  bushou* ContextOfficer() override { return officer; }
  daimyou* FixedClan(int32_t n) override { return n == 0 ? fixed : nullptr; }
  castle* ContextCastle() override { return singleCastle; }
  province* ContextProvince() override { return singleProvince; }
  int32_t CurrentProposalType() override { return proposalType; }
  int32_t ProposalFlag() override { return 1; }
  int32_t GatherTaskCandidates(gundan* from, vlib::ptr_list<const void*>& out, int32_t flagA, int32_t family,
                               int32_t otherCorps, int32_t strict, int32_t excluded, int32_t type) override {
    gathered = {flagA, family, otherCorps, strict, excluded, type};
    out.clear();
    if (from != nullptr && candidate != nullptr) out.push_back(candidate);
    return static_cast<int32_t>(out.size());
  }

  kind21* proposal = nullptr;
  gundan* corps = nullptr;
  castle* proposalCastle = nullptr;
  bushou* officer = nullptr;
  daimyou* fixed = nullptr;
  castle* singleCastle = nullptr;
  province* singleProvince = nullptr;
  int32_t proposalType = -1;
  const void* candidate = nullptr;
  std::vector<int32_t> gathered;
  std::array<const void*, 12> current{};
  // Made after the world (and its list pool) is reset.
  std::unique_ptr<std::array<vlib::ptr_list<const void*>, 12>> lists;
};

std::vector<const void*> Contents(vlib::ptr_list<const void*>& list) {
  std::vector<const void*> out;
  for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(n->value);
  return out;
}

// Clan A (officers 10 and 11 at castle 1, unit a at castle 1) borders
// clan B (officer 20 at castle 2, unit b); clan C (officer 30 at castle 3,
// nowhere near) is A's ally; every other pair is at war.
class FlowHeadsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    host_.lists = std::make_unique<std::array<vlib::ptr_list<const void*>, 12>>();
    SetEventHostLink(&host_);
    a_ = LedClan(10, &ca_);
    b_ = LedClan(20, &cb_);
    c_ = LedClan(30, &cc_);
    castle* c1 = OwnedCastle(1, ca_);
    castle* c2 = OwnedCastle(2, cb_);
    castle* c3 = OwnedCastle(3, cc_);
    c1->neighbours[0] = c2;
    c2->neighbours[0] = c1;
    o10_ = Serve(a_->lord, c1);
    o11_ = Serve(Retainer(11, ca_), c1);
    o20_ = Serve(b_->lord, c2);
    o30_ = Serve(c_->lord, c3);
    ua_ = Unit(ca_);
    ub_ = Unit(cb_);
    Station(ua_, c1);
    Station(ub_, c2);
    ASSERT_NE(ResetRelation(a_, c_, 1, 100, nullptr, nullptr, 0), nullptr);
    host_.corps = ca_;
  }
  void TearDown() override {
    host_.lists.reset();
    SetEventHostLink(nullptr);
    EventsTest::TearDown();
  }
  static void Station(unit* u, castle* at) {
    WeakRef<unit> ref;
    ref.Set(u);
    at->unit_list.push_back(ref);
  }
  int32_t Head(int32_t opcode, int32_t kind, int32_t operand = 3) {
    const int32_t record[] = {opcode, 0, kind, operand, 1, 1};
    int32_t r = 0;
    EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(record), &r, kConditionEvaluate);
    return r;
  }
  std::vector<const void*> Slot(int32_t n) { return Contents(host_.lists->at(n)); }

  castle* CastleN(int32_t n) { return world().GetCastle(n); }

  SlotHost host_;
  daimyou *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
  gundan *ca_ = nullptr, *cb_ = nullptr, *cc_ = nullptr;
  bushou *o10_ = nullptr, *o11_ = nullptr, *o20_ = nullptr, *o30_ = nullptr;
  unit *ua_ = nullptr, *ub_ = nullptr;
};

TEST_F(FlowHeadsTest, EachSourceKindFillsItsSlotInWorldOrder) {
  struct Case {
    const char* name;
    int32_t opcode, kind, slot;
    std::vector<const void*> expected;
  };
  const std::vector<Case> cases = {
      {"every clan", 90010, 0, 2, {a_, b_, c_}},
      {"clans not at war with the context clan, itself included", 90010, 1, 2, {a_, c_}},
      {"bordering enemy clans", 90010, 6, 2, {b_}},
      {"the officers of the context corps", 90000, 1, 1, {o10_, o11_}},
      {"the officers of the clans at war", 90000, 2, 1, {o20_}},
      {"the officers of the bordering enemies", 90000, 3, 1, {o20_}},
      {"the officers of the context clan", 90000, 4, 1, {o10_, o11_}},
      {"every corps", 90020, 0, 3, {ca_, cb_, cc_}},
      {"the units of the context corps", 90030, 1, 4, {ua_}},
      {"the units of the clans at war", 90030, 2, 4, {ub_}},
      {"the units of the context clan", 90030, 3, 4, {ua_}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Head(c.opcode, c.kind), 1) << c.name;
    EXPECT_EQ(Slot(c.slot), c.expected) << c.name;
  }
}

TEST_F(FlowHeadsTest, AMissingContextOrAKindOutOfRangeLeavesTheSlotEmpty) {
  EXPECT_EQ(Head(90000, 4), 1);
  EXPECT_FALSE(Slot(1).empty());
  EXPECT_EQ(Head(90000, 13), 0);
  EXPECT_TRUE(Slot(1).empty()) << "the list is emptied before the kind is checked";
  EXPECT_EQ(Head(90000, -1), 0);
  EXPECT_EQ(Head(90020, 2), 0) << "corps kind 2 is not a source";
  host_.corps = nullptr;
  for (int32_t kind : {1, 2, 3, 4}) EXPECT_EQ(Head(90000, kind), 0) << kind;
  EXPECT_EQ(Head(90010, 1), 0);
  EXPECT_EQ(Head(90030, 1), 0);
  EXPECT_TRUE(Slot(4).empty());
  EXPECT_EQ(Head(90000, 10), 0) << "no single officer";
  host_.officer = o30_;
  EXPECT_EQ(Head(90000, 10), 1);
  EXPECT_EQ(Slot(1), std::vector<const void*>{o30_});
}

TEST_F(FlowHeadsTest, NestedSourcesParametersAndTheTargetList) {
  // Kind 12: the officers of the clan an enclosing group is examining.
  EXPECT_EQ(Head(90000, 12), 0) << "no clan examined";
  host_.current[2] = b_;
  EXPECT_EQ(Head(90000, 12), 1);
  EXPECT_EQ(Slot(1), std::vector<const void*>{o20_});
  host_.current[3] = ca_;
  EXPECT_EQ(Head(90000, 11), 1);
  EXPECT_EQ(Slot(1), (std::vector<const void*>{o10_, o11_}));

  // Parameter lists: only a list of the head's kind, only valid records.
  kind21* proposal = world().GetKind21(0);
  proposal->values3[0] = 0;
  proposal->lists[0].push_back(reinterpret_cast<const void*>(intptr_t{20}));
  proposal->lists[0].push_back(reinterpret_cast<const void*>(intptr_t{6000}));
  proposal->lists[0].push_back(reinterpret_cast<const void*>(intptr_t{11}));
  EXPECT_EQ(Head(90000, 5), 0) << "no proposal";
  host_.proposal = proposal;
  EXPECT_EQ(Head(90000, 5), 1);
  EXPECT_EQ(Slot(1), (std::vector<const void*>{o20_, o11_}));
  EXPECT_EQ(Head(90010, 2), 0) << "list 0 holds officers, not clans";
  proposal->lists[0].clear();

  // Corps kind 6: the corps the target list's leaders lead.
  (*host_.lists)[0].push_back(o11_);
  (*host_.lists)[0].push_back(o20_);
  EXPECT_EQ(Head(90020, 6), 1);
  EXPECT_EQ(Slot(3), std::vector<const void*>{cb_});

  // The player's corps, none while play flag bit 2 is set.
  EXPECT_EQ(Head(90020, 1), 0) << "no player clan";
  play().play_flags |= 4u;
  EXPECT_EQ(Head(90020, 1), 1);
  EXPECT_TRUE(Slot(3).empty());
}

TEST_F(FlowHeadsTest, ACountedGroupKeepsTheSurvivorsAndTheLastCandidate) {
  // Clans whose lord is officer 20: at least one (true), more than one
  // (false); the survivors stay, current keeps the last clan examined.
  auto group = [](int32_t code, int32_t n) {
    return std::vector<int32_t>{99998, 0, 2, 9, 90010, 0, 0, code, n, 510, 0, -8, 20};
  };
  for (const auto& [code, n, expected] : std::vector<std::array<int32_t, 3>>{{3, 1, 1}, {4, 1, 0}, {2, 1, 1}, {7, 1, 0}}) {
    const std::vector<int32_t> g = group(code, n);
    int32_t r = -1;
    EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(g.data()), &r, kConditionEvaluate);
    EXPECT_EQ(r, expected) << code << " " << n;
    EXPECT_EQ(Slot(2), std::vector<const void*>{b_});
    EXPECT_EQ(host_.current[2], c_);
  }
  // A failing head makes the group false without running its members.
  const std::vector<int32_t> failing = {99998, 0, 2, 9, 90010, 0, 9, 0, 0, 510, 0, -8, 20};
  host_.current[2] = nullptr;
  int32_t r = -1;
  EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(failing.data()), &r, kConditionEvaluate);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(host_.current[2], nullptr);
}

// The places around the three clans: districts 100 and 101 of castle 1
// (clan A), 200 of castle 2 (clan B), 300 of castle 3 (clan C) and 400
// of no castle; 101 and 100 border each other and 200; district links 100-101, 101-200
// and 200-400; a tribe favouring A lives in 200, one that is gone in 300.
class FlowPlaceHeadsTest : public FlowHeadsTest {
 protected:
  void SetUp() override {
    FlowHeadsTest::SetUp();
    c1_ = CastleN(1);
    c2_ = CastleN(2);
    c3_ = CastleN(3);
    p100_ = District(100, c1_);
    p101_ = District(101, c1_);
    p200_ = District(200, c2_);
    p300_ = District(300, c3_);
    p400_ = District(400, nullptr);
    c1_->controlled_provinces.push_back(p100_);
    c1_->controlled_provinces.push_back(p101_);
    c2_->controlled_provinces.push_back(p200_);
    c3_->controlled_provinces.push_back(p300_);
    p101_->AddEdge(ProvinceEdge{p200_, 1, nullptr});
    p101_->AddEdge(ProvinceEdge{p100_, 1, nullptr});
    p100_->AddEdge(ProvinceEdge{p101_, 1, nullptr});
    p100_->AddEdge(ProvinceEdge{p200_, 1, nullptr});
    l0_ = Link(0, p100_, p101_);
    l1_ = Link(1, p101_, p200_);
    l2_ = Link(2, p200_, p400_);
    t0_ = Tribe(0, p200_);
    t0_->standings[1] = {a_, 10, GameDate()};
    t1_ = Tribe(1, p300_);
    t1_->state |= 1u;
  }
  kind34* Link(int32_t n, province* a, province* b) {
    kind34* link = world().GetKind34(n);
    link->ends[0] = a;
    link->ends[1] = b;
    return link;
  }
  tribe* Tribe(int32_t n, province* home) {
    tribe* t = world().GetTribe(n);
    t->id = static_cast<int16_t>(n);
    t->home = home;
    home->resident_tribe = t;
    return t;
  }
  int32_t CastleProvinces(int32_t which, int32_t castleCode) {
    const int32_t record[] = {90051, 0, which, castleCode, 3, 1};
    int32_t r = 0;
    EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(record), &r, kConditionEvaluate);
    return r;
  }

  castle *c1_ = nullptr, *c2_ = nullptr, *c3_ = nullptr;
  province *p100_ = nullptr, *p101_ = nullptr, *p200_ = nullptr, *p300_ = nullptr, *p400_ = nullptr;
  kind34 *l0_ = nullptr, *l1_ = nullptr, *l2_ = nullptr;
  tribe *t0_ = nullptr, *t1_ = nullptr;
};

TEST_F(FlowPlaceHeadsTest, EachSourceKindFillsItsSlotInWorldOrder) {
  ca_->target_corps = cc_;
  cc_->mode = 2;
  o10_->fief_list.push_back(p101_);
  o10_->fief_list.push_back(p100_);
  (*host_.lists)[0].push_back(o10_);
  (*host_.lists)[0].push_back(o11_);
  host_.current[2] = b_;
  struct Case {
    const char* name;
    int32_t opcode, kind, slot;
    std::vector<const void*> expected;
  };
  const std::vector<Case> cases = {
      {"every castle", 90040, 0, 5, {c1_, c2_, c3_}},
      {"the context corps' castles", 90040, 1, 5, {c1_}},
      {"the context corps' border castles", 90040, 2, 5, {c2_}},
      {"the castles of the clans at war", 90040, 3, 5, {c2_}},
      {"the neighbours of the castles of the clans at war", 90040, 4, 5, {c1_}},
      {"the context clan's castles", 90040, 5, 5, {c1_}},
      {"the castles of the supported corps", 90040, 10, 5, {c3_}},
      {"the castles of the target list's officers", 90040, 12, 5, {c1_}},
      {"the castles of the clan a group examines", 90040, 14, 5, {c2_}},
      {"every district link", 90045, 0, 6, {l0_, l1_, l2_}},
      {"links inside the context clan", 90045, 1, 6, {l0_}},
      {"links across the context clan's border, both sides owned", 90045, 2, 6, {l1_}},
      {"links inside the context corps", 90045, 3, 6, {l0_}},
      {"links across the context corps' border", 90045, 4, 6, {l1_}},
      {"every district with a home castle", 90050, 0, 7, {p100_, p101_, p200_, p300_}},
      {"the context corps' castles' districts", 90050, 1, 7, {p100_, p101_}},
      {"the context corps' castles' areas", 90050, 2, 7, {p100_, p101_}},
      {"the districts of the tribes favouring the context clan", 90050, 3, 7, {p200_}},
      {"the districts of the tribes at the corps' frontier", 90050, 5, 7, {p200_}},
      {"the districts of the enemies' neighbour castles of other clans", 90050, 6, 7, {p100_, p101_}},
      {"the context clan's castles' areas", 90050, 7, 7, {p100_, p101_}},
      {"the target list's fiefs", 90050, 11, 7, {p101_, p100_}},
      {"the districts of the enemies' castles", 90050, 12, 7, {p200_}},
      {"the fiefs' neighbourhood, by index, once each", 90050, 13, 7, {p100_, p101_, p200_}},
      {"every placed tribe", 90070, 0, 9, {t0_}},
      {"the tribes favouring the context clan", 90070, 1, 9, {t0_}},
      {"the tribes at the corps' frontier", 90070, 3, 9, {t0_}},
      {"the tribes of the fiefs of the corps' officers", 90070, 8, 9, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Head(c.opcode, c.kind), 1) << c.name;
    EXPECT_EQ(Slot(c.slot), c.expected) << c.name;
  }
  o10_->fief_list.push_back(p200_);
  EXPECT_EQ(Head(90070, 8), 1);
  EXPECT_EQ(Slot(9), std::vector<const void*>{t0_});
  cc_->mode = 0;
  EXPECT_EQ(Head(90040, 10), 0) << "the supported corps is not in a support arrangement";
  EXPECT_TRUE(Slot(5).empty());
}

TEST_F(FlowPlaceHeadsTest, RecordsTheContextObjectsAndTheCastleDistricts) {
  // Treasures: held by the corps' officers; the featured entries active,
  // empty, active count two, and the empty second is skipped.
  kahou* k0 = world().GetKind10(0);
  kahou* k2 = world().GetKind10(2);
  k0->id = 0;
  k0->state = 1;
  k2->id = 2;
  k2->state = 1;
  o11_->treasures.push_back(k2);
  EXPECT_EQ(Head(90060, 0), 1);
  EXPECT_EQ(Slot(8), (std::vector<const void*>{k0, k2}));
  EXPECT_EQ(Head(90060, 1), 1);
  EXPECT_EQ(Slot(8), std::vector<const void*>{k2});
  play().featured_treasures[0] = k0;
  play().featured_treasures[2] = k2;
  EXPECT_EQ(Head(90060, 6), 1);
  EXPECT_EQ(Slot(8), std::vector<const void*>{k0});

  facility* f3 = world().GetFacility(3);
  f3->id = 3;
  f3->first = 1;
  EXPECT_EQ(Head(90080, 0), 1);
  EXPECT_EQ(Slot(10), std::vector<const void*>{f3});
  EXPECT_EQ(Head(90080, 1), 0);
  EXPECT_TRUE(Slot(10).empty());

  // The proposal side's castle, single castle and single district.
  EXPECT_EQ(Head(90040, 11), 0);
  EXPECT_EQ(Head(90040, 13), 0);
  EXPECT_EQ(Head(90050, 14), 0);
  EXPECT_EQ(Head(90050, 15), 0);
  EXPECT_EQ(Head(90070, 9), 0);
  host_.proposalCastle = c2_;
  host_.singleCastle = c3_;
  host_.singleProvince = p300_;
  EXPECT_EQ(Head(90040, 11), 1);
  EXPECT_EQ(Slot(5), std::vector<const void*>{c2_});
  EXPECT_EQ(Head(90040, 13), 1);
  EXPECT_EQ(Slot(5), std::vector<const void*>{c3_});
  EXPECT_EQ(Head(90050, 14), 1);
  EXPECT_EQ(Slot(7), std::vector<const void*>{p200_});
  EXPECT_EQ(Head(90050, 15), 1);
  EXPECT_EQ(Slot(7), std::vector<const void*>{p300_});
  EXPECT_EQ(Head(90070, 9), 1);
  EXPECT_EQ(Slot(9), std::vector<const void*>{t0_});

  // A castle's districts by an operand; a third list does not exist.
  EXPECT_EQ(CastleProvinces(0, 1), 1);
  EXPECT_EQ(Slot(7), (std::vector<const void*>{p100_, p101_}));
  EXPECT_EQ(CastleProvinces(1, 2), 1);
  EXPECT_EQ(Slot(7), std::vector<const void*>{p200_});
  EXPECT_EQ(CastleProvinces(2, 1), 0);
  EXPECT_TRUE(Slot(7).empty());
  EXPECT_EQ(CastleProvinces(0, 349), 0) << "no such castle";

  // Without a context corps the kinds that need it fail, and kinds out of
  // range fail.
  host_.corps = nullptr;
  for (const auto& [opcode, kind] : std::vector<std::pair<int32_t, int32_t>>{
           {90040, 1}, {90040, 2}, {90040, 3}, {90040, 5}, {90040, 10}, {90045, 1}, {90045, 4},
           {90050, 1}, {90050, 5}, {90050, 6}, {90050, 12}, {90060, 1}, {90060, 2}, {90070, 1},
           {90070, 4}, {90070, 8}, {90040, 15}, {90045, 5}, {90050, 16}, {90060, 7}, {90070, 10},
           {90040, -1}}) {
    EXPECT_EQ(Head(opcode, kind), 0) << opcode << " " << kind;
  }
}

TEST_F(FlowPlaceHeadsTest, ACountedGroupOverCastles) {
  // A group whose only member is its head counts the valid castles.
  const std::vector<int32_t> count = {99998, 0, 1, 5, 90040, 0, 0, 2, 3};
  int32_t r = -1;
  EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(count.data()), &r, kConditionEvaluate);
  EXPECT_EQ(r, 1) << "three valid castles";
  EXPECT_EQ(Slot(5).size(), 3u);
}

TEST_F(FlowHeadsTest, TheTaskCandidateHeadAsksTheProposalManagerForTheTargetList) {
  // A group of the head alone: at least one candidate gathered.
  const std::vector<int32_t> group = {99998, 0, 1, 6, 90002, 0, 1, 0, 1, 0};
  auto run = [&] {
    int32_t r = -1;
    EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(group.data()), &r, kConditionEvaluate);
    return r;
  };
  host_.candidate = o11_;
  host_.proposalType = 17;
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(Slot(0), std::vector<const void*>{o11_});
  EXPECT_EQ(host_.gathered, (std::vector<int32_t>{0, 1, 0, 1, -1, -1})) << "bytes 12, 16, 20; type 17 is none";
  host_.proposalType = 42;
  host_.candidate = nullptr;
  EXPECT_EQ(run(), 0) << "nobody gathered";
  EXPECT_EQ(host_.gathered.back(), 42);
  EXPECT_TRUE(Slot(0).empty());
  host_.gathered.clear();
  host_.corps = nullptr;
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(host_.gathered.empty()) << "no context corps: nothing asked";
}

}  // namespace
