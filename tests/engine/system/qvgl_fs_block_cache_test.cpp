#include "engine/system/qvgl_fs_block_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/system/fs_test_support.h"

namespace {

using engine::QvglFsBlockCache;
using namespace fs_test;

constexpr uint64_t kBlock = QvglFsBlockCache::kBlockBytes;

// A cache of n blocks over its own area.
class CacheArea {
 public:
  explicit CacheArea(int32_t blocks)
      : bytes_(static_cast<int32_t>(blocks * (kBlock + QvglFsBlockCache::DescriptorBytes()) + 64)),
        area_(QvglFsBlockCache::AreaSize(bytes_) + 64) {
    void* aligned = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(area_.data()) + 63) & ~uintptr_t{63});
    cache_ = QvglFsBlockCache::Create(aligned, bytes_);
  }
  ~CacheArea() {
    if (cache_ != nullptr) cache_->Destroy();
  }
  QvglFsBlockCache* get() { return cache_; }

 private:
  int32_t bytes_;
  std::vector<uint8_t> area_;
  QvglFsBlockCache* cache_ = nullptr;
};

std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
  return v;
}

const char16_t* kPath = u"C:\\data\\file.bin";

TEST(BlockCache, BlockCountAndScanLimitFollowTheArea) {
  struct Case {
    int32_t blocks, scan;
  } cases[] = {{1000, 128}, {12, 2}, {4, 1}, {1, 1}};
  for (const Case& k : cases) {
    CacheArea area(k.blocks);
    ASSERT_NE(area.get(), nullptr);
    EXPECT_EQ(area.get()->BlockCount(), k.blocks);
    EXPECT_EQ(area.get()->ScanLimit(), k.scan);
  }
  std::vector<uint8_t> small(QvglFsBlockCache::AreaSize(40000));
  EXPECT_EQ(QvglFsBlockCache::Create(small.data(), static_cast<int32_t>(kBlock)), nullptr);
}

TEST(BlockCache, PathHashPairsUnits) {
  EXPECT_EQ(QvglFsBlockCache::PathHash(u""), 0u);
  EXPECT_EQ(QvglFsBlockCache::PathHash(u"ab"), 0x00620061u);
  EXPECT_EQ(QvglFsBlockCache::PathHash(u"abc"), 0x00620061u ^ 0x63u);
  EXPECT_EQ(QvglFsBlockCache::PathHash(u"abab"), 0u);
}

TEST(BlockCache, ReadsComeBackFromTheWindowsTheyFill) {
  CacheArea area(8);
  QvglFsBlockCache* cache = area.get();
  std::vector<uint8_t> data = Pattern(100000, 3);
  cache->Store(kPath, 0, data.data(), data.size(), false);
  EXPECT_EQ(cache->UsedBlockCount(), 4);  // windows 0, 1, 2 and 1,696 bytes of window 3
  std::vector<uint8_t> out(100000);
  ASSERT_TRUE(cache->Lookup(kPath, 0, out.size(), out.data()));
  EXPECT_EQ(out, data);
  EXPECT_FALSE(cache->Lookup(kPath, 99990, 20, out.data()));      // runs past what is cached
  EXPECT_FALSE(cache->Lookup(u"C:\\other.bin", 0, 10, out.data()));

  CacheArea second(8);
  std::vector<uint8_t> ten = Pattern(10, 9);
  second.get()->Store(kPath, 32760, ten.data(), 10, false);
  EXPECT_EQ(second.get()->UsedBlockCount(), 2);
  std::vector<uint8_t> back(10);
  ASSERT_TRUE(second.get()->Lookup(kPath, 32760, 10, back.data()));
  EXPECT_EQ(back, ten);
}

TEST(BlockCache, WritesReplaceBytesAndReadsOnlyFillGaps) {
  CacheArea area(4);
  QvglFsBlockCache* cache = area.get();
  std::vector<uint8_t> a(100, 'a'), b(10, 'b'), c(200, 'c');
  cache->Store(kPath, 0, a.data(), a.size(), false);
  cache->Store(kPath, 50, b.data(), b.size(), true);
  cache->Store(kPath, 0, c.data(), c.size(), false);  // the disk's bytes, read later
  std::vector<uint8_t> out(200);
  ASSERT_TRUE(cache->Lookup(kPath, 0, 200, out.data()));
  std::string text(out.begin(), out.end());
  EXPECT_EQ(text, std::string(50, 'a') + std::string(10, 'b') + std::string(40, 'a') + std::string(100, 'c'));
  EXPECT_EQ(cache->UsedBlockCount(), 1);
}

TEST(BlockCache, TouchingRangesOfAWindowMerge) {
  CacheArea area(4);
  QvglFsBlockCache* cache = area.get();
  std::vector<uint8_t> data = Pattern(30, 1);
  cache->Store(kPath, 0, data.data(), 10, false);
  cache->Store(kPath, 20, data.data() + 20, 10, false);
  EXPECT_EQ(cache->UsedBlockCount(), 2);
  std::vector<uint8_t> out(30);
  EXPECT_FALSE(cache->Lookup(kPath, 0, 30, out.data()));
  cache->Store(kPath, 10, data.data() + 10, 10, false);
  EXPECT_EQ(cache->UsedBlockCount(), 1);
  ASSERT_TRUE(cache->Lookup(kPath, 0, 30, out.data()));
  EXPECT_EQ(out, data);
}

TEST(BlockCache, EvictionTakesTheLeastUsedOfTheOldest) {
  CacheArea area(4);  // scan limit 1: the least recently used block goes
  QvglFsBlockCache* cache = area.get();
  std::vector<uint8_t> data = Pattern(10, 5);
  for (uint64_t w = 0; w < 4; ++w) cache->Store(kPath, w * kBlock, data.data(), 10, false);
  std::vector<uint8_t> out(10);
  ASSERT_TRUE(cache->Lookup(kPath, 0, 10, out.data()));  // window 0 becomes the most recent
  cache->Store(kPath, 4 * kBlock, data.data(), 10, false);
  EXPECT_EQ(cache->UsedBlockCount(), 4);
  EXPECT_TRUE(cache->Lookup(kPath, 0, 10, out.data()));
  EXPECT_FALSE(cache->Lookup(kPath, kBlock, 10, out.data()));
  EXPECT_TRUE(cache->Lookup(kPath, 4 * kBlock, 10, out.data()));
}

TEST(BlockCache, CachedFilesAreReadOnceFromTheDisk) {
  TempFolder dir;
  std::vector<uint8_t> data = Pattern(100000, 11);
  WriteFile(dir.Path("c.bin"), std::string(data.begin(), data.end()));
  engine::QvglFsConfig config{0x2C0002, 4, 1, 0,
                              static_cast<int32_t>(8 * (kBlock + QvglFsBlockCache::DescriptorBytes()) + 64), 0};
  FileSystemBlock block(config);
  ASSERT_EQ(block.rc(), 0);
  engine::QvglFileSystem* fs = block.get();
  ASSERT_NE(engine::QvglFileSystem::BlockCache(fs), nullptr);
  engine::QvglFsHandle h = 0;
  ASSERT_EQ(engine::QvglFileSystem::Open(fs, dir.Path("c.bin").c_str(), 0x43, 2, &h, nullptr, false), 0);
  std::vector<uint8_t> out(100000);
  IoRecorder io;
  ASSERT_EQ(engine::QvglFileSystem::Read(fs, h, out.data(), out.size(), nullptr, false), 0);
  EXPECT_EQ(io.Calls().size(), 1u);
  io.Clear();
  ASSERT_EQ(engine::QvglFileSystem::Seek(fs, h, 0, 0, nullptr, false), 0);
  std::fill(out.begin(), out.end(), 0);
  ASSERT_EQ(engine::QvglFileSystem::Read(fs, h, out.data(), out.size(), nullptr, false), 0);
  EXPECT_TRUE(io.Calls().empty());
  EXPECT_EQ(out, data);
  EXPECT_EQ(engine::QvglFileSystem::Tell(fs, h), 100000u);
  // A write goes to the disk and into the cache.
  ASSERT_EQ(engine::QvglFileSystem::Seek(fs, h, 10, 0, nullptr, false), 0);
  io.Clear();
  ASSERT_EQ(engine::QvglFileSystem::Write(fs, h, "WRITTEN", 7, nullptr, false), 0);
  ASSERT_EQ(engine::QvglFileSystem::Seek(fs, h, 0, 0, nullptr, false), 0);
  ASSERT_EQ(engine::QvglFileSystem::Read(fs, h, out.data(), 20, nullptr, false), 0);
  ASSERT_EQ(io.Calls().size(), 1u);  // the write itself; the read comes from the cache
  EXPECT_TRUE(io.Calls()[0].write);
  EXPECT_EQ(std::string(out.begin() + 10, out.begin() + 17), "WRITTEN");
  EXPECT_EQ(engine::QvglFileSystem::Close(fs, &h, false), 0);
  // One missing piece sends the whole request to the disk.
  WriteFile(dir.Path("d.bin"), std::string(70000, 'd'));
  ASSERT_EQ(engine::QvglFileSystem::Open(fs, dir.Path("d.bin").c_str(), 0x41, 2, &h, nullptr, false), 0);
  ASSERT_EQ(engine::QvglFileSystem::Read(fs, h, out.data(), 10, nullptr, false), 0);
  io.Clear();
  ASSERT_EQ(engine::QvglFileSystem::ReadAt(fs, h, 0, out.data(), 40000, nullptr, false), 0);
  ASSERT_EQ(io.Calls().size(), 1u);
  EXPECT_EQ(io.Calls()[0].offset, 0u);
  EXPECT_EQ(io.Calls()[0].count, 40000u);
  EXPECT_EQ(engine::QvglFileSystem::Close(fs, &h, false), 0);
  // Opened without the cache bit, the same file always reads the disk.
  ASSERT_EQ(engine::QvglFileSystem::Open(fs, dir.Path("c.bin").c_str(), 1, 2, &h, nullptr, false), 0);
  io.Clear();
  ASSERT_EQ(engine::QvglFileSystem::Read(fs, h, out.data(), 100, nullptr, false), 0);
  EXPECT_EQ(io.Calls().size(), 1u);
  EXPECT_EQ(engine::QvglFileSystem::Close(fs, &h, false), 0);
}

TEST(BlockCache, AnAreaTooSmallLeavesTheCacheOff) {
  TempFolder dir;
  WriteFile(dir.Path("c.bin"), "uncached");
  FileSystemBlock block({0x2C0002, 4, 1, 0, 1000, 0});
  ASSERT_EQ(block.rc(), 0);
  EXPECT_EQ(engine::QvglFileSystem::BlockCache(block.get()), nullptr);
  engine::QvglFsHandle h = 0;
  ASSERT_EQ(engine::QvglFileSystem::Open(block.get(), dir.Path("c.bin").c_str(), 0x41, 2, &h, nullptr, false), 0);
  char buf[16] = {};
  uint64_t got = 0;
  ASSERT_EQ(engine::QvglFileSystem::Read(block.get(), h, buf, 16, &got, false), 0);
  EXPECT_EQ(std::string(buf, got), "uncached");
  EXPECT_EQ(engine::QvglFileSystem::Close(block.get(), &h, false), 0);
}

}  // namespace
