#include "game/system/resource_packages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/win/sync.h"
#include "tests/support/system_test_env.h"
#include "tools/linkpack/package_writer.h"

namespace {

using linkpack::Bytes;

constexpr uint32_t kEntryCounts[kResourcePackageCount] = {13, 250, 27, 172, 7, 19, 301, 472, 223, 42, 26, 4};

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Compressible(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>("ZORA26 package data "[i % 20] + (i / 4000));
  return b;
}

Bytes Noise(size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  Bytes b(n);
  for (uint8_t& x : b) x = static_cast<uint8_t>(gen());
  return b;
}

// The entries of the test packages: every entry names itself, a few carry
// envelopes and sub-entries.
struct TestPackages {
  std::vector<Bytes> entries[kResourcePackageCount];

  TestPackages() {
    for (int p = 0; p < kResourcePackageCount; ++p) {
      entries[p].resize(kEntryCounts[p]);
      for (uint32_t e = 0; e < kEntryCounts[p]; ++e) {
        entries[p][e] = Text("package " + std::to_string(p) + " entry " + std::to_string(e));
      }
    }
  }

  std::string Write(const std::string& folder, uint32_t blockSize = 64) {
    std::string error;
    for (int p = 0; p < kResourcePackageCount; ++p) {
      Bytes file;
      if (!linkpack::BuildPackage(entries[p], blockSize, &file, &error)) return error;
      if (!test_support::WriteFile(folder + "/" + ResourcePackages::GetPackagePath(p), file)) return "write";
    }
    return "";
  }
};

class ResourcePackagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_test::SetLanguage(0);
    testing_packages::Close();
    ResourcePackages::SetLocking(false);
    folder_ = test_support::GameHome() + "/game" + std::to_string(counter_++);
    std::filesystem::remove_all(folder_);
    testing_packages::SetGameFolder(folder_);
  }
  void TearDown() override {
    testing_packages::Close();
    testing_packages::SetGameFolder("");
    ResourcePackages::SetLocking(false);
  }

  bool OpenWith(TestPackages& packages, uint32_t blockSize = 64) {
    const std::string error = packages.Write(folder_, blockSize);
    EXPECT_EQ(error, "");
    return ResourcePackages::Open() == 1;
  }

  static std::string ReadText(uint32_t id) {
    void* data = nullptr;
    uint32_t size = 0;
    if (ResourcePackages::Read(id, &data, &size) == 0) return "<fail>";
    return std::string(static_cast<char*>(data), size);
  }

  std::string folder_;
  static inline int counter_ = 0;
};

TEST_F(ResourcePackagesTest, IdsMapToTheirPackageAndEntry) {
  TestPackages packages;
  ASSERT_TRUE(OpenWith(packages));
  EXPECT_EQ(ResourcePackages::GetInstance()->GetTotal(), kResourceIdCount);
  const struct {
    uint32_t id;
    const char* text;
  } cases[] = {{0, "package 0 entry 0"},   {12, "package 0 entry 12"},  {13, "package 1 entry 0"},
               {1484, "package 9 entry 0"}, {1552, "package 11 entry 0"}, {1555, "package 11 entry 3"}};
  for (const auto& c : cases) EXPECT_EQ(ReadText(c.id), c.text) << c.id;
  int32_t package = -1;
  uint32_t entry = 99;
  ResourcePackages::Locate(1555, &package, &entry);
  EXPECT_EQ(package, 11);
  EXPECT_EQ(entry, 3u);
  ResourcePackages::Locate(1556, &package, &entry);  // outside: unchanged
  EXPECT_EQ(package, 11);
  EXPECT_EQ(ReadText(1556), "<fail>");
}

TEST_F(ResourcePackagesTest, LocalisedPackagesComeFromTheLanguageFolder) {
  system_test::SetLanguage(1);
  EXPECT_EQ(ResourcePackages::GetPackagePath(9), "RES_TC/res_lang.bin");
  EXPECT_EQ(ResourcePackages::GetPackagePath(11), "RES_TC/res_lang_exp.bin");
  EXPECT_EQ(ResourcePackages::GetPackagePath(0), "RES/res_eff.bin");
  TestPackages packages;
  ASSERT_TRUE(OpenWith(packages));
  system_test::SetLanguage(3);
  EXPECT_EQ(ResourcePackages::GetPackagePath(9), "RES/res_lang.bin");
}

TEST_F(ResourcePackagesTest, MissingOrBadPackageFailsTheOpen) {
  EXPECT_EQ(kResourcePackagesOpenError, 4096);
  TestPackages packages;
  ASSERT_EQ(packages.Write(folder_), "");
  std::filesystem::remove(folder_ + "/RES/res_exp.bin");
  EXPECT_EQ(ResourcePackages::Open(), 0);
  EXPECT_EQ(ResourcePackages::GetInstance(), nullptr);

  ASSERT_EQ(packages.Write(folder_), "");
  std::FILE* f = std::fopen((folder_ + "/RES/res_grp.bin").c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fwrite("LINQ", 1, 4, f);
  std::fclose(f);
  EXPECT_EQ(ResourcePackages::Open(), 0);
}

TEST_F(ResourcePackagesTest, DamagedHeadersFailTheOpen) {
  TestPackages packages;
  ASSERT_EQ(packages.Write(folder_), "");
  const std::string path = folder_ + "/RES/res_face.bin";
  // A count far beyond the file, then an entry that ends beyond the file.
  for (int variant = 0; variant < 2; ++variant) {
    ASSERT_EQ(packages.Write(folder_), "");
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    const uint32_t bad = 0x7FFFFFF0u;
    std::fseek(f, variant == 0 ? 4 : 16 + 8 * 2 + 4, SEEK_SET);
    std::fwrite(&bad, 4, 1, f);
    std::fclose(f);
    EXPECT_EQ(ResourcePackages::Open(), 0) << variant;
  }
}

// A package given as bytes in memory is read through the same steps as its
// file: its entries, a range of one, and a damaged header's refusal.
TEST_F(ResourcePackagesTest, APackageFromMemoryReadsAsItsFile) {
  TestPackages packages;
  ASSERT_EQ(packages.Write(folder_), "");
  packages.entries[11][1] = Text("from memory");
  Bytes memory;
  std::string error;
  ASSERT_TRUE(linkpack::BuildPackage(packages.entries[11], 16, &memory, &error)) << error;
  std::filesystem::remove(folder_ + "/" + ResourcePackages::GetPackagePath(11));
  testing_packages::SetPackageBytes(11, memory.data(), static_cast<uint32_t>(memory.size()));
  ASSERT_EQ(ResourcePackages::Open(), 1);
  EXPECT_EQ(ReadText(1552), "package 11 entry 0");
  EXPECT_EQ(ReadText(1553), "from memory");
  EXPECT_EQ(ReadText(13), "package 1 entry 0");  // the others from their files
  void* data = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(ResourcePackages::ReadRange(1553, 5, 6, &data, &size), 1);
  EXPECT_EQ(std::string(static_cast<char*>(data), size), "memory");
  testing_packages::Close();
  // Cut inside its entry table: refused as the file would be.
  testing_packages::SetPackageBytes(11, memory.data(), 20);
  EXPECT_EQ(ResourcePackages::Open(), 0);
  testing_packages::SetPackageBytes(11, nullptr, 0);
  EXPECT_EQ(ResourcePackages::Open(), 0);  // its file is gone
}

TEST_F(ResourcePackagesTest, ShortPackageFailsReadsBeyondItsOwnCount) {
  TestPackages packages;
  packages.entries[11].resize(2);  // res_lang_exp holds 2 of its 4 entries
  ASSERT_TRUE(OpenWith(packages));
  EXPECT_EQ(ReadText(1553), "package 11 entry 1");
  EXPECT_EQ(ReadText(1554), "<fail>");
  EXPECT_EQ(ReadText(1555), "<fail>");
}

TEST_F(ResourcePackagesTest, EmptyEntriesAndBadRangesFail) {
  TestPackages packages;
  packages.entries[1][5].clear();
  ASSERT_TRUE(OpenWith(packages));
  void* data = reinterpret_cast<void*>(0x1);
  uint32_t size = 77;
  EXPECT_EQ(ResourcePackages::Read(18, &data, &size), 0);
  EXPECT_EQ(data, reinterpret_cast<void*>(0x1));  // out-parameters unchanged
  EXPECT_EQ(size, 77u);
  // "package 1 entry 6" is 17 bytes.
  EXPECT_EQ(ResourcePackages::ReadRange(19, 8, 9, &data, &size), 1);
  EXPECT_EQ(std::string(static_cast<char*>(data), size), "1 entry 6");
  EXPECT_EQ(ResourcePackages::ReadRange(19, 8, 10, &data, &size), 0);
  EXPECT_EQ(ResourcePackages::ReadRange(19, 0xFFFFFFF0u, 0x20, &data, &size), 0);
  EXPECT_EQ(ResourcePackages::ReadRange(19, 0, 0, &data, &size), 0);
}

TEST_F(ResourcePackagesTest, EveryEnvelopeRoundTrips) {
  TestPackages packages;
  const Bytes text = Compressible(200'000);
  const Bytes noise = Noise(70'000, 7);
  std::string error;
  packages.entries[2][0] = linkpack::MakeLz4Envelope(text.data(), text.size(), true);
  packages.entries[2][1] = linkpack::MakeLz4Envelope(text.data(), text.size(), false);
  ASSERT_TRUE(linkpack::MakePackedEnvelope(text.data(), text.size(), &packages.entries[2][2], &error)) << error;
  ASSERT_TRUE(linkpack::MakePackedEnvelope(noise.data(), noise.size(), &packages.entries[2][3], &error)) << error;
  ASSERT_TRUE(linkpack::MakeInflateEnvelope(text.data(), text.size(), true, 0x10000, &packages.entries[2][4], &error));
  ASSERT_TRUE(linkpack::MakeInflateEnvelope(text.data(), text.size(), false, 0x10000, &packages.entries[2][5], &error));
  // Incompressible chunks are stored raw between compressed ones.
  Bytes mixed = noise;
  mixed.insert(mixed.end(), text.begin(), text.begin() + 100'000);
  ASSERT_TRUE(linkpack::MakeInflateEnvelope(mixed.data(), mixed.size(), true, 0x8000, &packages.entries[2][6], &error));
  ASSERT_LT(packages.entries[2][0].size(), text.size());
  ASSERT_LT(packages.entries[2][2].size(), text.size());
  ASSERT_LT(packages.entries[2][4].size(), text.size());
  ASSERT_TRUE(OpenWith(packages, 2048));

  void* data = nullptr;
  uint32_t size = 0;
  // Each read runs first; its results are then compared.
  auto check = [&data, &size](int32_t ok, const Bytes& want, const char* what) {
    ASSERT_EQ(ok, 1) << what;
    ASSERT_EQ(size, want.size()) << what;
    EXPECT_EQ(std::memcmp(data, want.data(), size), 0) << what;
  };
  check(ResourcePackages::ReadLz4(263, &data, &size), text, "lz4");
  check(ResourcePackages::ReadLz4(264, &data, &size), text, "lz4 stored");
  check(ResourcePackages::ReadPacked(265, 0, 0, true, &data, &size), text, "packed");
  check(ResourcePackages::ReadPacked(266, 0, 0, true, &data, &size), noise, "packed stored");
  check(ResourcePackages::ReadInflated(267, &data, &size), text, "inflate");
  check(ResourcePackages::ReadInflated(268, &data, &size), text, "inflate stored");
  check(ResourcePackages::ReadInflated(269, &data, &size), mixed, "inflate mixed");

  // The loose-file forms of the same envelopes.
  ASSERT_TRUE(test_support::WriteFile(folder_ + "/loose.lz4", packages.entries[2][0]));
  ASSERT_TRUE(test_support::WriteFile(folder_ + "/loose.pk", packages.entries[2][2]));
  check(ResourcePackages::ReadFileLz4((folder_ + "/loose.lz4").c_str(), &data, &size), text, "file lz4");
  int32_t missing = -1;
  check(ResourcePackages::ReadFilePacked((folder_ + "/loose.pk").c_str(), 0, 0, true, &data, &size, &missing), text,
        "file packed");
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(ResourcePackages::ReadFilePacked((folder_ + "/none.pk").c_str(), 0, 0, true, &data, &size, &missing), 0);
  EXPECT_EQ(missing, 1);
}

TEST_F(ResourcePackagesTest, PackageFromItsReadableSource) {
  const std::string src = folder_ + "/src";
  const Bytes text = Compressible(5000);
  ASSERT_TRUE(test_support::WriteFile(src + "/a.txt", text));
  Bytes package;
  std::string error;
  ASSERT_TRUE(linkpack::BuildPackageFromJson(
      R"({"block_size": 512, "entries": [{"file": "a.txt", "envelope": "lz4"}, null,
          {"file": "a.txt", "envelope": "inflate"}, {"file": "a.txt"}]})",
      src, &package, &error))
      << error;
  TestPackages packages;
  ASSERT_EQ(packages.Write(folder_), "");
  ASSERT_TRUE(test_support::WriteFile(folder_ + "/" + ResourcePackages::GetPackagePath(11), package));
  ASSERT_EQ(ResourcePackages::Open(), 1);
  void* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(ResourcePackages::ReadLz4(1552, &data, &size), 1);
  EXPECT_EQ(Bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size), text);
  EXPECT_EQ(ResourcePackages::Read(1553, &data, &size), 0);
  ASSERT_EQ(ResourcePackages::ReadInflated(1554, &data, &size), 1);
  EXPECT_EQ(Bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size), text);
  ASSERT_EQ(ResourcePackages::Read(1555, &data, &size), 1);
  EXPECT_EQ(size, text.size());
  EXPECT_FALSE(linkpack::BuildPackageFromJson(R"({"entries": [{"file": "none.bin"}]})", src, &package, &error));
  EXPECT_FALSE(linkpack::BuildPackageFromJson(R"({"entries": [{"file": "a.txt", "envelope": "zip"}]})", src,
                                              &package, &error));
}

TEST_F(ResourcePackagesTest, DamagedEnvelopesFailCleanly) {
  TestPackages packages;
  const Bytes text = Compressible(50'000);
  std::string error;
  Bytes lz4 = linkpack::MakeLz4Envelope(text.data(), text.size(), true);
  lz4.resize(lz4.size() / 2);  // cut short
  packages.entries[3][0] = lz4;
  packages.entries[3][1] = Bytes(23, 1);  // below the 24-byte header, bit 0 set
  Bytes inflate;
  ASSERT_TRUE(linkpack::MakeInflateEnvelope(text.data(), text.size(), true, 0x4000, &inflate, &error));
  inflate[0] ^= 0x40;  // states another size than the stream gives
  packages.entries[3][2] = inflate;
  Bytes packed;
  ASSERT_TRUE(linkpack::MakePackedEnvelope(text.data(), text.size(), &packed, &error));
  packed.pop_back();
  packages.entries[3][3] = packed;
  ASSERT_TRUE(OpenWith(packages));
  void* data = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(ResourcePackages::ReadLz4(290, &data, &size), 0);
  EXPECT_EQ(ResourcePackages::ReadLz4(291, &data, &size), 0);
  EXPECT_EQ(ResourcePackages::ReadInflated(292, &data, &size), 0);
  EXPECT_EQ(ResourcePackages::ReadPacked(293, 0, 0, true, &data, &size), 0);
  EXPECT_EQ(ResourcePackages::ExpandLz4(nullptr, 30, &data, &size), 0);
}

TEST_F(ResourcePackagesTest, SubEntriesAreCheckedAgainstTheirEntry) {
  TestPackages packages;
  // count 2: {12, 3} "abc", {15, 2} "de"; then a table naming data beyond it.
  Bytes good;
  system_test::PutU32(good, 2);
  system_test::PutU32(good, 20);
  system_test::PutU32(good, 3);
  system_test::PutU32(good, 23);
  system_test::PutU32(good, 2);
  for (char c : std::string("abcde")) good.push_back(static_cast<uint8_t>(c));
  packages.entries[4][0] = good;
  Bytes bad = good;
  bad[12] = 0xF0;  // sub-entry 1 offset beyond the entry
  packages.entries[4][1] = bad;
  Bytes lying = good;
  lying[0] = 200;  // a count beyond the table
  packages.entries[4][2] = lying;
  ASSERT_TRUE(OpenWith(packages));
  void* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(ResourcePackages::ReadSubEntry(462, 1, &data, &size), 1);
  EXPECT_EQ(std::string(static_cast<char*>(data), size), "de");
  EXPECT_EQ(ResourcePackages::ReadSubEntry(462, 2, &data, &size), 0);
  EXPECT_EQ(ResourcePackages::ReadSubEntry(463, 1, &data, &size), 0);
  EXPECT_EQ(ResourcePackages::ReadSubEntry(464, 150, &data, &size), 0);
}

// Runs f on another thread and tells whether it finished within a second.
template <typename F>
bool RunsElsewhere(F f) {
  std::atomic<bool> done{false};
  std::thread t([&] {
    f();
    done = true;
  });
  for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool finished = done;
  t.join();
  return finished;
}

TEST_F(ResourcePackagesTest, LocksStayBalancedThroughNestedAndFailedReads) {
  TestPackages packages;
  const Bytes text = Compressible(10'000);
  packages.entries[5][0] = linkpack::MakeLz4Envelope(text.data(), text.size(), true);
  ASSERT_TRUE(OpenWith(packages));
  ResourcePackages::SetLocking(true);
  void* data = nullptr;
  uint32_t size = 0;
  // A compound read inside a caller's outer lock, then a failed read.
  EXPECT_EQ(ResourcePackages::EnterOuterLock(), 1);
  EXPECT_EQ(ResourcePackages::ReadLz4(469, &data, &size), 1);
  EXPECT_EQ(ResourcePackages::Read(5000, &data, &size), 0);
  ResourcePackages::LeaveOuterLock();
  // Locking switched off between an enter and its leave still leaves.
  EXPECT_EQ(ResourcePackages::EnterInnerLock(), 1);
  ResourcePackages::SetLocking(false);
  ResourcePackages::LeaveInnerLock();
  ResourcePackages::LeaveInnerLock();  // nothing more to leave
  ResourcePackages::SetLocking(true);
  EXPECT_TRUE(RunsElsewhere([] {
    void* d = nullptr;
    uint32_t s = 0;
    ResourcePackages::Read(469, &d, &s);
    ResourcePackages::ReadLz4(469, &d, &s);
  }));
}

TEST_F(ResourcePackagesTest, UseGuardTakesTheLockOnlyWhileUsersRun) {
  {
    PackageUseGuard guard;  // no users: takes nothing
    EXPECT_TRUE(RunsElsewhere([] { PackageUseGuard other; }));
  }
  BeginPackageUse();
  std::atomic<bool> done{false};
  std::thread t;
  {
    PackageUseGuard guard;
    PackageUseGuard nested;  // the owner does not take it twice
    t = std::thread([&done] {
      PackageUseGuard other;
      done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done);
  }
  t.join();
  EXPECT_TRUE(done);
  EndPackageUse();
}

}  // namespace
