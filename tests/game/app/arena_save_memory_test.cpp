#include "game/app/arena_save_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "tests/support/temp_home.h"

namespace {

// Exit codes of the child: which step failed.
int SaveAndLoadThroughTheArena() {
  GameArena& arena = GameArena::GetInstance();
  if (arena.Carve(kArenaStartupBlockBytes) == nullptr || InitArena() != 1) return 10;
  InstallArenaSaveMemory();
  std::vector<uint8_t> data(1'300'000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 251);
  std::string text(5000, 'k');  // long enough for the arena's scratch
  {
    SaveArchive a(239);
    if (!a.Open("slot", kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr)) return 11;
    // The heap's 16 MiB come out of the large block.
    if (arena.LargeBlock().remaining != kArenaLargeBlockBytes - kSaveHeapBytes) return 12;
    if (!a.WriteBytes(data.data(), static_cast<uint32_t>(data.size())) || !a.SerializeString(text)) return 13;
    if (!a.Compress(0) || !a.Finish()) return 14;
  }
  if (arena.LargeBlock().remaining != kArenaLargeBlockBytes) return 15;  // released with the archive
  {
    SaveArchive r(0);
    if (!r.Open("slot", kSaveArchiveRead, false, 0, 0, -1, nullptr) || !r.Decompress()) return 16;
    std::vector<uint8_t> back(data.size());
    std::string text2;
    if (r.ReadBytes(back.data(), static_cast<uint32_t>(back.size())) != back.size() || back != data) return 17;
    if (!r.SerializeString(text2) || text2 != text || r.ErrorCount() != 0) return 18;
  }
  if (arena.LargeBlock().remaining != kArenaLargeBlockBytes) return 19;
  return 0;
}

// The arena is made once per process, so the check runs in a child.
TEST(ArenaSaveMemoryTest, ArchivesTakeTheSaveHeapFromTheArenaAndGiveItBack) {
  test_support::ScopedHome home{"zora_home", false};
  ASSERT_FALSE(home.path().empty());
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(SaveAndLoadThroughTheArena()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
