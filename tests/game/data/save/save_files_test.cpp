// Save files: bytes of a written save, round trips, load errors, damaged
// files, slot names and the autosave ring.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/app/arena_save_memory.h"
#include "game/base/buffer_compressor.h"
#include "game/base/save_archive.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/save_files.h"
#include "game/data/save/save_header.h"
#include "game/data/save/world_load.h"
#include "game/system/game_options.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/store/remote_storage.h"
#include "tests/support/full_world.h"
#include "tests/support/test_world.h"
#include "tests/game/base/reference_compressor.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadStored(const char* name) {
  std::ifstream in(store::RemoteStorage::Folder() + "/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteStored(const char* name, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(store::RemoteStorage::FileWrite(name, bytes.data(), static_cast<int32_t>(bytes.size())));
}

int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

class SaveFilesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallArenaSaveMemory();
    home_ = std::make_unique<test_support::ScopedHome>("zora_save_test", false);
    store::testing_remote_storage::InjectFailures(0);
    ResetAutoSaveRingForTesting();
  }
  void TearDown() override {
    store::testing_remote_storage::InjectFailures(0);
    qd3dapp::SetLanguageFlags(1);
    home_.reset();
    WorldTest::TearDown();
  }

  // A small world: a date, a clan with a castle, districts and a tactic.
  void FillWorld() {
    CWorldDatabase& w = world();
    w.play_data->current_date = GameDate(1560, 5, 12, 3);
    w.play_data->start_date = GameDate(1560, 1, 1, 0);
    w.play_data->scenario_number = 1;
    w.play_data->title_index = 2;
    daimyou* clan = w.daimyou_table[3];
    clan->crest_id = 17;
    castle* home = w.castle_table[10];
    for (int32_t i = 0; i < 40; ++i) {
      province* p = w.province_table[i];
      p->map_anchor = static_cast<int16_t>(i);
      p->controlling_castle = home;
      p->home_castle = home;
      p->soldiers = static_cast<uint16_t>(100 + i);
      p->rating = static_cast<int16_t>(500 + i);
      p->name_id = i;
      p->slots[0] = w.settlement_table[i % 5];
    }
    kahou* treasure = w.kind10_table[185];
    treasure->id = 185;
    treasure->value = 4242;
    treasure->holder = w.bushou_table[7];
    w.kind14_table[200]->id = 200;
    w.kind14_table[200]->values[0] = 9;
    w.kuni_table[2]->id = 2;
    w.kuni_table[2]->castles.push_back(home);
    w.tribe_table[5]->id = 5;
    w.tribe_table[5]->home = w.province_table[3];
    // A running game's log store has been written to: its modified flag,
    // which the stream carries and every pass sets, is 1.
    w.log_store->modified = 1;
  }

  int32_t Save(int32_t slot, const char* name) {
    SaveGameJob* context = world().SaveGame(slot, name, nullptr, nullptr);
    if (context == nullptr) return -323;
    return FinishSaveWrite(&world(), context);
  }

  int32_t Load(const char* name) {
    world().ResetWorld(0);
    SaveGameJob context;
    return ReadSave(&context, 0, name);
  }

  void CheckBodyRoundTrip();

  // The loaded world saved again: the body after the header is the same.
  void ExpectSameBodyAfterReload(const char* first, const char* second) {
    ASSERT_EQ(Save(1, second), 0);
    const std::vector<uint8_t> a = ReadStored(first);
    const std::vector<uint8_t> b = ReadStored(second);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(std::equal(a.begin() + 4054, a.end(), b.begin() + 4054));
  }

  std::unique_ptr<test_support::ScopedHome> home_;
};

TEST_F(SaveFilesTest, WrittenSaveHasItsFixedBytes) {
  FillWorld();
  ASSERT_EQ(Save(0, "svd01.z26"), 0);
  const std::vector<uint8_t> bytes = ReadStored("svd01.z26");
  ASSERT_GT(bytes.size(), 4054u + 12u);
  EXPECT_EQ(Le32(bytes, 0), 239);
  EXPECT_EQ(std::memcmp(bytes.data() + 4, "ZOR26SD_VER0001\0", 16), 0);
  EXPECT_EQ(bytes[3958], 239);  // the header's version byte
  EXPECT_EQ(bytes[3959], 1);    // compressed
  EXPECT_EQ(static_cast<uint32_t>(Le32(bytes, 4054)), 0x1A43574Cu);
}

// A save whose archive finds no memory fails: a job made for it or passed
// in is deleted, the pending save job is kept for its owners, and the
// error text names the failure.
TEST_F(SaveFilesTest, AFailedSaveKeepsThePendingJob) {
  struct NoMemory : SaveArchiveMemory {
    engine::AllocatorInterface* GetSaveHeap(uint64_t) override { return nullptr; }
    engine::AllocatorInterface* CurrentSaveHeap() override { return nullptr; }
    void DestroySaveHeap() override {}
    void* AllocScratch(uint64_t) override { return nullptr; }
    void FreeScratch(void*) override {}
  } none;
  SaveArchiveMemory* kept = GetSaveArchiveMemory();
  CWorldDatabase& w = world();
  auto* pending = new SaveGameJob;
  pending->SetComment(u"kept title");
  w.pending_save_job = pending;
  SetSaveArchiveMemory(&none);
  EXPECT_EQ(w.SaveGame(3, "svd04.z26", u"new title", pending), nullptr);
  EXPECT_EQ(w.pending_save_job, pending);
  EXPECT_EQ(pending->comment, u"kept title");
  EXPECT_EQ(pending->archive, nullptr);
  EXPECT_LT(pending->result, 0);
  EXPECT_EQ(w.SaveGame(3, "svd04.z26", u"x", nullptr), nullptr);
  SetSaveArchiveMemory(kept);
  // The world's reset ends the pending job.
  w.ResetWorld(0);
  EXPECT_EQ(w.pending_save_job, nullptr);
}

TEST_F(SaveFilesTest, SaveLoadSaveGivesTheSameBody) {
  FillWorld();
  ASSERT_EQ(Save(0, "svd01.z26"), 0);
  ASSERT_EQ(Load("svd01.z26"), 0);
  EXPECT_EQ(world().play_data->current_date, GameDate(1560, 5, 12, 3));
  EXPECT_EQ(world().province_table[7]->soldiers, 107);
  EXPECT_EQ(world().province_table[7]->controlling_castle, world().castle_table[10]);
  EXPECT_EQ(world().kind10_table[185]->value, 4242);
  EXPECT_EQ(world().kind10_table[185]->holder, world().bushou_table[7]);
  EXPECT_EQ(world().kind14_table[200]->values[0], 9);
  ExpectSameBodyAfterReload("svd01.z26", "svd02.z26");
}

TEST_F(SaveFilesTest, FullSizeWorldSavesLoadsAndSavesTheSameBody) {
  FillFullWorld();
  ASSERT_EQ(Save(0, "svd01.z26"), 0);
  ASSERT_EQ(Load("svd01.z26"), 0);
  EXPECT_EQ(world().unitList.size(), 700u);
  EXPECT_EQ(world().corpsList.size(), 350u);
  ExpectSameBodyAfterReload("svd01.z26", "svd02.z26");
}

// The full-size world's body is compressed on several threads; the block
// in the file is the one the first, single-threaded encoder makes of it.
TEST_F(SaveFilesTest, FullSizeWorldBodyIsCompressedAsByTheFirstEncoder) {
  FillFullWorld();
  ASSERT_EQ(Save(0, "svd01.z26"), 0);
  const std::vector<uint8_t> stored = ReadStored("svd01.z26");
  ASSERT_GT(stored.size(), 4054u + kCompressHeaderBytes);
  const auto* block = stored.data() + 4054;
  const auto blockSize = static_cast<uint32_t>(stored.size() - 4054);
  std::vector<uint8_t> body(static_cast<uint32_t>(Le32(stored, 4058)));
  ASSERT_GT(body.size(), 2'000'000u);
  void* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(DecompressInto(block, blockSize, &data, &size, body.data(), static_cast<uint32_t>(body.size())),
            kCompressDone);
  const std::vector<uint8_t> expected = reference_compressor::Compress(body.data(), size);
  ASSERT_EQ(expected.size(), blockSize);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), block));
}

// The body written, read back and written again is the same, byte for
// byte, and shows where it is not.
TEST_F(SaveFilesTest, BodyStreamRoundTrip) {
  for (int32_t full = 0; full < 2; ++full) {
    SCOPED_TRACE(full != 0 ? "full-size world" : "small world");
    if (full != 0) FillFullWorld();
    else FillWorld();
    CheckBodyRoundTrip();
  }
}

void SaveFilesTest::CheckBodyRoundTrip() {
  std::vector<uint8_t> first(4 << 20), second(4 << 20);
  SaveArchive out(239);
  out.OpenMemory(first.data(), static_cast<uint32_t>(first.size()), kSaveArchiveWrite, false);
  ASSERT_EQ(SerializeWorld(nullptr, out), 1);
  ASSERT_EQ(SerializeWorldTrailer(nullptr, out), 1);
  first.resize(out.GetSize());
  world().ResetWorld(0);
  SaveArchive in(239);
  in.OpenMemory(first.data(), static_cast<uint32_t>(first.size()), kSaveArchiveRead, false);
  ASSERT_EQ(SerializeWorld(nullptr, in), 1);
  ASSERT_EQ(SerializeWorldTrailer(nullptr, in), 1);
  EXPECT_EQ(in.ErrorCount(), 0);
  SaveArchive again(239);
  again.OpenMemory(second.data(), static_cast<uint32_t>(second.size()), kSaveArchiveWrite, false);
  SerializeWorld(nullptr, again);
  SerializeWorldTrailer(nullptr, again);
  second.resize(again.GetSize());
  ASSERT_EQ(first.size(), second.size());
  const auto diff = std::mismatch(first.begin(), first.end(), second.begin());
  EXPECT_TRUE(diff.first == first.end()) << "first difference at " << (diff.first - first.begin()) << " of " << first.size() << " values " << int(*diff.first) << " " << int(*diff.second);
}

TEST_F(SaveFilesTest, LoadErrors) {
  FillWorld();
  ASSERT_EQ(Save(0, "svd01.z26"), 0);
  const std::vector<uint8_t> good = ReadStored("svd01.z26");
  struct Case {
    const char* what;
    size_t offset;
    uint8_t value;
    size_t keep;  // bytes kept; 0 keeps all
    int32_t expected;
  };
  const Case cases[] = {
      {"wrong magic", 4, 'X', 0, -900},
      {"newer version", 3958, 240, 0, -700},
      {"missing downloadable scenario", 185, 45, 0, -600},
      {"truncated body", 0, 0, 4054 + 200, -222},
      {"file cut inside the magic", 0, 0, 12, -900},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    if (c.keep != 0) bytes.resize(c.keep);
    else bytes[c.offset] = c.value;
    WriteStored("bad.z26", bytes);
    EXPECT_EQ(Load("bad.z26"), c.expected) << c.what;
  }
  EXPECT_EQ(Load("none.z26"), -212);
}

TEST_F(SaveFilesTest, RefusedWriteIsReportedAndKeepsThePreviousFile) {
  FillWorld();
  ASSERT_EQ(Save(0, "svd01.z26"), 0);
  const std::vector<uint8_t> before = ReadStored("svd01.z26");
  store::testing_remote_storage::InjectFailures(store::testing_remote_storage::kFailWrite);
  EXPECT_EQ(Save(0, "svd01.z26"), -300);
  store::testing_remote_storage::InjectFailures(0);
  EXPECT_EQ(ReadStored("svd01.z26"), before);
}

TEST_F(SaveFilesTest, DamagedSavesFailCleanly) {
  FillWorld();
  ASSERT_EQ(Save(0, "svd01.z26"), 0);
  const std::vector<uint8_t> good = ReadStored("svd01.z26");
  for (size_t keep = 1; keep < good.size(); keep += 1 + keep / 3) {
    std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
    WriteStored("bad.z26", bytes);
    EXPECT_LT(Load("bad.z26"), 0) << "kept " << keep;
  }
  for (size_t at = 4054; at < good.size(); at += 1 + (good.size() - 4054) / 97) {
    std::vector<uint8_t> bytes = good;
    bytes[at] ^= 0x5A;
    WriteStored("bad.z26", bytes);
    const int32_t result = Load("bad.z26");
    EXPECT_LE(result, 0) << "flipped " << at;
  }
}

TEST_F(SaveFilesTest, CompressedFlagOverAPlainBodyStillLoads) {
  FillWorld();
  ASSERT_EQ(Save(0, "svd01.z26"), 0);
  // Rewrite the file with its body stored plain, the flag still 1.
  world().ResetWorld(0);
  SaveGameJob context;
  context.archive = new SaveArchive(239);
  ASSERT_TRUE(context.archive->Open("plain.z26", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr));
  FillWorld();
  ASSERT_EQ(context.WriteSave(), 0);
  // Written out without compressing.
  ASSERT_TRUE(context.archive->Finish());
  context.CloseStreams();
  const std::vector<uint8_t> bytes = ReadStored("plain.z26");
  ASSERT_EQ(bytes[3959], 1);
  EXPECT_NE(static_cast<uint32_t>(Le32(bytes, 4054)), 0x1A43574Cu);
  EXPECT_EQ(Load("plain.z26"), 0);
}

TEST_F(SaveFilesTest, SlotRowsAndRemoteChecks) {
  FillWorld();
  ASSERT_EQ(Save(0, "svd01.z26"), 0);
  SaveHeader row;
  EXPECT_EQ(ReadSlotHeader("svd01.z26", row), 1);
  EXPECT_EQ(row.file_name, "svd01.z26");
  EXPECT_EQ(row.game_year, 1560);
  EXPECT_EQ(ReadSlotHeader("svd02.z26", row), -1);
  std::vector<uint8_t> bytes = ReadStored("svd01.z26");
  bytes[4 + 3952] = 3;  // play mode 3 is not listed
  WriteStored("svd03.z26", bytes);
  SaveHeader unusable;
  EXPECT_EQ(ReadSlotHeader("svd03.z26", unusable), 0);
  EXPECT_EQ(unusable.version, 255);
  EXPECT_TRUE(IsSaveMagic(unusable));

  SaveGameJob context;
  EXPECT_EQ(context.CheckRemoteSave(0, nullptr), 0);
  EXPECT_EQ(context.path, "svd01.z26");
  EXPECT_EQ(context.CheckRemoteSave(5, ""), -100);
  EXPECT_EQ(context.path, "svd06.z26");
}

TEST(SaveFileNames, SlotsAndLanguages) {
  qd3dapp::SetLanguageFlags(1);
  EXPECT_STREQ(GetSaveFileName(0), "svd01.z26");
  EXPECT_STREQ(GetSaveFileName(49), "svd50.z26");
  EXPECT_STREQ(GetSaveFileName(255), "auto01.z26");
  EXPECT_STREQ(GetSaveFileName(274), "auto20.z26");
  EXPECT_STREQ(GetSaveFileName(275), "auto21.z26");
  EXPECT_STREQ(GetAutoSaveFileName(3), "auto01.z26");
  qd3dapp::SetLanguageFlags(8);
  EXPECT_STREQ(GetSaveFileName(0), "svd01.z26");
  qd3dapp::SetLanguageFlags(2);
  EXPECT_STREQ(GetSaveFileName(0), "svdTC01.z26");
  EXPECT_STREQ(GetSaveFileName(255), "autoTC01.z26");
  qd3dapp::SetLanguageFlags(1);
}

TEST(AutoSaveRules, OptionSixtySixAndTheYear) {
  struct Case {
    int32_t option, year, month;
    bool flag, expected;
  };
  const Case cases[] = {
      {0, 1560, 2, false, true},  {1, 1560, 4, false, true},  {1, 1560, 5, false, false},
      {1, 1560, 10, false, true}, {2, 1560, 1, false, true},  {2, 1560, 7, false, false},
      {3, 1560, 1, false, false}, {4, 1560, 1, false, false}, {0, 1700, 1, false, false},
      {0, 1699, 1, false, true},  {0, 1560, 1, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutoSaveDue(c.option, c.year, c.month, c.flag), c.expected)
        << c.option << " " << c.year << "-" << c.month;
  }
}

TEST_F(SaveFilesTest, NoAutoSaveWhileClosingOrWithOptionThree) {
  FillWorld();
  world().play_data->current_date = GameDate(1560, 1, 1, 0);
  GameOptions& options = SystemData::GetInstance().GetCurrentOptions();
  const int32_t before = options.Get(66);
  options.Set(66, 3);
  EXPECT_EQ(MonthlyAutoSave(0), 0);
  options.Set(66, 0);
  qd3dapp::SetQuitRequested(true);
  EXPECT_EQ(MonthlyAutoSave(0), 0);
  qd3dapp::SetQuitRequested(false);
  options.Set(66, before);
  EXPECT_FALSE(store::RemoteStorage::FileExists("auto01.z26"));
}

TEST_F(SaveFilesTest, AutoSaveRingWrapsAndPicksTheOldest) {
  // Empty storage: the first free slot, then the ring, wrapping 274 -> 255.
  EXPECT_EQ(NextAutoSaveSlot(), 255);
  for (int32_t slot = 256; slot <= 274; ++slot) EXPECT_EQ(NextAutoSaveSlot(), slot);
  EXPECT_EQ(NextAutoSaveSlot(), 255);

  // All twenty present: the oldest save time; one missing: that one.
  for (int32_t slot = 255; slot <= 274; ++slot) {
    SaveHeader header;
    std::memcpy(header.magic, kSaveMagic, 16);
    const int16_t time[8] = {2026, 3, 0, static_cast<int16_t>(slot == 262 ? 1 : 20), 10, 0, 0, 0};
    std::memcpy(header.save_time, time, sizeof time);
    std::vector<uint8_t> buffer(8192);
    SaveArchive archive(239);
    archive.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
    int32_t word = 239;
    archive.Serialize(&word, 4);
    header.Serialize(archive);
    buffer.resize(archive.GetSize());
    WriteStored(GetSaveFileName(slot), buffer);
  }
  EXPECT_EQ(PickFirstAutoSaveSlot(), 262);
  fs::remove(store::RemoteStorage::Folder() + "/auto03.z26");
  EXPECT_EQ(PickFirstAutoSaveSlot(), 257);
}

TEST(SaveHeaderForm, VersionsAndMagic) {
  auto size = [](int32_t version) {
    std::vector<uint8_t> buffer(8192);
    SaveArchive archive(version);
    archive.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
    SaveHeader header;
    header.Serialize(archive);
    return archive.GetSize();
  };
  EXPECT_EQ(size(239), 4050u);
  EXPECT_EQ(size(139), 4050u);
  EXPECT_EQ(size(138), 4049u);
  EXPECT_EQ(size(26), 4048u);

  SaveHeader header;
  std::memcpy(header.magic, kSaveMagic, 16);
  EXPECT_TRUE(IsSaveMagic(header));
  header.magic[15] = 'x';
  EXPECT_FALSE(IsSaveMagic(header));
  EXPECT_FALSE(header.IsUnusable());
  header.MarkUnusable();
  EXPECT_TRUE(IsSaveMagic(header));
  EXPECT_EQ(header.version, 255);
  EXPECT_TRUE(header.IsUnusable());
  EXPECT_FALSE(header.IsListedVersion());
  // The save list shows versions 162-239.
  const struct {
    uint8_t version;
    bool listed;
  } cases[] = {{161, false}, {162, true}, {239, true}, {240, false}};
  for (const auto& c : cases) {
    header.version = c.version;
    EXPECT_EQ(header.IsListedVersion(), c.listed) << int{c.version};
  }
  header.play_mode = 3;
  EXPECT_EQ(header.GetPlayMode(), 3);
}

TEST_F(SaveFilesTest, HeaderWithoutPlayerAndLongComment) {
  SaveGameJob context;
  const std::u16string sixty(60, u'a');
  context.SetComment(sixty.c_str());
  SaveHeader header;
  world().play_data->player = nullptr;
  BuildSaveHeader(header, context);
  EXPECT_EQ(header.face, -1);
  EXPECT_EQ(header.crest, 255);
  EXPECT_EQ(header.prestige, 0);
  EXPECT_EQ(header.castles, 0);
  EXPECT_EQ(std::u16string(header.comment), std::u16string(50, u'a'));
  EXPECT_EQ(header.provinces[0], -2);  // no valid district in an empty world
}

}  // namespace
