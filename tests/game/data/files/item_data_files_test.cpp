#include "game/data/files/item_data_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/database/type_tables.h"
#include "game/data/files/data_files.h"
#include "game/data/files/dlc_scan.h"
#include "game/data/records/bushou.h"
#include "game/data/scenario/setup_data_steps.h"
#include "game/system/message_tables.h"
#include "tests/support/system_test_env.h"
#include "tests/support/test_messages.h"
#include "tests/support/test_world.h"
#include "tools/linkpack/package_writer.h"
#include "tools/xltable/table_writer.h"

namespace {

using test_support::Str;

// A downloadable-content folder of the test home; data files are written
// as their producer writes them: an archive stream, scrambled with the
// file's key.
class ItemDataFilesTest : public PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();
    folder_ = test_support::GameHome() + "/DLC_items";
    std::filesystem::remove_all(folder_);
    DlcRegistry::Create();
    GetDlcRegistry()->SetFolderPath(folder_);
    InitDataMsgTables();
  }
  void TearDown() override {
    testing_dlc::Destroy();
    std::filesystem::remove_all(folder_);
    system_test::SetLanguage(0);
    PlayWorldTest::TearDown();
  }

  void WriteDataFile(int32_t kind, int32_t index, std::vector<uint8_t> bytes) {
    DataFilePath path;
    ASSERT_TRUE(BuildDataFilePath(path, kind, index));
    ScrambleState state;
    state.Set(static_cast<uint32_t>(path.key));
    state.Apply(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_TRUE(test_support::WriteFile(path.path, bytes));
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
  EXPECT_EQ(source->GetId(), 239);
  EXPECT_EQ(GetRecordIndex40(source), 190);
  EXPECT_EQ(Str(play().tactic_names[49]), u"T0");
  EXPECT_EQ(Str(play().tactic_short[49]), u"T2");
  EXPECT_EQ(Str(play().tactic_texts2[49]), u"T4");
  source->Reset();
  EXPECT_EQ(source->GetId(), -1);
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

// Each kind reads only its own magic, compared as all 16 bytes with the
// blanks the producer pads it with; any other leaves the record untouched.
TEST_F(ItemDataFilesTest, EachKindWantsItsOwnPaddedMagic) {
  const std::string treasure = "ZORA26I_V1      ";
  const std::string tactic = "ZORA26TC_V1     ";
  const std::string trait = "ZORA26TO_V1     ";
  const std::string unpadded("ZORA26TC_V1\0\0\0\0\0", 16);
  ASSERT_EQ(treasure.size(), 16u);
  ASSERT_EQ(tactic.size(), 16u);
  ASSERT_EQ(trait.size(), 16u);
  enum Kind { kTreasure, kTactic, kTrait };
  struct Case {
    Kind kind;
    const std::string* magic;
    bool loads;
  } cases[] = {
      {kTreasure, &treasure, true}, {kTreasure, &tactic, false},  {kTreasure, &trait, false},
      {kTactic, &tactic, true},     {kTactic, &treasure, false},  {kTactic, &unpadded, false},
      {kTrait, &trait, true},       {kTrait, &tactic, false},
  };
  // Writes the magic, the flag and `body` with the magic's bytes as given.
  auto file = [&](const std::string& magic, auto body) {
    std::vector<uint8_t> buffer(1 << 12);
    SaveArchive archive(239);
    archive.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
    std::string head = magic;
    archive.Serialize(head.data(), kMagicBytes);
    int32_t flag = 1;
    archive.Serialize(&flag, 4);
    body(archive);
    buffer.resize(archive.GetSize());
    return buffer;
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.kind) + " " + c.magic->substr(0, 11);
    switch (c.kind) {
      case kTreasure: {
        kahou* r = world().GetKind10(185);
        r->Reset();
        r->id = 185;
        r->state = 1;
        r->value = 9;
        WriteDataFile(18, 5, file(*c.magic, [&](SaveArchive& a) { r->Serialize(a); }));
        WriteTexts(19, 5, {u"N", u"R", u"D"});
        r->Reset();
        r->value = 77;
        LoadKahouDataFile(r, 5);
        EXPECT_EQ(r->id, c.loads ? 185 : -1) << label;
        EXPECT_EQ(r->value, c.loads ? 9 : 77) << label;
        world().kahouList.remove(r);
        r->Reset();
        break;
      }
      case kTactic: {
        senpou* r = world().GetKind14(195);
        r->Reset();
        r->id = 195;
        r->values[0] = 9;
        WriteDataFile(16, 5, file(*c.magic, [&](SaveArchive& a) { r->SerializeFixedData(a); }));
        WriteTexts(17, 5, {u"T0", u"T1", u"T2", u"T3", u"T4"});
        r->Reset();
        r->values[0] = 77;
        LoadSenpouDataFile(r, 5);
        EXPECT_EQ(r->GetId(), c.loads ? 195 : -1) << label;
        EXPECT_EQ(r->values[0], c.loads ? 9 : 77) << label;
        r->Reset();
        break;
      }
      case kTrait: {
        tokusei* r = world().GetTokusei(185);
        r->Reset();
        r->id = 185;
        r->level = 4;
        WriteDataFile(14, 5, file(*c.magic, [&](SaveArchive& a) { r->SerializeFixedData(a); }));
        WriteTexts(15, 5, {u"Tn", u"Tr", u"Td"});
        r->Reset();
        r->level = 7;
        LoadTokuseiDataFile(r, 5);
        EXPECT_EQ(r->id, c.loads ? 185 : -1) << label;
        EXPECT_EQ(r->level, c.loads ? 4 : 7) << label;
        r->Reset();
        break;
      }
    }
  }
}

// A tactic is kept only when its table position and its streamed id both
// lie in 190-239 and its message table loads; otherwise it is emptied.
TEST_F(ItemDataFilesTest, TacticsOutsideTheDownloadableBlockAreEmptied) {
  struct Case {
    int32_t position;
    int32_t id;
    bool texts;
    bool kept;
  } cases[] = {
      {190, 190, true, true}, {239, 239, true, true}, {190, 189, true, false}, {190, 240, true, false},
      {189, 190, true, false}, {191, 191, false, false},
  };
  for (const Case& c : cases) {
    senpou* r = world().GetKind14(c.position);
    r->Reset();
    r->id = static_cast<int16_t>(c.id);
    auto bytes = Stream(kSenpouFileMagic, 0, 190, [&](SaveArchive& a) { r->SerializeFixedData(a); });
    r->Reset();
    std::filesystem::remove_all(folder_);
    WriteDataFile(16, 7, bytes);
    // The message table of position 189 has no file name to be written to.
    if (c.texts && c.position >= 190) WriteTexts(17, c.position - 190, {u"A", u"B", u"C", u"D", u"E"});
    EXPECT_EQ(LoadSenpouDataFile(r, 7), 1) << c.position << " " << c.id;
    EXPECT_EQ(r->GetId(), c.kept ? c.id : -1) << c.position << " " << c.id;
    r->Reset();
  }
}

// The three loaders walk their whole blocks: file n fills record 180 + n
// (tactics 190 + n); records without a file stay as they were. A loaded
// tactic's name is the play data's text.
TEST_F(ItemDataFilesTest, LoadersFillTheRecordsOfTheFilesPresent) {
  senpou* tactic = world().GetKind14(193);
  tactic->Reset();
  tactic->id = 193;
  WriteDataFile(16, 3, Stream(kSenpouFileMagic, 1, 239, [&](SaveArchive& a) { tactic->SerializeFixedData(a); }));
  WriteTexts(17, 3, {u"Tac", u"R", u"S", u"C", u"D"});
  tactic->Reset();
  tokusei* trait = world().GetTokusei(187);
  trait->Reset();
  trait->id = 187;
  trait->level = 5;
  WriteDataFile(14, 7, Stream(kTokuseiFileMagic, 1, 239, [&](SaveArchive& a) { trait->SerializeFixedData(a); }));
  WriteTexts(15, 7, {u"Tra", u"R", u"D"});
  trait->Reset();
  WriteDataFile(18, 19, TreasureFile(19, 199, 1));
  WriteTexts(19, 19, {u"Tre", u"R", u"D"});

  LoadTokuseiDataFiles();
  LoadSenpouDataFiles();
  LoadKahouDataFiles();
  EXPECT_EQ(tactic->GetId(), 193);
  EXPECT_EQ(Str(tactic->GetName()), u"Tac");
  EXPECT_EQ(trait->id, 187);
  EXPECT_EQ(trait->level, 5);
  EXPECT_EQ(Str(play().trait_names[7]), u"Tra");
  kahou* treasure = world().GetKind10(199);
  EXPECT_EQ(treasure->id, 199);
  EXPECT_EQ(Str(play().treasure_names[19]), u"Tre");
  EXPECT_EQ(world().GetKind14(190)->GetId(), -1);
  EXPECT_EQ(world().GetTokusei(180)->id, -1);
  world().kahouList.remove(treasure);
  treasure->Reset();
  tactic->Reset();
  trait->Reset();
}

// The scenario set-up reads the downloadable records and then empties the
// user-made officer range for the officers it places.
TEST_F(ItemDataFilesTest, TheScenarioSetUpReadsTheFilesAndEmptiesTheUserMadeOfficers) {
  WriteDataFile(18, 2, TreasureFile(2, 182, 1));
  WriteTexts(19, 2, {u"Tre", u"R", u"D"});
  bushou* made = world().GetBushou(5133);
  made->family_name_id = 5039;
  made->given_name_id = 5040;
  made->status = 3;
  ASSERT_TRUE(made->IsValid());

  PrepareScenarioSetUp();
  EXPECT_EQ(world().GetKind10(182)->id, 182);
  EXPECT_EQ(Str(play().treasure_names[2]), u"Tre");
  EXPECT_FALSE(made->IsValid());
  EXPECT_EQ(made->status, 255);
}

}  // namespace

namespace {

// The memory loaders read a file's plain content the way the file loaders
// read the file: the same result and the same record for whole, cut,
// foreign and empty contents of each kind.
TEST_F(ItemDataFilesTest, MemoryLoadersReadAsTheFileLoadersDo) {
  kahou* treasure = world().GetKind10(186);
  treasure->Reset();
  treasure->id = 186;
  treasure->state = 1;
  treasure->value = 9;
  const auto treasureBytes = Stream(kKahouFileMagic, 1, 239, [&](SaveArchive& a) { treasure->Serialize(a); });
  senpou* tactic = world().GetKind14(196);
  tactic->Reset();
  tactic->id = 196;
  tactic->values[0] = 9;
  const auto tacticBytes = Stream(kSenpouFileMagic, 0, 190, [&](SaveArchive& a) { tactic->SerializeFixedData(a); });
  tokusei* trait = world().GetTokusei(186);
  trait->Reset();
  trait->id = 186;
  trait->level = 4;
  const auto traitBytes = Stream(kTokuseiFileMagic, 1, 239, [&](SaveArchive& a) { trait->SerializeFixedData(a); });
  WriteTexts(19, 6, {u"N", u"R", u"D"});
  WriteTexts(17, 6, {u"T0", u"T1", u"T2", u"T3", u"T4"});
  WriteTexts(15, 6, {u"Tn", u"Tr", u"Td"});

  // The content cut to `keep` bytes (all of it when larger), or with the
  // tactic magic in front instead of its own.
  struct Form {
    const char* name;
    size_t keep;
    bool foreign;
  } forms[] = {{"whole", SIZE_MAX, false}, {"head", 18, false}, {"magic", 10, false},
               {"foreign", SIZE_MAX, true}, {"empty", 0, false}};
  auto shape = [](std::vector<uint8_t> bytes, const Form& f, const char* other) {
    if (f.foreign) std::memcpy(bytes.data(), other, kMagicBytes);
    bytes.resize(std::min(bytes.size(), f.keep));
    return bytes;
  };
  for (const Form& f : forms) {
    for (int kind = 0; kind < 3; ++kind) {
      const std::string label = std::string(f.name) + " " + std::to_string(kind);
      int32_t fromFile = -9;
      int32_t fromMemory = -9;
      int32_t fileState[2] = {};
      int32_t memoryState[2] = {};
      for (bool memory : {false, true}) {
        int32_t* state = memory ? memoryState : fileState;
        int32_t& result = memory ? fromMemory : fromFile;
        switch (kind) {
          case 0: {
            const auto bytes = shape(treasureBytes, f, kSenpouFileMagic);
            treasure->Reset();
            treasure->value = 77;
            if (memory) {
              result = LoadKahouData(treasure, bytes.data(), static_cast<uint32_t>(bytes.size()));
            } else {
              WriteDataFile(18, 6, bytes);
              result = LoadKahouDataFile(treasure, 6);
            }
            state[0] = treasure->id;
            state[1] = treasure->value;
            world().kahouList.remove(treasure);
            break;
          }
          case 1: {
            const auto bytes = shape(tacticBytes, f, kKahouFileMagic);
            tactic->Reset();
            tactic->values[0] = 77;
            if (memory) {
              result = LoadSenpouData(tactic, bytes.data(), static_cast<uint32_t>(bytes.size()));
            } else {
              WriteDataFile(16, 6, bytes);
              result = LoadSenpouDataFile(tactic, 6);
            }
            state[0] = tactic->GetId();
            state[1] = tactic->values[0];
            break;
          }
          default: {
            const auto bytes = shape(traitBytes, f, kSenpouFileMagic);
            trait->Reset();
            trait->level = 7;
            if (memory) {
              result = LoadTokuseiData(trait, bytes.data(), static_cast<uint32_t>(bytes.size()));
            } else {
              WriteDataFile(14, 6, bytes);
              result = LoadTokuseiDataFile(trait, 6);
            }
            state[0] = trait->id;
            state[1] = trait->level;
            break;
          }
        }
      }
      EXPECT_EQ(fromMemory, fromFile) << label;
      EXPECT_EQ(memoryState[0], fileState[0]) << label;
      EXPECT_EQ(memoryState[1], fileState[1]) << label;
      if (f.keep == SIZE_MAX && !f.foreign) {
        EXPECT_EQ(fromMemory, 1) << label;
        EXPECT_EQ(memoryState[1], 9 - 5 * (kind == 2)) << label;  // the trait's level is 4
      }
    }
  }
  treasure->Reset();
  tactic->Reset();
  trait->Reset();
}

}  // namespace
