// The second texts of records, read from the message tables by id.

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "tests/support/test_messages.h"

namespace {

using test_support::Msg;
using test_support::Str;

class RecordTextsTest : public test_support::MessageWorldTest {};

TEST_F(RecordTextsTest, RecordTexts) {
  kahou* treasure = world().GetKind10(5);
  treasure->id = 12;
  EXPECT_EQ(Str(treasure->GetDescriptionText()), Msg(49931 + 5));
  EXPECT_EQ(Str(treasure->GetSecondText()), Msg(14235 + 12));
  treasure->id = 200;
  EXPECT_EQ(Str(treasure->GetSecondText()), u"");
  treasure->id = 185;
  play().treasure_readings[5][0] = u'R';
  EXPECT_EQ(Str(treasure->GetSecondText()), u"R");

  kuni* k = world().GetKuni(2);
  k->id = 71;
  EXPECT_EQ(Str(k->GetSecondNameText()), Msg(13963 + 71));
  k->id = 72;
  EXPECT_EQ(Str(k->GetSecondNameText()), u"");

  province* d = world().GetProvince(9);
  d->name_id = 2013;
  EXPECT_EQ(Str(d->GetSecondNameText()), Msg(11877 + 2013));
  d->name_id = 2014;
  EXPECT_EQ(Str(d->GetSecondNameText()), u"");
  d->name_id = -1;

  region* r = world().GetRegion(1);
  r->id = 11;
  EXPECT_EQ(Str(r->GetSecondNameText()), Msg(17071 + 11));
  r->id = 12;
  EXPECT_EQ(Str(r->GetSecondNameText()), u"");

  kind13* k13 = world().GetKind13(0);
  k13->name_parts[0] = 3331;
  EXPECT_EQ(k13->GetFirstNamePart(), 3331);
  EXPECT_EQ(Str(k13->GetFirstNamePartText()), Msg(3331));
  k13->name_parts[0] = 3332;
  EXPECT_EQ(k13->GetFirstNamePart(), -1);
  EXPECT_EQ(Str(k13->GetFirstNamePartText()), u"");
  k13->bytes[0] = 1;
  EXPECT_EQ(k13->IsFlagBit0(), 1);
  k13->bytes[0] = 2;
  EXPECT_EQ(k13->IsFlagBit0(), 0);
  k13->bytes[0] = 0;
}

}  // namespace
