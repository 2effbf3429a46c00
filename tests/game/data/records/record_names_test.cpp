// Record names and readings, the small id-to-text helpers, and the face
// and crest image ids.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/data/database/world_helpers.h"
#include "game/data/records/face_ids.h"
#include "game/data/records/record_names.h"
#include "game/system/game_options.h"
#include "game/system/inline_text.h"
#include "game/system/message_tables.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/officer_world.h"
#include "tests/support/test_world.h"
#include "tools/xltable/table_writer.h"

namespace {

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::u16string Str(const char16_t* s) { return s; }

// Every message reads "m<id>" but the formats named here.
xltable::Bytes Table(uint32_t firstId, int32_t count) {
  static const std::map<int32_t, std::string> formats = {{26099, "C%s"}, {27839, "L%d"}, {28301, "P%d%%"}};
  std::vector<std::u16string> texts;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = static_cast<int32_t>(firstId) + i;
    auto format = formats.find(id);
    texts.push_back(U16(format != formats.end() ? format->second : "m" + std::to_string(id)));
  }
  xltable::Bytes block;
  std::string error;
  EXPECT_TRUE(xltable::BuildTextTable(texts, &block, &error)) << error;
  return block;
}

class RecordNamesTest : public OfficerWorldTest {
 protected:
  static void SetUpTestSuite() {
    qd3dapp::SetLanguageFlags(1);
    const std::string folder = WorldHome() + "/officer_messages";
    xltable::Bytes file;
    std::string error;
    ASSERT_TRUE(xltable::BuildOffsetTableFile(
        {Table(0, 24959), Table(24960, 4100), Table(46930, 3000), Table(49931, 122), Table(50054, 20)}, true, &file,
        &error))
        << error;
    ASSERT_TRUE(test_support::WriteFile(folder + "/MSG/JP/strdata.bin", file));
    testing_messages::SetBaseFolder(folder);
    LoadStrData();
  }
  static void TearDownTestSuite() {
    ReleaseStrData();
    testing_messages::SetBaseFolder("");
  }
  static void SetOption(int32_t id, int32_t value) {
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.Set(id, value);
    SystemData::GetInstance().SetCurrentOptions(options);
  }
  void SetUp() override {
    OfficerWorldTest::SetUp();
    SetOption(42, 0);
    SetOption(55, 0);
  }
  void TearDown() override {
    SetOption(55, 0);
    SetOption(42, 0);
    SetFaceOptionSuppressed(0);
    OfficerWorldTest::TearDown();
  }
};

TEST_F(RecordNamesTest, OfficerNamesJoinFamilyAndGiven) {
  bushou* o = Officer(10);
  o->family_name_id = 12;
  o->given_name_id = 13;
  const std::u16string family = GetNameIdText(12);
  const std::u16string given = GetNameIdText(13);
  ASSERT_FALSE(family.empty());
  EXPECT_EQ(Str(o->GetName()), family + given);  // "%s%s", no separator
  EXPECT_EQ(GetFamilyNameId(o), 12);
  EXPECT_EQ(Str(GetGivenName(o)), given);

  // Name setting 1 takes a usable alternate; 9000 is not usable.
  SetOption(55, 1);
  o->alt_family_name_id = 9000;
  EXPECT_EQ(GetFamilyNameId(o), 12);
  o->alt_family_name_id = 20;
  EXPECT_EQ(GetFamilyNameId(o), 20);
  EXPECT_EQ(Str(GetFamilyName(o)), Str(GetNameIdText(20)));
  SetOption(55, 0);
  EXPECT_EQ(GetFamilyNameId(o), 12);

  // Without a family name the given name stands alone.
  o->family_name_id = -1;
  o->alt_family_name_id = -1;
  EXPECT_EQ(GetFamilyNameId(o), -1);
  EXPECT_EQ(Str(o->GetName()), given);

  // One undivided name: the given and family names are the whole name.
  o->family_name_id = 12;
  o->flags |= uint64_t{1} << 33;
  EXPECT_EQ(Str(GetGivenName(o)), family + given);
  EXPECT_EQ(Str(GetFamilyNameOrFull(o)), family + given);
  EXPECT_EQ(Str(GetFamilyName(o)), family);
  EXPECT_EQ(GetFamilyNameId(nullptr), -1);
  EXPECT_EQ(Str(GetFamilyName(nullptr)), u"");
}

TEST_F(RecordNamesTest, ClanCorpsAndCastleNames) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(30, &corps);
  bushou* lord = clan->lord;
  lord->family_name_id = 14;
  lord->given_name_id = 15;
  clan->name_id = 5;
  EXPECT_EQ(Str(clan->GetName()), u"m14440");  // clan name 5
  EXPECT_EQ(Str(GetNameReading(clan)), u"m14694");
  EXPECT_EQ(GetNameId(clan), 5);

  // Without a name id: message 26099 over the lord's family name, or over
  // his whole name when it is undivided.
  clan->name_id = -1;
  EXPECT_EQ(GetNameId(clan), -1);
  EXPECT_EQ(Str(clan->GetName()), u"C" + Str(GetNameIdText(14)));
  lord->flags |= uint64_t{1} << 33;
  EXPECT_EQ(Str(clan->GetName()), u"C" + Str(GetNameIdText(14)) + Str(GetNameIdText(15)));
  clan->lord = nullptr;
  EXPECT_EQ(Str(clan->GetName()), u"");
  EXPECT_EQ(Str(GetNameReading(clan)), u"");
  clan->lord = lord;

  // A corps without leader is named by its index.
  gundan* bare = world().GetGundan(0) == corps ? world().GetGundan(1) : world().GetGundan(0);
  bare->leader = nullptr;
  const std::u16string index = U16(std::to_string(bare->GetIndex()));
  EXPECT_EQ(Str(bare->GetName()), index + u"m26298");
  EXPECT_EQ(Str(GetNameReading(bare)), index + u"m25417");
  EXPECT_EQ(Str(corps->GetName()), Str(lord->GetName()));

  castle* c = Castle(7, corps);
  c->castle_class = 2;
  EXPECT_EQ(Str(c->GetName()), u"m9158m9853");
  EXPECT_EQ(Str(GetNameReading(c)), u"m9508m9859");
  EXPECT_EQ(Str(GetBareName(c)), u"m9158");
  EXPECT_EQ(GetId(c), 7);
  c->castle_class = 6;
  EXPECT_EQ(Str(c->GetName()), u"m9158");  // no type text
  c->index = 350;
  EXPECT_EQ(Str(c->GetName()), u"");
  EXPECT_EQ(GetId(c), -1);
}

TEST_F(RecordNamesTest, SmallTexts) {
  EXPECT_EQ(Str(GetStatusText(0)), u"m25579");
  EXPECT_EQ(Str(GetStatusText(8)), u"m25942");
  EXPECT_EQ(Str(GetStatusText(9)), u"");
  EXPECT_EQ(Str(GetReportText(4)), u"m26688");
  EXPECT_EQ(Str(GetReportText(5)), u"");
  EXPECT_EQ(Str(GetReportText(-1)), u"");
  EXPECT_EQ(Str(GetLabelText(0)), u"L100");
  EXPECT_EQ(Str(GetLabelText(4)), u"P100%");
  EXPECT_EQ(Str(GetLabelText(6)), u"m26393");
  EXPECT_EQ(Str(GetLabelText(7)), u"");
  EXPECT_EQ(Str(GetTitleText(3)), u"m24979");
  EXPECT_EQ(Str(GetTitleText(4)), Str(GetMsgText(0)));
  int32_t tendencies[4] = {0, 0, 0, 0};
  EXPECT_EQ(Str(GetTendencyTextOf(nullptr, tendencies)), u"m25561");
  EXPECT_EQ(GetNoticeMode(), 0);
  SetOption(16, 1);
  EXPECT_EQ(GetNoticeMode(), 2);
  SetOption(16, 0);
}

TEST_F(RecordNamesTest, BiographiesByIndexGroup) {
  bushou* historical = Officer(100);
  EXPECT_EQ(Str(GetBiography(historical)), Str(GetStrDataText2ByIndex(100)));
  bushou* kin = Officer(4900);
  kin->flags = 2;
  EXPECT_EQ(Str(GetBiography(kin)), u"m28046");
  bushou* made = world().GetBushou(5134);
  made->family_name_id = made->given_name_id = 5100;
  play().texts_b[1][0] = u'Z';
  EXPECT_EQ(Str(GetBiography(made)), u"Z");
  play().texts_b[1][0] = 0;
  EXPECT_EQ(Str(GetBiography(world().GetBushou(2320))), u"");
}

// ---- Faces and crests ----

TEST_F(RecordNamesTest, FaceBandsAndTheirInverse) {
  struct Case {
    int32_t face, type, image;
  } cases[] = {
      {0, 0, 1},         {3596, 4, 31597}, {3597, 0, 3598}, {3598, 0, 3599}, {3599, 0, -1},
      {4000, 2, 18001},  {5999, 1, 13000}, {6000, 0, -1},   {-1, 0, -1},     {100, 5, -1},
      {100, -1, -1},     {4499, 3, 25500},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFaceImageIdFromFaceId(c.face, c.type), c.image) << c.face << "/" << c.type;
  struct Back {
    int32_t image, face, orZero;
  } backs[] = {
      {1, 0, 0},          {3598, 3597, 3597}, {3599, 3598, 3598}, {3600, 3599, 3599}, {4001, 4000, 4000},
      {13000, 5999, 5999}, {7000, 6999, 6999}, {35001, -1, 0},    {49000, -1, 6999},  {74356, -1, 0},
      {74357, -1, 0},     {-5, -1, 0},        {0, -1, 0},
  };
  for (const Back& b : backs) {
    EXPECT_EQ(FaceIdFromImageId(b.image), b.face) << b.image;
    EXPECT_EQ(FaceIdFromImageIdOrZero(b.image), b.orZero) << b.image;
  }
  // Every face of every band and type comes back from its image.
  for (const FaceBand& band : kFaceBandTable) {
    for (int32_t face = band.lo; face < band.hi; face += 97) {
      for (int32_t t = 0; t < 5; ++t) EXPECT_EQ(FaceIdFromImageId(GetFaceImageIdFromFaceId(face, t)), face);
    }
  }
}

TEST_F(RecordNamesTest, OfficerFacesAndCrests) {
  bushou* o = Officer(40);
  o->face_a = 10;
  o->face_b = 20;
  o->face_base = 30;
  EXPECT_EQ(GetFaceImageId(o, 0, 1), 11);
  EXPECT_EQ(GetFaceImageId(o, 0, 2), 21);
  EXPECT_EQ(GetFaceImageId(o, 0, 0), 21);  // bit 31 clear: face B
  o->flags |= uint64_t{1} << 31;
  EXPECT_EQ(GetFaceImageId(o, 0, 0), 11);
  EXPECT_EQ(GetFaceId(o, 0), 10);
  EXPECT_EQ(GetFaceImageId(o, 3, 1), 21031);  // no type-3 image: the base face
  SetOption(42, 2);
  EXPECT_EQ(GetFaceImageId(o, 0, 1), 31);
  SetFaceOptionSuppressed(1);
  EXPECT_EQ(GetFaceImageId(o, 0, 1), 11);
  SetFaceOptionSuppressed(0);
  SetOption(42, 0);
  EXPECT_EQ(GetFaceBImageId(o, 1), 7021);
  // A negative ("none") face answers -1 and reads no table.
  o->face_a = -1;
  EXPECT_EQ(GetFaceImageId(o, 0, 1), -1);
  o->face_a = 5500;
  EXPECT_EQ(GetFaceImageId(o, 3, 1), 26501);  // user-made faces have type-3 images

  // District head officers show the generic faces.
  bushou* head = Head(3);
  const int32_t generic[6] = {3600, 10600, 17600, -1, 31600, -1};
  for (int32_t t = 0; t < 6; ++t) EXPECT_EQ(GetFaceImageId(head, t, 0), generic[t]) << t;

  gundan* corps = nullptr;
  daimyou* clan = LedClan(41, &corps);
  struct Crest {
    int16_t crest;
    int32_t type, image;
  } crests[] = {{512, 1, 67113}, {1073, 0, 68221}, {7, 3, 73126}, {7, 2, 67122}, {7, 4, 67393}, {7, 9, 67972},
                {-1, 0, -1}};
  for (const Crest& c : crests) {
    clan->crest_id = c.crest;
    EXPECT_EQ(GetCrestImageId(clan, c.type), c.image) << c.crest << "/" << c.type;
    EXPECT_EQ(GetCrestImageId(clan->lord, c.type), c.image) << "through the officer";
  }
  EXPECT_EQ(GetCrestImageId(Officer(42), 0), -1);
  for (auto [n, icon] : {std::pair{0, 69353}, {-3, 69353}, {1, 69354}, {4, 69354}, {5, 69356}, {8, 69356}, {9, 69355}}) {
    EXPECT_EQ(GetCountIconId(n), icon) << n;
  }
}

// The bracketed name codes of event texts print the world's names.
TEST_F(RecordNamesTest, InlineNameCodesPrintTheWorldsNames) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(50, &corps);
  bushou* lord = clan->lord;
  lord->family_name_id = 14;
  lord->given_name_id = 15;
  castle* c = Castle(7, corps);
  clan->home_castle = c;  // a clan lord's castle
  play().player = lord;
  const std::u16string family = GetNameIdText(14);
  const std::u16string given = GetNameIdText(15);
  struct Case {
    const char16_t* text;
    std::u16string expected;
  } cases[] = {
      {u"[b50]", family + given}, {u"[bs50]", family},     {u"[bm50]", given},
      {u"[bu]", family + given},  {u"[bus]", family},      {u"[c7]", u"m9158m9851"},
      {u"[cuh]", u"m9158m9851"},  {u"[b51]", u""},
      // The adviser of the player's first corps: nobody but the fallback
      // officer, who has no name here.
      {u"[ba]", u""},
  };
  for (const Case& c : cases) {
    char16_t out[256] = {};
    ExpandInlineCodes(c.text, out, 256);
    EXPECT_EQ(Str(out), c.expected) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
  }
}

}  // namespace
