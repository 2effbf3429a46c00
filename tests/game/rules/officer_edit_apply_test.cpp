// Officers rebuilt from edit records, and the previous title's records
// converted with their texts cut to the current fields.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/scenario/officer_edit_record.h"
#include "game/data/scenario/officer_edit_store.h"
#include "game/rules/edited_texts.h"
#include "game/rules/officer_edit_apply.h"
#include "tests/support/test_world.h"

namespace {

struct StoreScreens : WorldScreensLink {
  BushouEditStore store;
  BushouEditStore* OfficerEditStore() override { return &store; }
};

class OfficerEditApplyTest : public PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();
    saved_ = &WorldScreens();
    SetWorldScreensLink(&screens_);
  }
  void TearDown() override {
    SetWorldScreensLink(saved_);
    PlayWorldTest::TearDown();
  }
  static OfficerEditRecord UserMade(int32_t editId) {
    OfficerEditRecord e;
    e.edit_id = editId;
    std::u16string(u"Kaze").copy(e.family_name, 4);
    std::u16string(u"Ren").copy(e.given_name, 3);
    e.birth_year = 1540;
    e.death_year = 1600;
    e.status[0] = 7;
    e.father = 6133;
    const uint8_t abilities[4] = {60, 65, 65, 65};
    std::copy(abilities, abilities + 4, e.abilities);
    return e;
  }
  StoreScreens screens_;
  WorldScreensLink* saved_ = nullptr;
};

TEST_F(OfficerEditApplyTest, AUserMadeRecordRebuildsItsOfficerWithItsNameSlots) {
  world().scenario_number = 0;
  Officer(12)->family_group = 1200;  // the highest lineage so far
  OfficerEditRecord e = UserMade(10007);
  bushou* o = world().GetBushou(5140);
  ASSERT_EQ(ApplyEditRecord(&e, o, 0), 1);
  EXPECT_EQ(o->family_name_id, 5053);
  EXPECT_EQ(o->given_name_id, 5054);
  EXPECT_EQ(std::u16string(GetEditedShortNameB(play(), 14)), u"Kaze");
  EXPECT_EQ(std::u16string(GetEditedShortNameB(play(), 15)), u"Ren");
  EXPECT_EQ(o->father, nullptr) << "father 6133 names no officer";
  EXPECT_EQ(o->family_group, 1201) << "a fresh lineage one above the highest";
  EXPECT_EQ(o->debut_year, 1555);
  EXPECT_EQ(o->status, 7);
  EXPECT_EQ(o->specialty, 1) << "abilities 60, 65, 65, 65: index 1";
  EXPECT_TRUE(o->IsValid());
}

TEST_F(OfficerEditApplyTest, ARecordThatIsNotWholeChangesNothing) {
  bushou* o = world().GetBushou(5140);
  o->birth_year = 1530;
  struct Case {
    const char* what;
    void (*spoil)(OfficerEditRecord&);
  };
  const Case cases[] = {
      {"an edit id that names no user-made officer", [](OfficerEditRecord& e) { e.edit_id = 12000; }},
      {"an officer index past the table", [](OfficerEditRecord& e) { e.officer = 7000; }},
      {"a name without its terminator", [](OfficerEditRecord& e) { std::fill(std::begin(e.given_name), std::end(e.given_name), u'x'); }},
      {"a biography without its terminator", [](OfficerEditRecord& e) { std::fill(std::begin(e.biography), std::end(e.biography), u'y'); }},
  };
  for (const Case& c : cases) {
    OfficerEditRecord e = UserMade(10007);
    c.spoil(e);
    EXPECT_EQ(ApplyEditRecord(&e, o, 0), 0) << c.what;
    EXPECT_EQ(o->birth_year, 1530) << c.what;
  }
  EXPECT_EQ(ApplyEditRecord(nullptr, o, 0), 0);
}

TEST_F(OfficerEditApplyTest, APreviousTitlesRecordIsCutToTheCurrentFields) {
  PreviousEditRecord p;
  std::memset(p.family_name, 'A', sizeof(p.family_name));  // no terminator in the file
  std::strcpy(p.given_name, "Ro");
  std::memset(p.family_reading, 'b', sizeof(p.family_reading));
  std::string bio = "first line\r\nsecond";
  bio += std::string(100, 'z');
  std::memcpy(p.biography, bio.data(), std::min(bio.size(), sizeof(p.biography)));
  p.face = 6500;
  p.voice = 3;
  p.birth_year = 1540;
  p.death_year = 1590;
  OfficerEditRecord c;
  ASSERT_EQ(ConvertPreviousEditRecord(&p, &c), 1);
  EXPECT_EQ(std::u16string(c.family_name), u"AAAA") << "5 characters with the terminator";
  EXPECT_EQ(std::u16string(c.given_name), u"Ro");
  EXPECT_EQ(std::u16string(c.family_reading), u"bbbbbbbb") << "9 with the terminator";
  const std::u16string converted = c.biography;
  EXPECT_EQ(converted.size(), 71u);
  EXPECT_EQ(converted.substr(0, 16), u"first linesecond") << "line breaks go";
  EXPECT_EQ(c.face, 2736);
  EXPECT_EQ(c.voice, 0);
  EXPECT_EQ(c.death_year, 1590);
  EXPECT_EQ(c.flags & 1u, 1u) << "first flag 0: a woman";

  SetWorldScreensLink(saved_);
  EXPECT_EQ(ConvertPreviousEditRecord(&p, &c), 0) << "no edit store";
  SetWorldScreensLink(&screens_);
}

}  // namespace
