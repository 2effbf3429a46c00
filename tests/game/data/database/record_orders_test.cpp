// The comes-before tests of officers, clans and rows: the successor and
// standing orders, post priority, name readings, edited faces and typed
// reference rows.

#include <gtest/gtest.h>

#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/list_order.h"
#include "game/data/database/record_sorts.h"
#include "game/data/records/succession_order.h"
#include "game/system/text_format.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/officer_world.h"

namespace {

class RecordOrdersTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Ranks({0, 1000, 2000, 3000, 4000, 5000, 6000, 7000});
    clan = LedClan(1, &corps);
    lord = clan->lord;
    lord->birth_year = 1520;  // 51
    seat = Castle(2, corps);
    corps->castle_list.push_back(seat);
  }
  // A retainer of the clan, listed at its seat.
  bushou* Kin(int32_t index, int32_t birthYear, bushou* father) {
    bushou* o = Retainer(index, corps);
    o->SetLocationCastle(seat);
    seat->staff[0].push_back(o);
    o->birth_year = static_cast<int16_t>(birthYear);
    o->father = father;
    return o;
  }
  daimyou* clan = nullptr;
  gundan* corps = nullptr;
  bushou* lord = nullptr;
  castle* seat = nullptr;
};

TEST_F(RecordOrdersTest, SuccessorOrderKeysInTurn) {
  bushou* elder = Kin(10, 1545, lord);    // 26, the eldest son
  bushou* younger = Kin(11, 1550, lord);  // 21
  bushou* twin = Kin(12, 1550, lord);     // 21
  SetAbilities(younger, 60, 1, 1, 1);
  SetAbilities(twin, 70, 1, 1, 1);
  bushou* daughter = Kin(13, 1548, lord);
  daughter->flags |= 2u;
  bushou* grandson = Kin(14, 1565, elder);  // 6
  bushou* retainer = Retainer(15, corps);
  SetAbilities(retainer, 99, 1, 1, 1);
  const SuccessorOrder order(lord);
  EXPECT_EQ(order.EldestSonAge(), 26);
  EXPECT_EQ(order.EldestGrandsonAge(), 6);
  // The eldest son before a younger one; of two sons of one age the
  // higher leadership; sons before grandsons; then leadership decides
  // before being a child of the lord (a daughter).
  std::vector<bushou*> expected = {elder, twin, younger, grandson, retainer, daughter};
  vlib::ptr_list<bushou*> list;
  for (bushou* o : {retainer, daughter, younger, grandson, twin, elder}) list.push_back(o);
  SortPtrListByKey(list, [&](const bushou* o) { return order.KeyOf(o); }, std::less<>());
  std::vector<bushou*> got;
  for (auto* n = list.begin(); n != nullptr; n = n->next) got.push_back(vlib::ptr_list<bushou*>::value(n));
  EXPECT_EQ(got, expected);
  // A corps leader first; between two corps leaders the castle lord.
  Corps(clan, daughter);
  EXPECT_TRUE(order(daughter, elder));
  Corps(clan, retainer);
  castle* c = Castle(3, corps);
  daughter->SetLocationCastle(c);
  c->lord = daughter;
  EXPECT_TRUE(order(daughter, retainer));
  EXPECT_FALSE(order(retainer, daughter));
  for (bushou* o : expected) EXPECT_FALSE(order(o, o));
}

TEST_F(RecordOrdersTest, StandingOfOfficersByStatus) {
  auto with = [&](int32_t index, int32_t status) {
    bushou* o = Officer(index);
    o->status = static_cast<uint8_t>(status);
    return o;
  };
  bushou* ronin = with(20, 3);
  bushou* hime = with(21, 6);
  bushou* child = with(22, 1);
  bushou* unborn = with(23, 0);
  bushou* dead = with(24, 13);
  bushou* high = Retainer(25, corps);
  high->merit = 4000;
  bushou* low = Retainer(26, corps);
  bushou* free = with(27, 7);  // a retainer without a clan
  const std::vector<bushou*> order = {lord, high, low, free, ronin, hime, child, unborn};
  for (size_t i = 0; i < order.size(); ++i) {
    for (size_t j = 0; j < order.size(); ++j) {
      EXPECT_EQ(SortsBefore(order[i], order[j]), i < j) << i << " vs " << j;
      EXPECT_EQ(SortsAfter(order[i], order[j]), j < i) << i << " vs " << j;
    }
  }
  // Status 0 goes after status 1 and before nobody of another status.
  EXPECT_FALSE(SortsBefore(unborn, dead));
  EXPECT_FALSE(SortsBefore(dead, unborn));
  // Two retainers of one rank keep their order.
  bushou* peer = Retainer(28, corps);
  EXPECT_FALSE(SortsBefore(low, peer));
  EXPECT_FALSE(SortsBefore(peer, low));
}

TEST_F(RecordOrdersTest, PostPriorityGroupsAndReadings) {
  castle* c = Castle(3, corps);
  bushou* castleLord = Retainer(30, corps);
  castleLord->SetLocationCastle(c);
  c->lord = castleLord;
  bushou* ranked = Retainer(31, corps);
  ranked->merit = 3000;
  ranked->SetLocationCastle(c);
  bushou* plain = Retainer(32, corps);
  plain->SetLocationCastle(c);
  EXPECT_EQ(GetPostPriority(castleLord), 100);
  EXPECT_EQ(GetPostPriority(ranked), 3);
  EXPECT_EQ(GetPostPriority(plain), 0);
  // Cached until its owner resets it.
  ranked->merit = 0;
  EXPECT_EQ(GetPostPriority(ranked), 3);
  ranked->cached_post_priority = -1;
  EXPECT_EQ(GetPostPriority(ranked), 0);
  ranked->merit = 3000;
  ranked->cached_post_priority = -1;
  EXPECT_TRUE(PostPriorityBefore(castleLord, ranked));
  EXPECT_FALSE(PostPriorityBefore(ranked, castleLord));
  // Equal priorities: by the reading (the cached first key).
  bushou* other = Retainer(33, corps);
  other->SetLocationCastle(c);
  plain->cached_reading = u"\u3055\u304f\u3089";  // sakura
  other->cached_reading = u"\u3042\u304a\u3044";  // aoi
  EXPECT_TRUE(PostPriorityBefore(other, plain));
  EXPECT_FALSE(PostPriorityBefore(plain, other));
  EXPECT_FALSE(NameReadingBefore(1, plain, plain));

  // Group g first (status 7 only), then by group number, equal groups by
  // post priority.
  ranked->group_number = 4;
  plain->group_number = 2;
  other->group_number = 2;
  castleLord->group_number = 9;
  EXPECT_TRUE(GroupThenPriorityBefore(4, ranked, castleLord));
  EXPECT_TRUE(GroupThenPriorityBefore(9, castleLord, ranked));
  EXPECT_TRUE(GroupThenPriorityBefore(9, other, ranked));  // 2 before 4
  EXPECT_TRUE(GroupThenPriorityBefore(9, other, plain));   // one group: the reading
  ranked->status = 6;
  EXPECT_FALSE(GroupThenPriorityBefore(4, ranked, plain));  // not a member: group 4 after 2
}

TEST_F(RecordOrdersTest, JapaneseReadingOrderIsTheDictionaryOrder) {
  // Voiced kana read as their plain forms first: ga-i before ka-u, though
  // the raw units say otherwise; the marks only break ties.
  const char16_t* gaI = u"\u304c\u3044";
  const char16_t* kaU = u"\u304b\u3046";
  EXPECT_LT(CompareReadingJapanese(gaI, kaU), 0);
  EXPECT_GT(CompareReadingJapanese(kaU, gaI), 0);
  EXPECT_GT(WStrNCmp(gaI, kaU, 40), 0);
  EXPECT_EQ(CompareReadingJapanese(u"\u3042", u"\u3042"), 0);
  EXPECT_LT(CompareReadingJapanese(u"\u304b", u"\u304c"), 0);  // same sound: the plain kana first
  EXPECT_EQ(CompareReadingJapanese(nullptr, u""), -100);
  bushou* a = Retainer(40, corps);
  bushou* b = Retainer(41, corps);
  a->cached_reading = gaI;
  b->cached_reading = kaU;
  const uint32_t saved = qd3dapp::GetLanguageFlags();
  qd3dapp::SetLanguageFlags(1);
  EXPECT_TRUE(NameReadingBefore(1, a, b));
  qd3dapp::SetLanguageFlags(8);  // English: the plain order
  EXPECT_FALSE(NameReadingBefore(1, a, b));
  qd3dapp::SetLanguageFlags(saved);
}

TEST_F(RecordOrdersTest, FacesTribesClansAndRows) {
  bushou* edited = Officer(50);
  edited->face_base = 5010;
  bushou* plain = Officer(51);
  plain->face_base = 120;
  EXPECT_TRUE(EditedFaceFirst(edited, plain));
  EXPECT_FALSE(EditedFaceFirst(plain, edited));
  EXPECT_FALSE(EditedFaceFirst(edited, edited));
  EXPECT_FALSE(TribeLeaderFirst(edited, plain));  // neither leads a tribe

  // Corps power (its money figure, not yet known: 0): the lower index.
  gundan* other = nullptr;
  daimyou* second = LedClan(60, &other);
  EXPECT_TRUE(CorpsPowerBefore(clan, second));
  EXPECT_FALSE(CorpsPowerBefore(second, clan));

  // Rows: kinds ordered descending (Before) or ascending (After); rows of
  // one kind by name.
  ObjectRef officerRow;
  officerRow.SetOfficer(plain);
  ObjectRef clanRow;
  clanRow.SetClan(clan);
  EXPECT_TRUE(RefRowOrder::Before(clanRow, officerRow));
  EXPECT_FALSE(RefRowOrder::After(clanRow, officerRow));
  EXPECT_TRUE(RefRowOrder::After(officerRow, clanRow));
  ObjectRef none;
  EXPECT_FALSE(RefRowOrder::Before(none, none));
  HandleRef handle{plain};
  EXPECT_EQ(HandleRef::Clear(handle).object, nullptr);
}

}  // namespace
