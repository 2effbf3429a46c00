// The operand lookups: record codes, clan numbers, the player's codes and
// the codes of the proposal being carried out; the styled names.

#include <gtest/gtest.h>

#include <string>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/unit.h"
#include "game/events/event_host.h"
#include "game/events/flow_operands.h"
#include "tests/game/events/events_fixture.h"

namespace {

using events_test::EventsTest;

// A proposal manager whose current proposal the test sets.
class ProposalHost : public EventHostLink {
 public:
  kind21* CurrentProposal() override { return proposal; }
  const void* SlotCurrent(int32_t slot) override { return slot == 1 ? slotOfficer : nullptr; }
  kind21* proposal = nullptr;
  const void* slotOfficer = nullptr;
};

class FlowOperandsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    SetEventHostLink(&host_);
  }
  void TearDown() override {
    SetEventHostLink(nullptr);
    EventsTest::TearDown();
  }
  ProposalHost host_;
};

TEST_F(FlowOperandsTest, ClanCodesAreClanNumbersAndParametersAreIndexes) {
  daimyou* byNumber = world().GetDaimyou(2);
  byNumber->number = 5;
  EXPECT_EQ(ResolveDaimyouOperand(5), byNumber) << "the clan whose number is 5";
  EXPECT_EQ(ResolveDaimyouOperand(700), nullptr);
  kind21* proposal = world().GetKind21(0);
  proposal->block[0] = 5;
  host_.proposal = proposal;
  EXPECT_EQ(ResolveDaimyouOperand(-7), world().GetDaimyou(5)) << "integer parameter 0 is a table index";
  EXPECT_EQ(ResolveDaimyouOperand(-13), nullptr);
  byNumber->number = -1;
}

TEST_F(FlowOperandsTest, ProposalParametersAndListsByKind) {
  kind21* proposal = world().GetKind21(1);
  for (int32_t i = 0; i < 5; ++i) proposal->block[i] = 10 + i;
  proposal->values3[0] = 0;  // list 0 holds officers
  proposal->values3[1] = 4;  // list 1 holds castles
  proposal->lists[0].push_back(reinterpret_cast<const void*>(intptr_t{33}));
  proposal->lists[1].push_back(reinterpret_cast<const void*>(intptr_t{7}));
  host_.proposal = proposal;
  for (int32_t code = -2; code >= -6; --code) {
    EXPECT_EQ(ResolveUnitOperand(code), world().GetUnit(10 + (code + 6))) << "unit code " << code;
  }
  EXPECT_EQ(ResolveBushouOperand(-12), world().GetBushou(10)) << "officer integer parameter 0";
  EXPECT_EQ(ResolveBushouOperand(-17), world().GetBushou(33)) << "officer list 0";
  EXPECT_EQ(ResolveCastleOperand(-13), world().GetCastle(7)) << "castle list 1";
  EXPECT_EQ(ResolveCastleOperand(-14), nullptr) << "list 0 holds officers, not castles";
  EXPECT_EQ(ResolveBushouOperand(-16), nullptr) << "list 1 holds castles";
  for (int32_t code : {-19, -18, -16, -15}) EXPECT_EQ(ResolveCastleOperand(code), nullptr) << code;
  EXPECT_EQ(ResolveGundanOperand(3), nullptr);
  EXPECT_EQ(ResolveUnitOperand(0), nullptr);
  EXPECT_EQ(ResolveProvinceLinkOperand(1), nullptr);
  host_.proposal = nullptr;
  EXPECT_EQ(ResolveBushouOperand(-12), nullptr) << "no proposal, no parameter";
  proposal->lists[0].clear();
  proposal->lists[1].clear();
}

TEST_F(FlowOperandsTest, PlayerCodesNeedAValidPlayerAndNoRestriction) {
  bushou* player = MakeValidOfficer(world(), 4);
  data().player = player;
  EXPECT_EQ(ResolveBushouOperand(-2), player);
  data().play_flags |= 4;
  EXPECT_EQ(ResolveBushouOperand(-2), nullptr) << "bit 2 of the play flags closes the player codes";
  data().play_flags &= ~4u;
  host_.slotOfficer = player;
  EXPECT_EQ(ResolveBushouOperand(-7), player) << "the current officer of candidate slot 1";
  EXPECT_EQ(ResolveBushouOperand(6133), nullptr);
}

TEST_F(FlowOperandsTest, StyledNamesKeepWithinSixtyFourCharacters) {
  std::u16string out;
  OfficerStyledPair(out, u"Ab", u"Cd");
  EXPECT_EQ(out, u"\x1b" u"CAAbCd\x1b" u"CZ");
  std::u16string longName(70, u'x');
  std::u16string cut;
  CastleStyledPair(cut, longName.c_str(), nullptr);
  EXPECT_EQ(cut, u"\x1b" u"CC\x1b" u"CZ") << "a name that does not fit is left out";
}

}  // namespace
