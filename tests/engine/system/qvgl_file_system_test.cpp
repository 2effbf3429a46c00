#include "engine/system/qvgl_file_system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/system/qvgl_fs_internal.h"
#include "engine/system/qvgl_system.h"
#include "platform/win/codepage.h"
#include "tests/engine/system/fs_test_support.h"

namespace {

using engine::QvglFileSystem;
using engine::QvglFsConfig;
using engine::QvglFsHandle;
using engine::QvglFsInfo;
using namespace fs_test;
using FS = engine::QvglFileSystem;

constexpr QvglFsConfig kHdd{0x240002, 30, 3, 1, 0, 0};  // the game's configuration

// A started file system over a temporary folder.
class FileSystemTest : public ::testing::Test {
 protected:
  void Start(const QvglFsConfig& config) {
    block_ = std::make_unique<FileSystemBlock>(config);
    ASSERT_EQ(block_->rc(), 0);
    fs_ = block_->get();
  }
  void SetUp() override { Start(kHdd); }
  void TearDown() override { win::testing_file::ClearDriveTypes(); }

  QvglFsHandle OpenWaiting(const std::string& name, uint32_t mode, int32_t* rc = nullptr) {
    QvglFsHandle h = engine::kNoFsHandle;
    int32_t r = FS::Open(fs_, dir_.Path(name).c_str(), mode, 2, &h, nullptr, false);
    if (rc != nullptr) *rc = r;
    return h;
  }

  TempFolder dir_;
  std::unique_ptr<FileSystemBlock> block_;
  QvglFileSystem* fs_ = nullptr;
};

TEST(FileSystemConfig, StartUpRefusesBadConfigurationsAndSmallBlocks) {
  struct Case {
    QvglFsConfig config;
    int32_t rc;
  } cases[] = {
      {{0x240002, 0, 3, 1, 0, 0}, -1},   // no files
      {{0x240002, 30, 0, 1, 0, 0}, -1},  // no mount record
      {{0x260002, 30, 0, 1, 0, 0}, 0},   // ... unless the start-up mount adds one
      {{0x240000, 30, 3, 1, 0, 0}, -1},  // no device
      {{0x240002, 30, 3, 3, 0, 0}, -1},  // priority outside -2..2
      {{0x240002, 30, 3, -2, 0, 0}, 0},
      {{0x240007, 5, 1, 0, 0, 0}, 0},
  };
  for (const Case& k : cases) {
    FileSystemBlock block(k.config);
    EXPECT_EQ(block.rc(), k.rc) << std::hex << k.config.flags;
    EXPECT_EQ(block.get() != nullptr, k.rc == 0);
  }
  std::vector<char> memory(FS::RequiredSize(kHdd));
  QvglFileSystem* fs = reinterpret_cast<QvglFileSystem*>(1);
  EXPECT_EQ(FS::Create(&fs, kHdd, memory.data(), memory.size() - 1), -1);
  EXPECT_EQ(fs, nullptr);
  EXPECT_EQ(FS::Create(&fs, kHdd, nullptr, memory.size()), -1);
  EXPECT_EQ(FS::Create(nullptr, kHdd, memory.data(), memory.size()), -1);
  // Every record has its room: more files, more bytes.
  QvglFsConfig more = kHdd;
  more.fileCount = 31;
  EXPECT_GT(FS::RequiredSize(more), FS::RequiredSize(kHdd));
  EXPECT_EQ(FS::Destroy(nullptr), nullptr);
}

TEST(FileSystemConfig, TheEngineSystemStartsOneFileSystemInItsHeap) {
  TempFolder dir;
  WriteFile(dir.Path("a.txt"), "abc");
  std::vector<char> block(2u << 20);
  engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
  engine::QvglSystem* system = engine::QvglSystem::Create(block.data(), block.size(), &params);
  ASSERT_NE(system, nullptr);
  QvglFileSystem* fs = system->FileSystem();
  ASSERT_NE(fs, nullptr);
  EXPECT_TRUE(system->Allocator()->Contains(fs));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(fs) % 64, 0u);

  QvglFsHandle h = 0;
  ASSERT_EQ(FS::Open(fs, dir.Path("a.txt").c_str(), 1, 2, &h, nullptr, false), 0);
  char buf[8] = {};
  uint64_t got = 0;
  EXPECT_EQ(FS::Read(fs, h, buf, sizeof buf, &got, false), 0);
  EXPECT_EQ(std::string(buf, got), "abc");
  EXPECT_EQ(FS::Close(fs, &h, false), 0);
  EXPECT_EQ(h, 0u);

  // While the engine holds one, no second file system starts.
  FileSystemBlock second(kHdd);
  EXPECT_EQ(second.rc(), -2);

  uint64_t used = system->Allocator()->UsedBytes();
  EXPECT_GT(used, 0u);
  EXPECT_EQ(system->ReleaseLocked(), 0);
  EXPECT_EQ(engine::QvglSystem::GetCurrent(), nullptr);
}

TEST(FileSystemConfig, WithoutParametersTheEngineMountsTheCurrentDrive) {
  TempFolder dir;
  WriteFile(dir.Path("here.txt"), "here");
  WorkingDirectory cwd(dir.path());
  std::vector<char> block(2u << 20);
  engine::QvglSystem* system = engine::QvglSystem::Create(block.data(), block.size(), nullptr);
  ASSERT_NE(system, nullptr);
  QvglFileSystem* fs = system->FileSystem();
  ASSERT_NE(fs, nullptr);
  // Drive style: "C:" is the default mount, at the current directory.
  for (const char* path : {"here.txt", "c:here.txt"}) {
    QvglFsHandle h = 0;
    ASSERT_EQ(FS::Open(fs, path, 1, 2, &h, nullptr, false), 0) << path;
    QvglFsInfo info{};
    ASSERT_EQ(FS::GetInfo(fs, h, &info), 0);
    EXPECT_EQ(std::string(info.name), "C:" + dir.Path("here.txt"));
    EXPECT_EQ(FS::Close(fs, &h, false), 0);
  }
  EXPECT_EQ(system->ReleaseLocked(), 0);
}

TEST_F(FileSystemTest, HandlesAreCheckedAgainstTheirSlots) {
  WriteFile(dir_.Path("a.bin"), "12345");
  QvglFsHandle a = OpenWaiting("a.bin", 1);
  EXPECT_GE(a, 64u);
  EXPECT_EQ(FS::GetStatus(fs_, a, nullptr), 1);
  QvglFsHandle stale = a;
  ASSERT_EQ(FS::Close(fs_, &a, false), 0);
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(FS::GetStatus(fs_, stale, nullptr), 0);
  // The slot is reused with a new sequence number: the old value stays dead.
  QvglFsHandle b = OpenWaiting("a.bin", 1);
  EXPECT_EQ(b / 64, stale / 64);
  EXPECT_NE(b, stale);
  EXPECT_EQ(FS::GetStatus(fs_, stale, nullptr), 0);
  EXPECT_EQ(FS::Tell(fs_, stale), 0u);
  EXPECT_EQ(FS::GetPriority(fs_, stale), 2);
  char c;
  EXPECT_EQ(FS::Read(fs_, stale, &c, 1, nullptr, false), -16);
  for (QvglFsHandle bad : {QvglFsHandle{0}, QvglFsHandle{63}, QvglFsHandle{0x40}, ~QvglFsHandle{0},
                           (b / 64) * 64 + 64 * 3}) {
    EXPECT_EQ(FS::GetStatus(fs_, bad, nullptr), 0) << bad;
    EXPECT_EQ(FS::Seek(fs_, bad, 0, 0, nullptr, false), -16) << bad;
  }
  EXPECT_EQ(FS::Close(fs_, &b, false), 0);
}

TEST_F(FileSystemTest, TheThirtyFirstOpenFindsNoRecord) {
  WriteFile(dir_.Path("a.bin"), "x");
  std::vector<QvglFsHandle> handles;
  for (int i = 0; i < 30; ++i) {
    int32_t rc = 0;
    handles.push_back(OpenWaiting("a.bin", 1, &rc));
    ASSERT_EQ(rc, 0) << i;
  }
  int32_t rc = 0;
  OpenWaiting("a.bin", 1, &rc);
  EXPECT_EQ(rc, -5);
  for (QvglFsHandle& h : handles) EXPECT_EQ(FS::Close(fs_, &h, false), 0);
  OpenWaiting("a.bin", 1, &rc);
  EXPECT_EQ(rc, 0);
}

TEST_F(FileSystemTest, SeekClampsUnlessAllowedBeyondTheEnd) {
  WriteFile(dir_.Path("h.bin"), std::string(100, 'x'));
  QvglFsHandle h = OpenWaiting("h.bin", 1);
  struct Case {
    int64_t offset;
    int32_t origin;
    bool allow;
    int32_t rc;
    uint64_t position;
  } cases[] = {
      {10, 2, false, 0, 100}, {10, 2, true, 0, 110}, {-5, 0, false, 0, 0},
      {30, 0, false, 0, 30},  {-10, 1, false, 0, 20}, {-500, 2, false, 0, 0},
      {4, 3, false, -1, 0},
  };
  for (const Case& k : cases) {
    uint64_t pos = 12345;
    EXPECT_EQ(FS::Seek(fs_, h, k.offset, k.origin, &pos, k.allow), k.rc) << k.offset << "," << k.origin;
    if (k.rc == 0) {
      EXPECT_EQ(pos, k.position) << k.offset << "," << k.origin;
      EXPECT_EQ(FS::Tell(fs_, h), k.position);
    }
  }
  // Reading at or beyond the end moves nothing and still finishes.
  char buf[16];
  uint64_t got = 99;
  ASSERT_EQ(FS::Seek(fs_, h, 10, 2, nullptr, true), 0);
  EXPECT_EQ(FS::Read(fs_, h, buf, 16, &got, true), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(WaitIdle(fs_, h), 1);
  ASSERT_EQ(FS::Seek(fs_, h, 0, 2, nullptr, false), 0);
  EXPECT_EQ(FS::Read(fs_, h, buf, 16, &got, false), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(FS::Close(fs_, &h, false), 0);
}

TEST_F(FileSystemTest, OpenModesReplaceKeepOrRequireTheFile) {
  WriteFile(dir_.Path("keep.bin"), "0123456789");
  WriteFile(dir_.Path("replace.bin"), "0123456789");
  int32_t rc = 0;
  QvglFsHandle keep = OpenWaiting("keep.bin", 0xE, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(FS::GetSize(fs_, keep), 10u);
  QvglFsHandle replaced = OpenWaiting("replace.bin", 0x6, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(FS::GetSize(fs_, replaced), 0u);
  QvglFsHandle missing = OpenWaiting("missing.bin", 0x2, &rc);
  EXPECT_EQ(rc, -26);
  EXPECT_EQ(missing, engine::kNoFsHandle);
  OpenWaiting("x.bin", 0x40, &rc);  // neither read nor write
  EXPECT_EQ(rc, -1);

  // Access is checked per request.
  char buf[4];
  EXPECT_EQ(FS::Read(fs_, replaced, buf, 4, nullptr, false), -22);
  uint64_t n = 0;
  EXPECT_EQ(FS::Write(fs_, replaced, "abc", 3, &n, false), 0);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(FS::GetSize(fs_, replaced), 3u);
  EXPECT_EQ(FS::Flush(fs_, replaced, false), 0);
  for (QvglFsHandle* h : {&keep, &replaced}) EXPECT_EQ(FS::Close(fs_, h, false), 0);
  EXPECT_EQ(ReadFile(dir_.Path("replace.bin")), "abc");
  EXPECT_EQ(ReadFile(dir_.Path("keep.bin")), "0123456789");

  QvglFsHandle reader = OpenWaiting("keep.bin", 1, &rc);
  EXPECT_EQ(FS::Write(fs_, reader, "abc", 3, nullptr, false), -23);
  EXPECT_EQ(FS::Flush(fs_, reader, false), -23);
  // A writer is refused while the reader has the file.
  OpenWaiting("keep.bin", 0x2, &rc);
  EXPECT_EQ(rc, -28);
  EXPECT_EQ(FS::Close(fs_, &reader, false), 0);
}

TEST_F(FileSystemTest, WritesGrowTheFileAndInfoDescribesIt) {
  int32_t rc = 0;
  QvglFsHandle h = OpenWaiting("new.bin", 0x7, &rc);
  ASSERT_EQ(rc, 0);
  std::string data(300000, 'q');
  EXPECT_EQ(FS::Write(fs_, h, data.data(), data.size(), nullptr, false), 0);
  EXPECT_EQ(FS::Tell(fs_, h), 300000u);
  EXPECT_EQ(FS::GetSize(fs_, h), 300000u);
  ASSERT_EQ(FS::Seek(fs_, h, 0, 0, nullptr, false), 0);
  std::string back(300000, 0);
  uint64_t got = 0;
  EXPECT_EQ(FS::Read(fs_, h, back.data(), back.size(), &got, false), 0);
  EXPECT_EQ(back, data);

  QvglFsInfo info{};
  EXPECT_EQ(FS::GetInfo(fs_, h, nullptr), -1);
  ASSERT_EQ(FS::GetInfo(fs_, h, &info), 0);
  EXPECT_EQ(info.kind, 1);
  EXPECT_EQ(info.medium, 2);
  EXPECT_EQ(info.size, 300000);
  EXPECT_EQ(std::string(info.name), dir_.Path("new.bin"));
  EXPECT_GE(info.written.year, 2024);
  EXPECT_GE(info.written.month, 1);
  EXPECT_EQ(FS::Close(fs_, &h, false), 0);
}

TEST_F(FileSystemTest, AShrunkFileFailsTheReadForGood) {
  WriteFile(dir_.Path("s.bin"), std::string(100, 's'));
  QvglFsHandle h = OpenWaiting("s.bin", 1);
  std::filesystem::resize_file(dir_.Path("s.bin"), 50);
  char buf[100];
  uint64_t got = 0;
  EXPECT_EQ(FS::Read(fs_, h, buf, 100, &got, false), -21);
  EXPECT_EQ(got, 100u);
  int32_t error = 0;
  EXPECT_EQ(FS::GetStatus(fs_, h, &error), 8);
  EXPECT_EQ(error, -21);
  EXPECT_EQ(FS::Read(fs_, h, buf, 10, nullptr, false), -21);
  EXPECT_EQ(FS::Seek(fs_, h, 0, 0, nullptr, false), -21);
  EXPECT_EQ(FS::Flush(fs_, h, false), -21);
  // Closing the failed handle frees it.
  EXPECT_EQ(FS::Close(fs_, &h, false), 0);
  EXPECT_EQ(h, 0u);
}

TEST_F(FileSystemTest, AFailedOpenIssuedAtOnceIsClosedHarmlessly) {
  QvglFsHandle h = 0;
  ASSERT_EQ(FS::Open(fs_, dir_.Path("none.bin").c_str(), 1, 2, &h, nullptr, true), 0);
  EXPECT_GE(h, 64u);
  int32_t error = 0;
  EXPECT_EQ(WaitIdle(fs_, h, &error), 8);
  EXPECT_EQ(error, -26);
  QvglFsHandle copy = h;
  EXPECT_EQ(FS::Close(fs_, &h, false), 0);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(FS::GetStatus(fs_, copy, nullptr), 0);
  EXPECT_EQ(FS::Close(fs_, &copy, false), -16);
  // The record and slot came back: all thirty can be opened again.
  WriteFile(dir_.Path("a.bin"), "x");
  std::vector<QvglFsHandle> handles;
  for (int i = 0; i < 30; ++i) {
    int32_t rc = 0;
    handles.push_back(OpenWaiting("a.bin", 1, &rc));
    EXPECT_EQ(rc, 0);
  }
  for (QvglFsHandle& x : handles) FS::Close(fs_, &x, false);
}

TEST_F(FileSystemTest, PendingRequestsRefuseOthersOnTheirHandle) {
  MakeSparse(dir_.Path("big.bin"), 1 << 20);
  WriteFile(dir_.Path("f.bin"), "flush me");
  QvglFsHandle big = OpenWaiting("big.bin", 1);
  QvglFsHandle f = OpenWaiting("f.bin", 3);
  std::vector<char> buf(1 << 20);
  IoRecorder io;
  io.HoldNext();
  uint64_t cut = 0;
  ASSERT_EQ(FS::Read(fs_, big, buf.data(), buf.size(), &cut, true), 0);
  EXPECT_EQ(cut, 1u << 20);
  io.WaitHeld();
  EXPECT_EQ(FS::GetStatus(fs_, big, nullptr), 4);
  EXPECT_EQ(FS::Read(fs_, big, buf.data(), 10, nullptr, true), -8);
  EXPECT_EQ(FS::Seek(fs_, big, 0, 0, nullptr, false), -8);
  EXPECT_EQ(FS::Close(fs_, &big, true), -8);
  EXPECT_EQ(FS::Tell(fs_, big), 1u << 20);  // where the read will end
  // A flush queued behind the held read: seeking is allowed meanwhile, and
  // a second flush joins the first.
  ASSERT_EQ(FS::Flush(fs_, f, true), 0);
  EXPECT_EQ(FS::GetStatus(fs_, f, nullptr), 6);
  EXPECT_EQ(FS::Seek(fs_, f, 3, 0, nullptr, false), 0);
  EXPECT_EQ(FS::Flush(fs_, f, true), 0);
  EXPECT_EQ(FS::Write(fs_, f, "x", 1, nullptr, true), -8);
  // A close queued at once keeps the handle in the variable until done.
  QvglFsHandle closing = f;
  io.Release();
  EXPECT_EQ(WaitIdle(fs_, big), 1);
  EXPECT_EQ(WaitIdle(fs_, f), 1);
  io.HoldNext();
  ASSERT_EQ(FS::Read(fs_, big, buf.data(), 10, nullptr, true), 0);  // 0 bytes left: no platform read
  EXPECT_EQ(WaitIdle(fs_, big), 1);
  ASSERT_EQ(FS::Seek(fs_, big, 0, 0, nullptr, false), 0);
  ASSERT_EQ(FS::Read(fs_, big, buf.data(), 10, nullptr, true), 0);
  io.WaitHeld();
  ASSERT_EQ(FS::Close(fs_, &closing, true), 0);
  EXPECT_EQ(closing, f);
  EXPECT_EQ(FS::GetStatus(fs_, f, nullptr), 3);
  io.Release();
  EXPECT_EQ(WaitIdle(fs_, f), 0);
  EXPECT_EQ(FS::Close(fs_, &big, false), 0);
}

TEST_F(FileSystemTest, AMegabyteReadOnTheHardDiskTakesTwoChunks) {
  MakeSparse(dir_.Path("m.bin"), 1 << 20);
  QvglFsHandle h = OpenWaiting("m.bin", 1);
  std::vector<char> buf(1 << 20);
  IoRecorder io;
  uint64_t got = 0;
  ASSERT_EQ(FS::Read(fs_, h, buf.data(), buf.size(), &got, false), 0);
  std::vector<uint32_t> sizes;
  for (const IoRecorder::Call& c : io.Calls()) sizes.push_back(c.count);
  EXPECT_EQ(sizes, (std::vector<uint32_t>{0x80000, 0x80000}));
  FS::Close(fs_, &h, false);
}

TEST_F(FileSystemTest, TheDiscReadsAFirstChunkThenLargerOnesAndNeverWrites) {
  Start({0x40001, 4, 1, 0, 0, 0});  // the disc device only
  win::testing_file::SetDriveType(dir_.path(), win::DRIVE_CDROM);
  MakeSparse(dir_.Path("d.bin"), 1 << 20);
  WriteFile(dir_.Path("other.bin"), "x");
  int32_t rc = 0;
  QvglFsHandle h = OpenWaiting("d.bin", 1, &rc);
  ASSERT_EQ(rc, 0);
  std::vector<char> buf(1 << 20);
  IoRecorder io;
  auto sizes = [&] {
    std::vector<uint32_t> out;
    for (const IoRecorder::Call& c : io.Calls()) out.push_back(c.count);
    io.Clear();
    return out;
  };
  // Straight after its own open a read continues the stream...
  ASSERT_EQ(FS::Read(fs_, h, buf.data(), buf.size(), nullptr, false), 0);
  EXPECT_EQ(sizes(), (std::vector<uint32_t>{0x40000, 0x40000, 0x40000, 0x40000}));
  // ...after another file's request it starts one.
  QvglFsHandle other = OpenWaiting("other.bin", 1, &rc);
  ASSERT_EQ(FS::Seek(fs_, h, 0, 0, nullptr, false), 0);
  ASSERT_EQ(FS::Read(fs_, h, buf.data(), buf.size(), nullptr, false), 0);
  EXPECT_EQ(sizes(), (std::vector<uint32_t>{0x20000, 0x40000, 0x40000, 0x40000, 0x20000}));
  EXPECT_EQ(FS::Close(fs_, &other, false), 0);
  QvglFsInfo info{};
  ASSERT_EQ(FS::GetInfo(fs_, h, &info), 0);
  EXPECT_EQ(info.medium, 4);
  // The disc closes in the caller's thread.
  EXPECT_EQ(FS::Close(fs_, &h, true), 0);
  EXPECT_EQ(h, 0u);
  OpenWaiting("w.bin", 0x6, &rc);
  EXPECT_EQ(rc, -23);
}

TEST_F(FileSystemTest, EqualPrioritiesTakeTurnsOfTenChunksAndHigherOnesGoFirst) {
  constexpr uint64_t k20MiB = 20u << 20;
  MakeSparse(dir_.Path("A"), k20MiB);
  MakeSparse(dir_.Path("B"), k20MiB);
  MakeSparse(dir_.Path("C"), 1 << 20);
  QvglFsHandle a = OpenWaiting("A", 1), b = OpenWaiting("B", 1), c = 0;
  ASSERT_EQ(FS::Open(fs_, dir_.Path("C").c_str(), 1, 3, &c, nullptr, false), 0);
  std::vector<char> ba(k20MiB), bb(k20MiB), bc(1 << 20);
  IoRecorder io;
  io.HoldNext();
  ASSERT_EQ(FS::Read(fs_, a, ba.data(), ba.size(), nullptr, true), 0);
  io.WaitHeld();
  ASSERT_EQ(FS::Read(fs_, b, bb.data(), bb.size(), nullptr, true), 0);
  ASSERT_EQ(FS::Read(fs_, c, bc.data(), bc.size(), nullptr, true), 0);
  io.Release();
  for (QvglFsHandle h : {a, b, c}) EXPECT_EQ(WaitIdle(fs_, h), 1);
  std::vector<std::pair<std::string, int>> expect = {{"A", 1},  {"C", 2},  {"A", 10}, {"B", 10}, {"A", 10},
                                                     {"B", 10}, {"A", 10}, {"B", 10}, {"A", 9},  {"B", 10}};
  EXPECT_EQ(io.Runs(), expect);
  for (QvglFsHandle* h : {&a, &b, &c}) FS::Close(fs_, h, false);
}

TEST_F(FileSystemTest, PriorityChangesMoveQueuedRequests) {
  for (const char* n : {"A", "B", "D"}) MakeSparse(dir_.Path(n), 1 << 19);
  QvglFsHandle a = OpenWaiting("A", 1), b = OpenWaiting("B", 1), d = OpenWaiting("D", 1);
  std::vector<char> buf(3 << 19);
  IoRecorder io;
  io.HoldNext();
  ASSERT_EQ(FS::Read(fs_, a, buf.data(), 1 << 19, nullptr, true), 0);
  io.WaitHeld();
  ASSERT_EQ(FS::Read(fs_, b, buf.data() + (1 << 19), 1 << 19, nullptr, true), 0);
  ASSERT_EQ(FS::SetPriority(fs_, d, 1), 0);
  ASSERT_EQ(FS::Read(fs_, d, buf.data() + (2 << 19), 1 << 19, nullptr, true), 0);
  ASSERT_EQ(FS::SetPriority(fs_, d, 5), 0);
  EXPECT_EQ(FS::GetPriority(fs_, d), 5);
  io.Release();
  for (QvglFsHandle h : {a, b, d}) EXPECT_EQ(WaitIdle(fs_, h), 1);
  std::vector<std::pair<std::string, int>> expect = {{"A", 1}, {"D", 1}, {"B", 1}};
  EXPECT_EQ(io.Runs(), expect);

  // A priority outside 0..7 on an idle handle fails its next request.
  ASSERT_EQ(FS::SetPriority(fs_, b, 8), 0);
  ASSERT_EQ(FS::Seek(fs_, b, 0, 0, nullptr, false), 0);
  EXPECT_EQ(FS::Read(fs_, b, buf.data(), 10, nullptr, false), -14);
  int32_t error = 0;
  EXPECT_EQ(FS::GetStatus(fs_, b, &error), 8);
  EXPECT_EQ(error, -14);
  EXPECT_EQ(FS::Close(fs_, &b, false), -14);  // the close is a request too
  ASSERT_EQ(FS::SetPriority(fs_, b, 2), 0);
  for (QvglFsHandle* h : {&a, &b, &d}) EXPECT_EQ(FS::Close(fs_, h, false), 0);
}

TEST_F(FileSystemTest, ListingsReturnTheFirstMatch) {
  WriteFile(dir_.Path("b.dat"), "12345");
  WriteFile(dir_.Path("a.dat"), "123");
  QvglFsInfo info{};
  QvglFsHandle h = 0;
  ASSERT_EQ(FS::OpenDirectory(fs_, dir_.Path("*.dat").c_str(), 0, 2, &info, &h, false), 0);
  EXPECT_EQ(info.kind, 1);
  EXPECT_EQ(info.size, 3);
  EXPECT_EQ(info.medium, 2);
  EXPECT_EQ(std::string(info.name), dir_.Path("a.dat"));
  char c;
  EXPECT_EQ(FS::Read(fs_, h, &c, 1, nullptr, false), -18);
  EXPECT_EQ(FS::GetInfo(fs_, h, &info), -18);
  EXPECT_EQ(FS::Close(fs_, &h, false), -18);
  EXPECT_EQ(FS::CloseDirectory(fs_, &h, false), 0);
  EXPECT_EQ(h, 0u);

  ASSERT_EQ(FS::OpenDirectory(fs_, dir_.Path("b.dat").c_str(), 0, 2, &info, &h, false), 0);
  EXPECT_EQ(info.size, 5);
  EXPECT_EQ(FS::CloseDirectory(fs_, &h, false), 0);
  ASSERT_EQ(FS::OpenDirectory(fs_, dir_.path().c_str(), 0, 2, &info, &h, false), 0);
  EXPECT_EQ(info.kind, 2);
  EXPECT_EQ(FS::CloseDirectory(fs_, &h, false), 0);

  EXPECT_EQ(FS::OpenDirectory(fs_, (dir_.path() + "/").c_str(), 0, 2, &info, &h, false), -6);
  EXPECT_EQ(FS::OpenDirectory(fs_, (dir_.path() + "\\").c_str(), 0, 2, &info, &h, false), -6);
  EXPECT_EQ(FS::OpenDirectory(fs_, dir_.Path("*.png").c_str(), 0, 2, &info, &h, false), -26);
}

TEST(FileSystemPaths, NormaliseBuildsPathsComponentByComponent) {
  struct Case {
    const char16_t* base;
    const char16_t* relative;
    int32_t rc;
    std::u16string out;
  } cases[] = {
      {u"", u"a/./b/../c", 0, u"/a/c"},
      {u"", u"../x", -6, u""},
      {u"", u"a//b", -6, u""},
      {u"", u"a/", 0, u"/a/"},
      {u"", u"", 0, u""},
      {u"/C/games", u"save\\1.dat", 0, u"/C/games/save/1.dat"},
      {u"/C/games", u"../../x", 0, u"/x"},
      {u"/C/games", u"../../../x", -6, u""},
      {u"\\C\\games", u".", 0, u"/C/games"},
      {u"/a\u0001", u"x", -6, u""},
      {u"", u"ab\u0001/../..", 0, u"/ab"},  // a control character ends the path
  };
  for (const Case& k : cases) {
    char16_t out[64];
    int32_t rc = FS::Normalise(k.base, k.relative, out, 64, u'/');
    EXPECT_EQ(rc, k.rc) << win::Utf16ToUtf8(k.relative);
    if (rc == 0) {
      EXPECT_EQ(std::u16string(out), k.out) << win::Utf16ToUtf8(k.relative);
    }
  }
  char16_t small[6];
  EXPECT_EQ(FS::Normalise(u"", u"abc/def", small, 6, u'/'), -15);
  char16_t back[16];
  ASSERT_EQ(FS::Normalise(u"", u"a/b", back, 16, u'\\'), 0);
  EXPECT_EQ(std::u16string(back), u"\\a\\b");
}

TEST_F(FileSystemTest, DriveStyleMountsResolveNamesAndCurrentDirectories) {
  Start({0x2, 4, 2, 0, 0, 0});  // drive style, no native paths
  WriteFile(dir_.Path("save.dat"), "saved");
  ASSERT_EQ(FS::Mount(fs_, u"C:", u"C:", 0), 0);
  std::u16string cwd = u"C:" + win::Utf8ToUtf16(dir_.path());
  ASSERT_EQ(FS::SetCurrentDirectory(fs_, cwd.c_str()), 0);
  engine::QvglFsMount* mount = nullptr;
  char16_t path[256];
  ASSERT_EQ(FS::Resolve(fs_, u"c:save.dat", &mount, path, 256, u'/'), 0);
  ASSERT_NE(mount, nullptr);
  EXPECT_EQ(std::u16string(path), win::Utf8ToUtf16(dir_.Path("save.dat")));
  ASSERT_EQ(FS::Resolve(fs_, u"C:\\data\\x", &mount, path, 256, u'/'), 0);
  EXPECT_EQ(std::u16string(path), u"/data/x");
  ASSERT_EQ(FS::Resolve(fs_, u"save.dat", &mount, path, 256, u'\\'), 0);  // the default mount
  std::u16string backslashed = win::Utf8ToUtf16(dir_.Path("save.dat"));
  for (char16_t& ch : backslashed) ch = ch == u'/' ? u'\\' : ch;
  EXPECT_EQ(std::u16string(path), backslashed);
  EXPECT_EQ(FS::Resolve(fs_, u"D:x", &mount, path, 256, u'/'), -6);
  EXPECT_EQ(FS::Resolve(fs_, u"\\\\server\\x", &mount, path, 256, u'/'), -6);

  QvglFsHandle h = 0;
  ASSERT_EQ(FS::Open(fs_, "c:save.dat", 1, 2, &h, nullptr, false), 0);
  QvglFsInfo info{};
  ASSERT_EQ(FS::GetInfo(fs_, h, &info), 0);
  EXPECT_EQ(std::string(info.name), "C:" + dir_.Path("save.dat"));
  char buf[8];
  uint64_t got = 0;
  ASSERT_EQ(FS::Read(fs_, h, buf, 8, &got, false), 0);
  EXPECT_EQ(std::string(buf, got), "saved");
  EXPECT_EQ(FS::Close(fs_, &h, false), 0);
  // Paths no mount resolves are refused without native paths...
  EXPECT_EQ(FS::Open(fs_, "Q:x.dat", 1, 2, &h, nullptr, false), -6);
  EXPECT_EQ(FS::Open(fs_, "Q:x.dat", 0x2001, 2, &h, nullptr, false), -6);
  // ...unless the call asks for a native path.
  EXPECT_EQ(FS::Open(fs_, dir_.Path("save.dat").c_str(), 0x1001, 2, &h, nullptr, false), 0);
  EXPECT_EQ(FS::Close(fs_, &h, false), 0);
}

TEST_F(FileSystemTest, MountsCheckTheirNamesAndDrives) {
  Start({0x50002, 4, 2, 0, 0, 0});  // slash style
  struct Case {
    const char16_t* drive;
    const char16_t* name;
    int32_t rc;
  } cases[] = {
      {u"C:", u"/", -1},          {u"C:", u"/a/", -1},       {u"C:", u"//a", -1},
      {u"C:", u"/a b", -1},       {u"C:", u"data:", -1},     {u"Cx", u"/a", -6},
      {u"abc:", u"/a", -6},       {u"D:", u"/d", -6},        {u"C:\\games", u"/game_1/x", 0},
      {u"C:", u"/game_1/x", -7},  {u"C:", u"/C", 0},         {u"C:", u"/E", -4},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(FS::Mount(fs_, k.drive, k.name, 0), k.rc) << win::Utf16ToUtf8(k.name);
  }
  engine::QvglFsMount* mount = nullptr;
  char16_t path[256];
  ASSERT_EQ(FS::Resolve(fs_, u"/game_1/x/a/b", &mount, path, 256, u'/'), 0);
  EXPECT_NE(mount, nullptr);
  EXPECT_EQ(std::u16string(path), u"/a/b");
  EXPECT_EQ(FS::Resolve(fs_, u"/game_1/xy", &mount, path, 256, u'/'), -6);
  ASSERT_EQ(FS::Resolve(fs_, u"/", &mount, path, 256, u'/'), 0);
  EXPECT_EQ(mount, nullptr);
  EXPECT_EQ(std::u16string(path), u"/");
}

TEST_F(FileSystemTest, TheStartUpMountTakesTheCurrentDirectory) {
  WriteFile(dir_.Path("a.bin"), "slash");
  WorkingDirectory here(dir_.path());
  Start({0x70002, 4, 0, 0, 0, 0});  // slash style, start-up mount, native paths
  engine::QvglFsMount* mount = nullptr;
  char16_t path[512];
  ASSERT_EQ(FS::Resolve(fs_, u"a.bin", &mount, path, 512, u'/'), 0);
  ASSERT_NE(mount, nullptr);
  EXPECT_EQ(std::u16string(path), win::Utf8ToUtf16(dir_.Path("a.bin")));
  ASSERT_EQ(FS::Resolve(fs_, (u"/C" + win::Utf8ToUtf16(dir_.Path("a.bin"))).c_str(), &mount, path, 512, u'/'), 0);
  EXPECT_EQ(std::u16string(path), win::Utf8ToUtf16(dir_.Path("a.bin")));

  QvglFsHandle h = 0;
  ASSERT_EQ(FS::Open(fs_, "a.bin", 1, 2, &h, nullptr, false), 0);
  QvglFsInfo info{};
  ASSERT_EQ(FS::GetInfo(fs_, h, &info), 0);
  EXPECT_EQ(std::string(info.name), "/C" + dir_.Path("a.bin"));
  EXPECT_EQ(FS::Close(fs_, &h, false), 0);

  // The root of all mounts lists the mounts themselves.
  ASSERT_EQ(FS::OpenDirectory(fs_, "/C", 0, 2, &info, &h, false), 0);
  EXPECT_EQ(info.kind, 2);
  EXPECT_EQ(info.medium, 0);
  EXPECT_EQ(std::string(info.name), "/C");
  EXPECT_EQ(FS::CloseDirectory(fs_, &h, false), 0);
  ASSERT_EQ(FS::OpenDirectory(fs_, "/?", 0, 2, &info, &h, false), 0);
  EXPECT_EQ(FS::CloseDirectory(fs_, &h, false), 0);
  EXPECT_EQ(FS::OpenDirectory(fs_, "/X*", 0, 2, &info, &h, false), -24);
  // Listing through the mount reaches the platform search.
  ASSERT_EQ(FS::OpenDirectory(fs_, "*.bin", 0, 2, &info, &h, false), 0);
  EXPECT_EQ(std::string(info.name), "/C" + dir_.Path("a.bin"));
  EXPECT_EQ(FS::CloseDirectory(fs_, &h, false), 0);
}

TEST(FileSystemPaths, MountListingPatterns) {
  struct Case {
    const char16_t* pattern;
    const char16_t* name;
    bool match;
  } cases[] = {
      {u"C", u"/C", true},      {u"/c", u"/C", true},    {u"?", u"/C", true},    {u"*", u"/C", true},
      {u"*C", u"/C", false},    {u"*C", u"/AC", true},   {u"C?", u"/C", false},  {u"D", u"/C", false},
      {u"*", u"/", false},      {u"C\u0001", u"/C", false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(engine::QvglFsInternal::MountNameMatches(k.pattern, k.name), k.match)
        << win::Utf16ToUtf8(k.pattern) << " / " << win::Utf16ToUtf8(k.name);
  }
}

TEST_F(FileSystemTest, NativePathsFollowTheDeviceOfTheirFileSystem) {
  WriteFile(dir_.Path("data.bin"), "native");
  {
    WorkingDirectory here(dir_.path());
    QvglFsHandle h = 0;
    ASSERT_EQ(FS::Open(fs_, "sub\\..\\data.bin", 1, 2, &h, nullptr, false), 0);
    QvglFsInfo info{};
    ASSERT_EQ(FS::GetInfo(fs_, h, &info), 0);
    EXPECT_EQ(std::string(info.name), dir_.Path("data.bin"));
    EXPECT_EQ(FS::Close(fs_, &h, false), 0);
  }
  // Only the hard-disk thread runs in the game's configuration.
  QvglFsHandle h = 0;
  for (win::DWORD type : {win::DRIVE_CDROM, win::DRIVE_REMOTE}) {
    win::testing_file::SetDriveType(dir_.path(), type);
    EXPECT_EQ(FS::Open(fs_, dir_.Path("data.bin").c_str(), 1, 2, &h, nullptr, false), -6);
    win::testing_file::ClearDriveTypes();
  }
  EXPECT_EQ(FS::Open(fs_, "\\\\server\\share\\x", 1, 2, &h, nullptr, false), -6);
  EXPECT_EQ(FS::Open(fs_, "D:\\x.bin", 1, 2, &h, nullptr, false), -6);
  EXPECT_EQ(FS::Open(fs_, (dir_.Path("x") + "\n").c_str(), 1, 2, &h, nullptr, false), -6);
  std::string tooLong(1100, 'a');
  EXPECT_EQ(FS::Open(fs_, tooLong.c_str(), 1, 2, &h, nullptr, false), -15);
}

TEST(FileSystemLifecycle, ShutdownClosesWhatIsStillOpen) {
  TempFolder dir;
  WriteFile(dir.Path("a.bin"), "x");
  auto block = std::make_unique<FileSystemBlock>(kHdd);
  ASSERT_EQ(block->rc(), 0);
  QvglFsHandle h = 0;
  ASSERT_EQ(FS::Open(block->get(), dir.Path("a.bin").c_str(), 3, 2, &h, nullptr, false), 0);
  block.reset();  // Destroy with the file open
  // The file is free for a writer again.
  FileSystemBlock again(kHdd);
  ASSERT_EQ(FS::Open(again.get(), dir.Path("a.bin").c_str(), 2, 2, &h, nullptr, false), 0);
  EXPECT_EQ(FS::Close(again.get(), &h, false), 0);
  EXPECT_EQ(FS::GetStatus(nullptr, h, nullptr), -1);
  EXPECT_EQ(FS::Open(nullptr, "x", 1, 2, &h, nullptr, false), -12);
}

}  // namespace
