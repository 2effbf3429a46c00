#pragma once
// The whole-game body of the test world as a save holds it, and where two
// bodies part: what the run-comparison tests compare.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/world_load.h"

// The body of the world now, uncompressed.
inline std::vector<uint8_t> WorldBody() {
  std::vector<uint8_t> bytes(8u << 20);
  SaveArchive out(239);
  out.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveWrite, false);
  EXPECT_EQ(SerializeWorld(nullptr, out), 1);
  EXPECT_EQ(SerializeWorldTrailer(nullptr, out), 1);
  bytes.resize(out.GetSize());
  out.Close();
  return bytes;
}

// The first byte at which the two differ; -1 when they are equal.
inline size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return i;
  }
  return a.size() == b.size() ? static_cast<size_t>(-1) : n;
}

// Saves the test world to the slot and waits for the write.
inline void SaveWorldToSlot(CWorldDatabase& world, int32_t slot) {
  SaveGameJob* context = world.SaveGame(slot, nullptr, nullptr, nullptr);
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(FinishSaveWrite(&world, context), 0);
}
