#include "game/rules/record_texts.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/rules/edited_texts.h"
#include "game/rules/record_indexes.h"
#include "game/data/records/rules_fields.h"
#include "tests/support/system_test_env.h"
#include "tests/support/test_messages.h"

namespace {

using test_support::Msg;
using test_support::Str;
using test_support::U16;

class RecordTextsTest : public PlayWorldTest {};

TEST_F(RecordTextsTest, MessageIdsReachTheirTables) {
  EXPECT_EQ(Str(GetMsgText(24958)), Msg(24958));
  EXPECT_EQ(Str(GetMsgText(24959)), u"");
  EXPECT_EQ(Str(GetStrDataText1(24960)), Msg(24960));
  EXPECT_EQ(Str(GetStrDataText1(29059)), Msg(29059));
  EXPECT_EQ(Str(GetStrDataText1(24959)), u"");
  EXPECT_EQ(Str(GetStrDataText1(29060)), u"");
}

TEST_F(RecordTextsTest, ProvinceSlotIdsAgreeWithSlotReferences) {
  const struct {
    uint16_t district;
    uint16_t slot;
    int32_t id;
  } cases[] = {{5, 3, 103}, {1882, 19, 37659}, {1883, 0, -1}, {0, 20, -1}, {0, 0, 0}, {0xFFFF, 0, -1}};
  for (const auto& c : cases) {
    ObjectRef ref;
    ref.SetProvinceSlot(c.district, c.slot);
    EXPECT_EQ(GetProvinceSlotId(ref.slot), c.id) << c.district << "/" << c.slot;
    EXPECT_EQ(ref.GetId(), c.id) << c.district << "/" << c.slot;
  }
  EXPECT_EQ(GetRemarkTextId(world().GetKind43(0)), 160001);
  EXPECT_EQ(GetRemarkTextId(world().GetKind43(999)), 161000);
  EXPECT_EQ(GetRemarkTextId(nullptr), -1);
  EXPECT_EQ(IndexOf(world().GetKind29(499)), 499);
  EXPECT_EQ(IndexOf(world().GetBattlefield(29)), 29);
  EXPECT_EQ(IndexOf(world().GetKind46(99)), 99);
  EXPECT_EQ(IndexOf(static_cast<const kind24*>(nullptr)), -1);
}

// Each row: the text an operation answers, and the message id it must be
// (-1: the empty text).
TEST_F(RecordTextsTest, TextsAreBasePlusIndexWithinTheirBounds) {
  CWorldDatabase& w = world();
  kind29* type7 = w.GetKind29(7);
  type7->id = 7;
  kind29* invalidType = w.GetKind29(8);
  seisaku* policy = w.GetSeisaku(49);
  const uint8_t labels[2] = {3, 12};
  const uint8_t pairLabels[2] = {49, 50};
  const int16_t effects[3] = {2, 49, 50};
  title* r19 = w.GetKind19(0);
  kind20* r20 = w.GetKind20(0);
  tribe* t = w.GetTribe(0);
  settlement* s = w.GetSettlement(0);
  facility* f = w.GetFacility(0);
  r19->id = 270, r20->id = 99, t->id = 299, s->type = 19, f->id = 49;
  kind32* event = w.GetKind32(0);
  event->id = 5;

  const struct {
    const char* what;
    const char16_t* text;
    int32_t id;
  } rows[] = {
      {"proposal type name", GetProposalTypeNameText(type7), 18553},
      {"proposal type text 2", GetProposalTypeText2(type7), 19053},
      {"proposal type text 3", GetProposalTypeText3(type7), 19553},
      {"invalid proposal type", GetProposalTypeNameText(invalidType), -1},
      {"policy comment", GetCommentText(policy), 21253},
      {"pair text", GetPairText(pairLabels, 0), 23273},
      {"pair text 50", GetPairText(pairLabels, 1), -1},
      {"pair text outside", GetPairText(pairLabels, 2), -1},
      {"effect name", GetEffectSlotNameText(effects, 1), 23573},
      {"effect name B", GetEffectSlotNameTextB(effects, 0), 23426},
      {"effect name 50", GetEffectSlotNameText(effects, 2), -1},
      {"effect name outside", GetEffectSlotNameText(effects, 3), -1},
      {"hundred type", GetHundredTypeText(99), 20841},
      {"hundred type 2", GetHundredTypeText2(0), 20842},
      {"hundred type 100", GetHundredTypeText(100), -1},
      {"ten state", GetTenStateText(9), 23583},
      {"ten state 10", GetTenStateText(10), -1},
      {"pair label", GetPairLabelText(labels, 0), 24752},
      {"pair label 12", GetPairLabelText(labels, 1), 25397},
      {"pair label outside", GetPairLabelText(labels, 2), 25397},
      {"seven 0", GetSevenLabelText(0), -1},
      {"seven 1", GetSevenLabelText(1), 28659},
      {"seven 4", GetSevenLabelText(4), 27851},
      {"seven 7", GetSevenLabelText(7), 27814},
      {"seven -1", GetSevenLabelText(-1), 27814},
      {"eighteen 17", GetEighteenLabelText(17), 26587},
      {"eighteen 18", GetEighteenLabelText(18), -1},
      {"four 0", GetFourLabelText(0), 27147},
      {"four 3", GetFourLabelText(3), 27144},
      {"four 4", GetFourLabelText(4), -1},
      {"trait comment 179", GetTraitCommentText(179), 24303},
      {"trait comment 255", GetTraitCommentText(255), -1},
      {"kind 19 description", GetDescriptionText(r19), 16838},
      {"kind 20 description", GetDescriptionText(r20), 17038},
      {"tribe description", GetDescriptionText(t), 17682},
      {"policy description", GetDescriptionText(policy), 21203},
      {"settlement description", GetDescriptionText(s), 23183},
      {"facility description", GetDescriptionText(f), 23373},
      {"type text 13", GetTypeText14(13), 18545},
      {"type text 14", GetTypeText14(14), -1},
      {"notice title 6", GetNoticeTitle(6), 27807},
      {"notice title 7", GetNoticeTitle(7), -1},
      {"support level 1", GetSupportLevelText(1), 26465},
      {"support level 0", GetSupportLevelText(0), -1},
      {"text 100", GetTextOrCount(100), 100},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Str(row.text), row.id < 0 ? u"" : Msg(row.id)) << row.what;
  }

  // Past the bounds.
  r19->id = 271, r20->id = 100, t->id = 300, s->type = 20, f->id = 50;
  for (const char16_t* text : {GetDescriptionText(r19), GetDescriptionText(r20), GetDescriptionText(t),
                               GetDescriptionText(s), GetDescriptionText(f)}) {
    EXPECT_EQ(Str(text), u"");
  }
  // The event table's descriptions.
  EXPECT_EQ(Str(GetDescriptionText(event)), u"v14005");
  event->id = 799;
  EXPECT_EQ(Str(GetDescriptionText(event)), u"");
}

TEST_F(RecordTextsTest, NameIndexes) {
  CWorldDatabase& w = world();
  kind20* r20 = w.GetKind20(0);
  tribe* t = w.GetTribe(0);
  battlefield* b = w.GetBattlefield(0);
  settlement* s = w.GetSettlement(0);
  r20->id = 99, t->id = 299, b->header[0] = 29, s->type = 19;
  EXPECT_EQ(GetNameIndex(r20), 99);
  EXPECT_EQ(GetNameIndex(t), 299);
  EXPECT_EQ(GetNameIndex(b), 29);
  EXPECT_EQ(GetNameIndex(s), 19);
  r20->id = 100, t->id = 300, b->header[0] = 30, s->type = -1;
  EXPECT_EQ(GetNameIndex(r20), -1);
  EXPECT_EQ(GetNameIndex(t), -1);
  EXPECT_EQ(GetNameIndex(b), -1);
  EXPECT_EQ(GetNameIndex(s), -1);
  EXPECT_EQ(Str(b->GetName()), u"");
  EXPECT_EQ(GetHundredTypeIndex(99), 99);
  EXPECT_EQ(GetHundredTypeIndex(-1), -1);
}

TEST_F(RecordTextsTest, TraitTextsUseTheEditedEntriesFrom180) {
  tokusei* trait = world().GetTokusei(0);
  play().trait_texts[0][0] = u'C';
  play().trait_texts[74][0] = u'D';
  trait->id = 180;
  EXPECT_EQ(Str(GetCommentText(trait)), u"C");
  trait->id = 254;
  EXPECT_EQ(Str(GetCommentText(trait)), u"D");
  trait->id = 179;
  EXPECT_EQ(Str(GetCommentText(trait)), Msg(24303));
  trait->id = 255;
  EXPECT_EQ(Str(GetCommentText(trait)), u"");
  EXPECT_EQ(Str(GetCommentText(static_cast<const tokusei*>(nullptr))), u"");

  // Names and readings: 254 the stored replacement, 255 nothing; readings
  // only where the language has them.
  play().trait_names[74][0] = u'N';
  trait->id = 254;
  EXPECT_EQ(Str(trait->GetName()), u"N");
  trait->id = 100;
  EXPECT_EQ(Str(trait->GetName()), Msg(23714));
  EXPECT_EQ(Str(GetReadingText(trait)), Msg(23969));
  trait->id = 255;
  EXPECT_EQ(Str(trait->GetName()), u"");
  EXPECT_EQ(Str(GetReadingText(trait)), u"");
  system_test::SetLanguage(3);
  trait->id = 100;
  EXPECT_EQ(Str(GetReadingText(trait)), u"");
}

TEST_F(RecordTextsTest, FormattedTextsGoThroughTheCheckedFormatter) {
  settlement* s = world().GetSettlement(4);
  s->type = 3;
  s->effects[0] = 5;
  s->effects[1] = 7;
  EXPECT_EQ(Str(GetSettlementText(s)), u"S5/7");
  s->effects[0] = -1;  // the second value is not read
  EXPECT_EQ(Str(GetSettlementText(s)), u"S-1/0");
  s->type = 20;
  EXPECT_EQ(Str(GetSettlementText(s)), u"");

  const int16_t types[3] = {2, 4, 50};
  int16_t values[3][5] = {{12, 1, 1, 1, 1}, {8}, {9}};
  EXPECT_EQ(Str(GetEffectSlotValueText(types, values, 0)), u"V12");
  // A data file's format that asks for a text gets no number as a text:
  // the formatting ends at that conversion.
  EXPECT_EQ(Str(GetEffectSlotValueText(types, values, 1)), u"W");
  EXPECT_EQ(Str(GetEffectSlotValueText(types, values, 2)), u"");
  EXPECT_EQ(Str(GetEffectSlotValueText(types, values, 3)), u"");
  values[0][0] = 0;
  EXPECT_EQ(Str(GetEffectSlotValueText(types, values, 0)), u"");

  EXPECT_EQ(Str(GetTextOrCount(28370)), u"N2");

  castle* c = world().GetCastle(0);
  EXPECT_EQ(Str(GetGroupName(c)), u"");
  bushou* officer = Officer(7);
  c->staff[0].push_back(officer);
  EXPECT_EQ(Str(GetGroupName(c)), u"G" + Str(officer->GetName()));
}

// The record names whose format is a message text: a text with a
// conversion beyond the names given ends at that conversion instead of
// reading an argument that is not there.
TEST_F(RecordTextsTest, RecordNamesStopAtAStrayConversion) {
  bushou* commander = Officer(9);
  unit* u = Unit(nullptr);
  EXPECT_EQ(Str(u->GetName()), u"");
  u->AddOfficer(commander);
  EXPECT_EQ(Str(u->GetName()), u"G" + Str(commander->GetName()));

  province* a = world().GetProvince(3);
  province* b = world().GetProvince(4);
  a->name_id = 10;
  b->name_id = 11;
  kind34* link = world().GetKind34(0);
  link->ends[0] = a;
  link->ends[1] = b;
  EXPECT_EQ(Str(link->GetName()), u"L" + Msg(province::kNameBase + 10) + u"-" + Msg(province::kNameBase + 11));

  bushou* lord = Officer(11);
  daimyou* clan = Clan(lord);
  clan->name_id = 300;  // no listed name: the clan is named after its lord's family
  EXPECT_EQ(Str(clan->GetName()), u"C" + Msg(lord->family_name_id));
  lord->flags |= uint64_t{1} << 33;  // named after the lord himself
  EXPECT_EQ(Str(clan->GetName()), u"C" + Str(lord->GetName()));
}

TEST_F(RecordTextsTest, LordsOrderLabels) {
  lords_order* order = world().GetLordsOrder(0);
  order->value1 = 42;
  char16_t out[64];
  const struct {
    uint8_t mode;
    int32_t withNumber;
    std::u16string text;
  } cases[] = {{0, 1, Msg(25288) + u"42"},
               {1, 1, Msg(25275) + u"42"},
               {2, 1, Msg(25274) + u"42"},
               {3, 1, Msg(25397)},
               {1, 0, Msg(25397)}};
  for (const auto& c : cases) {
    order->mode = c.mode;
    EXPECT_EQ(Str(GetLordsOrderLabelText(order, out, 64, c.withNumber)), c.text) << int(c.mode);
  }
  order->mode = 0;
  // Bounded by the capacity: a piece that does not fit is left out.
  EXPECT_EQ(Str(GetLordsOrderLabelText(order, out, 8, 1)), Msg(25288));
  out[3] = u'z';
  EXPECT_EQ(Str(GetLordsOrderLabelText(order, out, 4, 1)), u"");
  EXPECT_EQ(out[3], u'z');
}

TEST_F(RecordTextsTest, StoredNamesOfThePlayData) {
  play().unit_names[199][0] = u'K';
  play().name_table1[269][0] = u'S';
  play().name_table2[269][0] = u'R';
  EXPECT_EQ(Str(GetStoredCastleName(play(), 199)), u"K");
  EXPECT_EQ(Str(GetStoredCastleName(play(), 200)), u"");
  EXPECT_EQ(Str(GetShortName(play(), 269)), u"S");
  EXPECT_EQ(Str(GetShortName(play(), 270)), u"");
  EXPECT_EQ(Str(GetReading(play(), 269)), u"R");
  system_test::SetLanguage(3);
  EXPECT_EQ(Str(GetReading(play(), 269)), u"");
  // A full row read from a bad save is cut at its last place.
  for (char16_t& ch : play().name_table1[3]) ch = u'x';
  EXPECT_EQ(Str(GetShortName(play(), 3)), u"xxxx");
}

TEST_F(RecordTextsTest, FixedLookups) {
  // Without script-parameter data every parameter answers 0.
  EXPECT_EQ(GradeByParams(100), 4);
  EXPECT_EQ(GradeByParams2(250), 4);
  EXPECT_EQ(GradeByParams(99), 3);
  EXPECT_EQ(GradeByParams(0), 3);
  EXPECT_EQ(GradeByParams(-5), -1);
  EXPECT_EQ(GetTierParam(4), 0);
  EXPECT_EQ(GetRoadTypeParam(3), 0);

  EXPECT_EQ(GetParamA(world().GetFacility(2)), 100);
  EXPECT_EQ(GetParamB(world().GetFacility(2)), 0);
  EXPECT_EQ(GetParamA(world().GetFacility(38)), 0);  // parameter 724
  EXPECT_EQ(GetParamA(nullptr), 100);

  const int32_t expected[10] = {2, 3, 4, 7, 8, 9, 11, 12, 5, 6};
  for (int32_t kind = 1; kind <= 10; ++kind) {
    EXPECT_EQ(GetSettlementIndexOfKind(kind), expected[kind - 1]);
    EXPECT_EQ(GetSettlementOfKind(kind), world().GetSettlement(expected[kind - 1]));
    EXPECT_EQ(GetSettlementForSpecial(kind + 6), world().GetSettlement(expected[kind - 1]));
  }
  EXPECT_EQ(GetSettlementIndexOfKind(0), -1);
  EXPECT_EQ(GetSettlementOfKind(11), nullptr);
  EXPECT_EQ(GetSettlementForSpecial(6), nullptr);
  EXPECT_EQ(GetSettlementForSpecial(17), nullptr);

  EXPECT_EQ(GetFixedSpeaker(0), world().GetBushou(298));
  EXPECT_EQ(GetFixedSpeaker(1), world().GetBushou(1448));
  EXPECT_EQ(GetFixedSpeaker(2), world().GetBushou(558));
  EXPECT_EQ(GetFixedSpeaker(3), nullptr);

  vlib::ptr_list<bushou*> list;
  list.push_back(world().GetBushou(1));
  CollectFixedOfficers(3, list);
  EXPECT_TRUE(list.empty());
  CollectFixedOfficers(2, list);
  std::vector<int32_t> indexes;
  for (auto* n = list.begin(); n != nullptr; n = n->next) indexes.push_back(IndexOf(vlib::ptr_list<bushou*>::value(n)));
  EXPECT_EQ(indexes, (std::vector<int32_t>{562, 754, 47, 1047}));
  CollectFixedOfficers(0, list);
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace

namespace {

TEST_F(RecordTextsTest, Kind31NamesFollowTheRecordIndex) {
  EXPECT_EQ(Str(GetRecordKind31NameText(world().GetKind31(0))), Msg(21050));
  EXPECT_EQ(Str(GetRecordKind31NameText(world().GetKind31(kind31::kCapacity - 1))),
            Msg(21050 + kind31::kCapacity - 1));
  EXPECT_EQ(Str(GetRecordKind31NameText(nullptr)), u"");
}

}  // namespace
