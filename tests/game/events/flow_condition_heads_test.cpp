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

  kind21* proposal = nullptr;
  gundan* corps = nullptr;
  castle* proposalCastle = nullptr;
  bushou* officer = nullptr;
  daimyou* fixed = nullptr;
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
  int32_t Head(int32_t opcode, int32_t kind) {
    const int32_t record[] = {opcode, 0, kind, 3, 1};
    int32_t r = 0;
    EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(record), &r, kConditionEvaluate);
    return r;
  }
  std::vector<const void*> Slot(int32_t n) { return Contents(host_.lists->at(n)); }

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

}  // namespace
