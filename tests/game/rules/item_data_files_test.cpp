#include "game/data/item_data_files.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/data_files.h"
#include "game/data/dlc_scan.h"
#include "game/data/type_tables.h"
#include "game/platform/save_archive.h"
#include "game/system/message_tables.h"
#include "tests/game/rules/rules_fixture.h"
#include "tools/linkpack/package_writer.h"
#include "tools/xltable/table_writer.h"

namespace {

using rules_test::Str;

// A downloadable-content folder of the test home; data files are written
// as their producer writes them: an archive stream, scrambled with the
// file's key.
class ItemDataFilesTest : public rules_test::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    folder_ = system_test::Home() + "/DLC_items";
    std::filesystem::remove_all(folder_);
    DlcRegistry::Create();
    GetDlcRegistry()->SetFolderPath(folder_);
    InitDataMsgTables();
  }
  void TearDown() override {
    testing_dlc::Destroy();
    std::filesystem::remove_all(folder_);
    system_test::SetLanguage(0);
    RulesTest::TearDown();
  }

  void WriteDataFile(int32_t kind, int32_t index, std::vector<uint8_t> bytes) {
    DataFilePath path;
    ASSERT_TRUE(BuildDataFilePath(path, kind, index));
    ScrambleState state;
    state.Set(static_cast<uint32_t>(path.key));
    state.Apply(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_TRUE(system_test::WriteBytes(path.path, bytes));
  }

  // Magic, version flag, then what `body` streams.
  template <class Body>
  std::vector<uint8_t> Stream(const char* magic, int32_t flag, int32_t version, Body body) {
    std::vector<uint8_t> buffer(1 << 16);
    SaveArchive archive(version);
    archive.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
    char head[kMagicBytes] = {};
    std::memcpy(head, magic, std::min<size_t>(std::strlen(magic), kMagicBytes));
    archive.Serialize(head, kMagicBytes);
    archive.Serialize(&flag, 4);
    body(archive);
    buffer.resize(archive.GetSize());
    return buffer;
  }

  void WriteTexts(int32_t kind, int32_t index, const std::vector<std::u16string>& rows) {
    xltable::Bytes table;
    std::string error;
    ASSERT_TRUE(xltable::BuildTextTable(rows, &table, &error)) << error;
    WriteDataFile(kind, index, linkpack::MakeLz4Envelope(table.data(), table.size(), true));
  }

  // Treasure record 180 + n as a file's record carries it, then emptied.
  std::vector<uint8_t> TreasureFile(int32_t n, int32_t id, int32_t flag, const char* magic = kKahouFileMagic) {
    kahou* r = world().GetKind10(180 + n);
    r->Reset();
    r->id = static_cast<int16_t>(id);
    r->keys[0] = 3;
    r->keys[1] = 4;
    r->value = 5;
    r->state = 1;
    auto bytes = Stream(magic, flag, flag != 0 ? 239 : 201, [&](SaveArchive& a) { r->Serialize(a); });
    r->Reset();
    return bytes;
  }

  std::string folder_;
};

TEST_F(ItemDataFilesTest, TreasureFileAtEitherVersionWithItsTexts) {
  for (int32_t flag : {0, 1}) {
    WriteDataFile(18, 2, TreasureFile(2, 182, flag));
    WriteTexts(19, 2, {u"Name", u"Reading", u"Description"});
    kahou* r = world().GetKind10(182);
    ASSERT_EQ(LoadKahouDataFile(r, 2), 1) << flag;
    EXPECT_EQ(r->id, 182) << flag;
    EXPECT_EQ(r->value, 5) << flag;
    EXPECT_EQ(r->keys[1], 4) << flag;
    EXPECT_EQ(Str(play().treasure_names[2]), u"Name");
    EXPECT_EQ(Str(play().treasure_readings[2]), u"Reading");
    EXPECT_EQ(Str(play().treasure_texts[2]), u"Description");
    // The table is unloaded again; the record went to the treasure list.
    EXPECT_EQ(GetDataMsgTableCount(6), 0);
    bool listed = false;
    for (auto* node = world().kahouList.begin(); node != nullptr; node = node->next) {
      listed = listed || vlib::ptr_list<kahou*>::value(node) == r;
    }
    EXPECT_TRUE(listed);
    world().kahouList.remove(r);
  }
}

TEST_F(ItemDataFilesTest, TextsAreCutToTheirSlots) {
  WriteDataFile(18, 0, TreasureFile(0, 180, 1));
  WriteTexts(19, 0, {u"ABCDEFGHIJ", u"", u""});
  ASSERT_EQ(LoadKahouDataFile(world().GetKind10(180), 0), 1);
  EXPECT_EQ(Str(play().treasure_names[0]), u"ABCDEFG");  // 8 with the terminator
}

TEST_F(ItemDataFilesTest, ATreasureOfAnotherIdIsEmptiedAfterReading) {
  WriteDataFile(18, 1, TreasureFile(1, 179, 1));
  WriteTexts(19, 1, {u"N", u"R", u"D"});
  kahou* r = world().GetKind10(181);
  EXPECT_EQ(LoadKahouDataFile(r, 1), 1);
  EXPECT_FALSE(r->IsValid());
  EXPECT_EQ(r->id, -1);
}

TEST_F(ItemDataFilesTest, ForeignShortOrMissingFilesLeaveTheRecord) {
  kahou* r = world().GetKind10(183);
  r->Reset();
  r->value = 77;
  EXPECT_EQ(LoadKahouDataFile(r, 3), 0);  // no file
  WriteDataFile(18, 3, TreasureFile(3, 183, 1, kSenpouFileMagic));
  r->value = 77;
  EXPECT_EQ(LoadKahouDataFile(r, 3), 0);  // the tactic magic
  EXPECT_EQ(r->value, 77);
  WriteDataFile(18, 3, std::vector<uint8_t>(10, 0x41));  // shorter than the magic
  EXPECT_EQ(LoadKahouDataFile(r, 3), 1);
  EXPECT_EQ(r->value, 77);
  // The magic must match all 16 bytes: NUL padding is another magic.
  WriteDataFile(18, 3, TreasureFile(3, 183, 1, "ZORA26I_V1"));
  r->value = 77;
  EXPECT_EQ(LoadKahouDataFile(r, 3), 0);
  EXPECT_EQ(r->value, 77);
}

TEST_F(ItemDataFilesTest, ReadingsAreNotCopiedInEnglish) {
  system_test::SetLanguage(3);
  play().treasure_readings[4][0] = u'K';
  play().treasure_readings[4][1] = 0;
  WriteDataFile(18, 4, TreasureFile(4, 184, 1));
  WriteTexts(19, 4, {u"Name", u"Reading", u"Text"});
  ASSERT_EQ(LoadKahouDataFile(world().GetKind10(184), 4), 1);
  EXPECT_EQ(Str(play().treasure_names[4]), u"Name");
  EXPECT_EQ(Str(play().treasure_readings[4]), u"K");
}

TEST_F(ItemDataFilesTest, TacticTextsGoToTheStreamedId) {
  senpou* source = world().GetKind14(190);
  source->Reset();
  source->id = 239;
  auto bytes = Stream(kSenpouFileMagic, 1, 239, [&](SaveArchive& a) { source->SerializeFixedData(a); });
  source->Reset();
  WriteDataFile(16, 0, bytes);
  WriteTexts(17, 0, {u"T0", u"T1", u"T2", u"T3", u"T4"});
  ASSERT_EQ(LoadSenpouDataFile(source, 0), 1);
  EXPECT_EQ(GetSenpouId(source), 239);
  EXPECT_EQ(GetRecordIndex40(source), 190);
  EXPECT_EQ(Str(play().tactic_names[49]), u"T0");
  EXPECT_EQ(Str(play().tactic_short[49]), u"T2");
  EXPECT_EQ(Str(play().tactic_texts2[49]), u"T4");
  source->Reset();
  EXPECT_EQ(GetSenpouId(source), -1);
}

TEST_F(ItemDataFilesTest, TraitFileWithTheTacticMagicIsSkipped) {
  tokusei* trait = world().GetTokusei(180);
  trait->id = 180;
  trait->level = 3;
  auto bytes = Stream(kSenpouFileMagic, 1, 239, [&](SaveArchive& a) { trait->SerializeFixedData(a); });
  WriteDataFile(14, 0, bytes);
  EXPECT_EQ(LoadTokuseiDataFile(trait, 0), 0);
  EXPECT_EQ(trait->id, 180);
  EXPECT_EQ(trait->level, 3);
  trait->Reset();
}

TEST_F(ItemDataFilesTest, TraitTextsNeedTheirTable) {
  tokusei* trait = world().GetTokusei(200);
  trait->id = 200;
  EXPECT_FALSE(LoadTokuseiTexts(trait));
  WriteTexts(15, 20, {u"Tn", u"Tr", u"Td"});
  EXPECT_TRUE(LoadTokuseiTexts(trait));
  EXPECT_EQ(Str(play().trait_names[20]), u"Tn");
  EXPECT_EQ(Str(play().trait_texts[20]), u"Td");
  trait->id = 179;
  EXPECT_FALSE(LoadTokuseiTexts(trait));
  trait->Reset();
}

}  // namespace
