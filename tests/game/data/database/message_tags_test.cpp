// The object tags of compiled messages resolved through the world's
// records: names in their colour brackets, the values the selectors
// answer, empty slots, blood lines, the name pairs and the functions.

#include "game/data/database/message_tags.h"

#include <gtest/gtest.h>

#include <string>

#include "game/base/random.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/system/message_codes.h"
#include "tests/support/test_world.h"
#include "tests/support/compiled_messages.h"
#include "tests/support/test_messages.h"

namespace {

const std::u16string kEsc(1, u'\x1B');

// A name in the colour brackets of the letter.
std::u16string Coloured(const std::u16string& name, char16_t letter) {
  return kEsc + u"C" + std::u16string(1, letter) + name + kEsc + u"CZ";
}

class MessageTagTest : public WorldTest {
 protected:
  static void SetUpTestSuite() {
    test_support::LoadTestMessages({{25315, u"Army of %s"}});
    test_support::LoadCompiledMessages(
        "tags", {
                    {1, "{officer0.3}"},
                    {2, "[{officer0.4}|{officer0.5}]"},
                    {3, "{set num0 = officer0}{num0}"},
                    {4, "{set num0 = officer0.C}{num0}/{officer0.D}|{officer0.C}"},
                    {5, "{clan2.2}"},
                    {6, "{clan0.2} {clan0.3} {clan0.8}"},
                    {7, "{castle0.2} {castle0.3} {castle0.5}"},
                    {8, "{corps0.2}|{corps0.6}"},
                    {9, "{random(1000)}"},
                    {10, "{fn.<(num0)}{fn.P(num1)}{fn.#150(num2)}"},
                    {11, "{pair0.2}|{pair0.3}|{pair1.2}"},
                    {12, "{officer0.9}:{set num0 = officer0.9}{num0} {officer0.:} {officer0.;}"},
                    {13, "{set num0 = officer0.d}{num0}{set num0 = officer0.e}{num0}"
                         "{set num0 = officer0.k}{num0}{set num0 = officer0.g}{num0}"},
                    {14, "{officer0.E}{set num0 = officer0.E}{num0}"},
                    {15, "{kuni0.2}|{prov0.2}"},
                    {16, "{officer0.#205}"},
                    {17, "{fn.=(num0, num1)}{fn.H(num0, num1)}"},
                    {18, "{str0}"},
                });
  }
  static void TearDownTestSuite() {
    test_support::UnloadCompiledMessages();
    test_support::ReleaseTestMessages();
  }
  // The test program runs with the game's links handed down: the
  // composer asks the world through them.
  void SetUp() override {
    WorldTest::SetUp();
    MsgTagExpander& e = expander();
    e.Reset();
    e.alt_colour = 0;
    e.use_fixed_seed = 0;
  }
  static MsgTagExpander& expander() { return MsgTagExpander::GetInstance(); }
  std::u16string Run(uint32_t message) { return expander().Run(message); }
};

TEST_F(MessageTagTest, EmptySlotsPrintNothing) {
  // Officer slot 0 holds -1 after the reset; clan slot 2 the none value.
  EXPECT_EQ(Run(1), u"");
  EXPECT_EQ(Run(5), u"");
  expander().SetBushouIndex(12, 0);  // no such officer
  EXPECT_EQ(Run(1), u"");
}

TEST_F(MessageTagTest, OfficerNamesInTheirColours) {
  bushou* o = MakeValidOfficer(world(), 12);
  expander().SetBushou(o, 0);
  EXPECT_EQ(Run(1), Coloured(u"m10m11", u'A'));
  EXPECT_EQ(Run(2), u"[" + Coloured(u"m10", u'A') + u"|" + Coloured(u"m11", u'A') + u"]");
  expander().alt_colour = 1;
  EXPECT_EQ(Run(1), Coloured(u"m10m11", u'E'));
  // Without a selector the tag answers the slot's value.
  EXPECT_EQ(Run(3), u"12");
}

TEST_F(MessageTagTest, BloodLinesNameTheClanOfTheirCrest) {
  bushou* o = MakeValidOfficer(world(), 12);
  daimyou* clan = Clan(MakeValidOfficer(world(), 13));
  clan->crest_id = 40;
  o->family_group = -1;  // none: the largest number
  o->family_group2 = 40;
  expander().SetBushou(o, 0);
  // The id answers; the name of the clan with that crest prints, without
  // colour; an id above 1085 prints nothing.
  EXPECT_EQ(Run(4), u"2147483647/" + std::u16string(clan->GetName()) + u"|");
  o->family_group = 1086;
  EXPECT_EQ(Run(4), u"2147483647/" + std::u16string(clan->GetName()) + u"|");
  o->family_group = 40;
  EXPECT_EQ(Run(4), u"40/" + std::u16string(clan->GetName()) + u"|" + std::u16string(clan->GetName()));
}

TEST_F(MessageTagTest, SelectorTablesOfOfficers) {
  bushou* o = MakeValidOfficer(world(), 12);
  bushou* father = MakeValidOfficer(world(), 20);
  world().play_data->current_date = GameDate(1560, 1, 1, 0);
  o->father = father;
  expander().SetBushou(o, 0);
  // "9": message 26263 for a man, 26264 for a woman, answering 1 for her.
  EXPECT_EQ(Run(12), u"m26263:0 21 1540");
  EXPECT_EQ(Run(13), u"1001");  // a man, not a woman, no clan lord, a father
  o->flags |= 2u;
  EXPECT_EQ(Run(12), u"m26264:1 21 1540");
  EXPECT_EQ(Run(13), u"0101");
  EXPECT_EQ(Run(14), Coloured(u"m10m11", u'A') + u"20");
  o->ability_base[0] = 77;
  EXPECT_NE(Run(16), u"");
}

TEST_F(MessageTagTest, ClansCastlesAndCorps) {
  bushou* lord = MakeValidOfficer(world(), 12);
  daimyou* clan = Clan(lord);
  gundan* corps = Corps(clan, lord);
  castle* c = Castle(0, corps);
  c->lord = lord;
  c->owner_clan = clan;
  expander().SetClan(clan, 0);
  expander().SetCastle(c, 0);
  expander().SetGundan(corps, 0);
  const std::u16string clanName = clan->GetName();
  EXPECT_EQ(Run(6), Coloured(clanName, u'B') + u" " + Coloured(u"m10m11", u'A') + u" 1");
  EXPECT_EQ(Run(7), Coloured(c->GetName(), u'C') + u" " + Coloured(clanName, u'B') + u" " + Coloured(u"m10m11", u'A'));
  EXPECT_EQ(Run(8), Coloured(corps->GetName(), u'A') + u"|" + Coloured(clanName, u'B'));
  expander().alt_colour = 1;
  EXPECT_EQ(Run(8), Coloured(corps->GetName(), u'E') + u"|" + Coloured(clanName, u'F'));
}

TEST_F(MessageTagTest, FixedSeedRandomTagsRepeat) {
  expander().use_fixed_seed = 1;
  expander().SetRandomSeed(3, 5, 7, 11);
  const std::u16string first = Run(9);
  EXPECT_EQ(first, std::u16string(Run(9)));
  EXPECT_EQ(first, test_support::U16(std::to_string(RandomFromSeed(1000, 26))));
}

TEST_F(MessageTagTest, FunctionsAskTheRecords) {
  MakeValidOfficer(world(), 12);
  bushou* lord = MakeValidOfficer(world(), 13);
  daimyou* clan = Clan(lord);
  Corps(clan, lord);
  Castle(4, clan->GetFirstCorps());
  expander().SetNumber5(12, clan->GetIndex(), 4, 0, 0);
  EXPECT_EQ(Run(10), u"111");
  expander().SetNumber5(99, 147, 5, 0, 0);
  EXPECT_EQ(Run(10), u"000");
  // "=": b is a's father; "H": b is the lord of a's clan.
  bushou* son = world().GetBushou(12);
  son->father = lord;
  son->corps.Set(clan->GetFirstCorps());
  expander().SetNumber5(12, 13, 0, 0, 0);
  EXPECT_EQ(Run(17), u"11");
  expander().SetNumber5(13, 12, 0, 0, 0);
  EXPECT_EQ(Run(17), u"00");
}

TEST_F(MessageTagTest, NamePairsAndPlaces) {
  // The name pair slots hold pair 0 unless a caller sets them: table-0
  // messages 17683 + pair and 17785 + pair.
  EXPECT_EQ(Run(11), u"m17683|m17785|m17683");
  kuni* k = world().GetKuni(3);
  k->id = 3;
  castle* c = world().GetCastle(9);
  k->castles.push_back(c);
  province* p = world().GetProvince(7);
  p->name_id = 2;
  expander().SetProvinceIndex(7, 0);
  EXPECT_EQ(Run(15), u"|" + Coloured(u"m9865", u'C'));
}

TEST_F(MessageTagTest, TheStringTagCutsAt63Units) {
  const std::u16string longText(100, u'x');
  expander().SetString(longText.c_str(), 0);
  EXPECT_EQ(Run(18), std::u16string(63, u'x'));
}

// The world's answers without the composer.
TEST_F(MessageTagTest, DirectAnswers) {
  char16_t out[64] = {};
  EXPECT_EQ(GetObjectTag(msgcode::kOfficer, -1, '3', 0, out), 0);
  EXPECT_EQ(out[0], 0);
  bushou* o = MakeValidOfficer(world(), 12);
  o->family_group = -1;
  EXPECT_EQ(GetObjectTag(msgcode::kOfficer, 12, 'C', 0, out), 2147483647);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(GetObjectTag(msgcode::kOfficer, 12, '2', 0, out), 12);
  EXPECT_EQ(GetObjectTag(msgcode::kOfficer, 12, 'L', 0, out), 0);
  EXPECT_EQ(std::u16string(out), u"0");
  EXPECT_EQ(GetObjectTag(msgcode::kOfficer, 12, 'z', 0, out), 0);  // unknown selector
  EXPECT_EQ(GetObjectTag(msgcode::kClan, 148, '2', 0, out), 0);
  EXPECT_EQ(GetFunctionTag('<', 12, 0, nullptr), 1);
  EXPECT_EQ(GetFunctionTag('<', 13, 0, nullptr), 0);
  EXPECT_EQ(GetFunctionTag('!', 12, 0, nullptr), 0);
}

}  // namespace
