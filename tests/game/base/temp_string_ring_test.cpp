#include "game/base/temp_string_ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

bool AllZero(const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

TEST(TempStringRingTest, BuffersComeBackZeroedAfterAFullTurn) {
  TempStringRing& ring = TempStringRing::GetInstance();
  EXPECT_EQ(&ring, &TempStringRing::GetInstance());
  char* first = ring.NextBuffer();
  ASSERT_TRUE(AllZero(first, TempStringRing::kBufferBytes));
  std::memset(first, 'x', TempStringRing::kBufferBytes);
  std::set<char*> seen{first};
  for (int i = 1; i < TempStringRing::kRingSize; ++i) seen.insert(ring.NextBuffer());
  EXPECT_EQ(seen.size(), static_cast<size_t>(TempStringRing::kRingSize));
  char* again = ring.NextBuffer();  // the 81st call
  EXPECT_EQ(again, first);
  EXPECT_TRUE(AllZero(again, TempStringRing::kBufferBytes));
}

TEST(TempStringRingTest, NarrowAndWideShareOneIndex) {
  TempStringRing& ring = TempStringRing::GetInstance();
  // Find the position of each buffer in its ring from a full turn.
  std::vector<char*> narrow;
  for (int i = 0; i < TempStringRing::kRingSize; ++i) narrow.push_back(ring.NextNarrow());
  std::vector<char16_t*> wide;
  for (int i = 0; i < TempStringRing::kRingSize; ++i) wide.push_back(ring.NextWide());
  auto lowest = [](auto& v) { return *std::min_element(v.begin(), v.end()); };
  char* narrowBase = lowest(narrow);
  char16_t* wideBase = lowest(wide);

  char16_t* w = ring.NextWide();
  ptrdiff_t k = (w - wideBase) / TempStringRing::kWideChars;
  char* n = ring.NextNarrow();
  ptrdiff_t next = (n - narrowBase) / TempStringRing::kNarrowBytes;
  EXPECT_EQ(next, (k + 1) % TempStringRing::kRingSize);
  EXPECT_TRUE(AllZero(w, TempStringRing::kWideChars * sizeof(char16_t)));
  EXPECT_TRUE(AllZero(n, TempStringRing::kNarrowBytes));
}

TEST(TempStringRingTest, ConcurrentCallersGetDistinctBuffers) {
  // Four threads take 20 buffers each: 80 requests, so every buffer of the
  // ring must be handed out exactly once.
  TempStringRing& ring = TempStringRing::GetInstance();
  std::mutex lock;
  std::set<char*> got;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      std::vector<char*> mine;
      for (int i = 0; i < TempStringRing::kRingSize / 4; ++i) mine.push_back(ring.NextBuffer());
      std::lock_guard<std::mutex> guard(lock);
      got.insert(mine.begin(), mine.end());
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(got.size(), static_cast<size_t>(TempStringRing::kRingSize));
}

}  // namespace
