// The face-edit pack "kaoeditpk.z24": a pack is accepted whole and its
// values reach every slot, or it is rejected and nothing changes.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/database/world_database.h"
#include "game/data/files/face_edit_pack.h"
#include "game/data/records/bushou.h"
#include "game/data/save/world_load.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/game_home.h"
#include "tests/support/test_world.h"

namespace {

constexpr int32_t kEntries = 6133;

// The face value of officer i in the packs of these tests: negative ones
// included.
int32_t FaceOf(int32_t i) { return i % 7 == 0 ? -i : i * 3 + 1; }

// A pack laid out byte by byte: the 16-byte magic, then {i, value} as two
// little-endian int32 per officer.
std::vector<uint8_t> Pack(const char* magic = "kaoeditpk v1    ") {
  std::vector<uint8_t> bytes(magic, magic + 16);
  auto put = [&bytes](int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(u >> (8 * k)));
  };
  for (int32_t i = 0; i < kEntries; ++i) {
    put(i);
    put(FaceOf(i));
  }
  return bytes;
}

void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}

class FaceEditPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldHome();
    savedFlags_ = qd3dapp::GetLanguageFlags();
    qd3dapp::SetLanguageFlags(1);
    std::filesystem::remove(PackPath("ZORA26"));
  }
  void TearDown() override {
    std::filesystem::remove(PackPath("ZORA26"));
    qd3dapp::SetLanguageFlags(savedFlags_);
    TestWorld().ResetWorld(0);
  }
  static std::string PackPath(const char* product) {
    return WorldHome() + "/Quorvane/" + product + "/kaoeditpk.z24";
  }

 private:
  uint32_t savedFlags_ = 0;
};

TEST_F(FaceEditPackTest, TheLayoutIsMagicThenIndexAndValuePerOfficer) {
  const std::vector<uint8_t> bytes = Pack();
  ASSERT_EQ(bytes.size(), 49080u);
  EXPECT_EQ(kFaceEditPackSize, 49080u);
  // Officer 1's entry: index 1, value 4.
  const std::vector<uint8_t> entry1(bytes.begin() + 24, bytes.begin() + 32);
  EXPECT_EQ(entry1, (std::vector<uint8_t>{1, 0, 0, 0, 4, 0, 0, 0}));
  // Officer 7's value -7.
  const std::vector<uint8_t> value7(bytes.begin() + 16 + 8 * 7 + 4, bytes.begin() + 16 + 8 * 8);
  EXPECT_EQ(value7, (std::vector<uint8_t>{0xF9, 0xFF, 0xFF, 0xFF}));
}

TEST_F(FaceEditPackTest, AcceptedWholeOrRejectedWithTheArrayUntouched) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t result;
  };
  std::vector<uint8_t> longer = Pack();
  longer.insert(longer.end(), {1, 2, 3, 4, 5});
  std::vector<uint8_t> lastValueMissing = Pack();
  lastValueMissing.resize(49072);
  std::vector<uint8_t> swapped = Pack();
  PutInt(swapped, 16, 1);
  PutInt(swapped, 24, 0);
  std::vector<uint8_t> lastOutOfRange = Pack();
  PutInt(lastOutOfRange, 16 + 8 * 6132, 6133);
  std::vector<uint8_t> negativeIndex = Pack();
  PutInt(negativeIndex, 16 + 8 * 3000, -1);
  const Case cases[] = {
      {"exactly 49,080 bytes", Pack(), 1},
      {"extra bytes after the last entry are not read", longer, 1},
      {"the last value missing (49,072 bytes)", lastValueMissing, 0},
      {"entries 0 and 1 swapped", swapped, 0},
      {"the last entry names officer 6133", lastOutOfRange, 0},
      {"an entry names officer -1", negativeIndex, 0},
      {"the magic padded with zero bytes", Pack("kaoeditpk v1\0\0\0\0"), 0},
      {"another version", Pack("kaoeditpk v2    "), 0},
      {"an empty file", {}, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(test_support::WriteFile(PackPath("ZORA26"), c.bytes));
    std::vector<int32_t> values(6136, 12345);
    EXPECT_EQ(ImportFaceEditPack(values.data()), c.result) << c.name;
    for (int32_t i = 0; i < 6136; ++i) {
      const int32_t expected = c.result == 1 && i < kEntries ? FaceOf(i) : 12345;
      if (values[i] != expected) {
        ADD_FAILURE() << c.name << ": slot " << i << " holds " << values[i] << ", not " << expected;
        break;
      }
    }
  }
  // No file at all.
  std::filesystem::remove(PackPath("ZORA26"));
  std::vector<int32_t> values(6136, 12345);
  EXPECT_EQ(ImportFaceEditPack(values.data()), 0);
  EXPECT_EQ(values[0], 12345);
  EXPECT_EQ(ImportFaceEditPack(nullptr), 0);
}

TEST_F(FaceEditPackTest, TheCheckReadsNoByteBeyondTheSizeItIsGiven) {
  // A whole pack in memory, handed over as one byte or one entry shorter:
  // what lies past the size would pass, so only the size can reject it.
  const std::vector<uint8_t> bytes = Pack();
  for (const uint64_t size : {uint64_t{49079}, uint64_t{49072}, uint64_t{16}, uint64_t{0}}) {
    std::vector<int32_t> values(6136, 12345);
    EXPECT_EQ(ParseFaceEditPack(bytes.data(), size, values.data()), 0) << size;
    EXPECT_EQ(values[0], 12345) << size;
  }
  std::vector<int32_t> values(6136, 12345);
  EXPECT_EQ(ParseFaceEditPack(bytes.data(), 49080, values.data()), 1);
  EXPECT_EQ(values[6132], FaceOf(6132));
}

TEST_F(FaceEditPackTest, ThePackOfTheRunningLanguagesFolder) {
  const std::string home = WorldHome();
  std::filesystem::remove_all(home + "/Quorvane/ZORA26_SC");
  qd3dapp::SetLanguageFlags(4);  // simplified Chinese
  std::vector<int32_t> values(6136, 0);
  ASSERT_TRUE(test_support::WriteFile(PackPath("ZORA26"), Pack()));
  EXPECT_EQ(ImportFaceEditPack(values.data()), 0);  // not this language's folder
  EXPECT_TRUE(std::filesystem::is_directory(home + "/Quorvane/ZORA26_SC"));
  ASSERT_TRUE(test_support::WriteFile(PackPath("ZORA26_SC"), Pack()));
  EXPECT_EQ(ImportFaceEditPack(values.data()), 1);
  EXPECT_EQ(values[6132], FaceOf(6132));
  std::filesystem::remove_all(home + "/Quorvane/ZORA26_SC");
}

TEST_F(FaceEditPackTest, ANewGameGivesEveryValidOfficerHisFacesOnlyFromAWholePack) {
  CWorldDatabase& world = TestWorld();
  world.ResetWorld(0);
  for (int32_t i : {0, 7, 2400}) MakeValidOfficer(world, i);
  world.GetBushou(6132)->family_name_id = 5100;  // a user-made officer's names
  world.GetBushou(6132)->given_name_id = 5101;
  auto faces = [&world](int32_t i) {
    const bushou* o = world.GetBushou(i);
    return std::vector<int32_t>{o->face_a, o->face_b};
  };
  // A rejected pack: nothing changes.
  std::vector<uint8_t> broken = Pack();
  PutInt(broken, 16 + 8 * 6132, 0);
  ASSERT_TRUE(test_support::WriteFile(PackPath("ZORA26"), broken));
  ApplyFaceEditPack();
  for (int32_t i : {0, 7, 2400, 6132, 5}) EXPECT_EQ(faces(i), (std::vector<int32_t>{-1, -1})) << i;
  // A whole pack: each valid officer's two faces through the face table's
  // conversions (which give the id itself while the table has no other
  // variant); the others stay as they were.
  ASSERT_TRUE(test_support::WriteFile(PackPath("ZORA26"), Pack()));
  ApplyFaceEditPack();
  for (int32_t i : {0, 7, 2400, 6132}) EXPECT_EQ(faces(i), (std::vector<int32_t>{FaceOf(i), FaceOf(i)})) << i;
  EXPECT_EQ(faces(5), (std::vector<int32_t>{-1, -1}));
}

}  // namespace
