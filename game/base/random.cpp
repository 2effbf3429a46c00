#include "game/base/random.h"

#include <atomic>


namespace {

std::atomic<uint32_t> g_state{1};

uint32_t Rotl16(uint32_t x) { return (x << 16) | (x >> 16); }
int32_t Low31(uint32_t x) { return static_cast<int32_t>(x & 0x7FFFFFFFu); }

std::atomic<RandomGameDaySource> g_gameDay{nullptr};
std::atomic<RandomBattleCounterSource> g_battleCounter{nullptr};

// The day of the loaded game; false when none is loaded.
bool LoadedGame(RandomGameDay* day) {
  RandomGameDaySource source = g_gameDay.load(std::memory_order_relaxed);
  return source != nullptr && source(day);
}

bool RunningBattle(uint32_t* counter) {
  RandomBattleCounterSource source = g_battleCounter.load(std::memory_order_relaxed);
  return source != nullptr && source(counter);
}

}  // namespace

uint32_t RandomStep(uint32_t x) {
  uint32_t rounds = (x & 15) + 1;
  for (uint32_t i = 0; i < rounds; ++i) x = Rotl16((x - 123u) * 110351541u + 123456u);
  return Rotl16(x * 1103515245u + 12345u);
}

int32_t Random(int32_t range) {
  if (range < 2) return 0;
  uint32_t next = RandomStep(g_state.load(std::memory_order_relaxed));
  g_state.store(next, std::memory_order_relaxed);
  return Low31(next) % range;
}

bool RandomPercent(int32_t percent) { return RandomNext() % 100 < percent; }

int32_t RandomNext() {
  uint32_t next = RandomStep(g_state.load(std::memory_order_relaxed));
  g_state.store(next, std::memory_order_relaxed);
  return Low31(next);
}

uint32_t GetRandomSeed() { return g_state.load(std::memory_order_relaxed); }

void SetRandomSeed(uint32_t value) { g_state.store(value, std::memory_order_relaxed); }

int32_t RandomFromSeed(int32_t range, uint32_t seed) {
  if (range < 2) return 0;
  return Low31(RandomStep(seed)) % range;
}

int32_t RandomFromKeys(int32_t range, int32_t divisor, int32_t key1, int32_t key2, int32_t key3,
                       int32_t key4) {
  if (range < 2) return 0;
  uint32_t s = static_cast<uint32_t>(key1) + static_cast<uint32_t>(key2) + static_cast<uint32_t>(key3) +
               static_cast<uint32_t>(key4);
  RandomGameDay game;
  if (LoadedGame(&game)) {
    if (divisor < 1) divisor = 1;
    s += game.randomBase;
    uint32_t counter = 0;
    if (RunningBattle(&counter)) {
      s += counter / static_cast<uint32_t>(divisor);
    } else {
      s += static_cast<uint32_t>(game.dayCount / divisor);
    }
  }
  return RandomFromSeed(range, s);
}

int32_t RandomFromKeyAndSeed(int32_t range, int32_t key) {
  if (range < 2) return 0;
  uint32_t s = static_cast<uint32_t>(key);
  RandomGameDay game;
  if (LoadedGame(&game)) s += GetRandomSeed() + static_cast<uint32_t>(game.tenDayCount);
  return RandomFromSeed(range, s);
}

int32_t RandomSeeded(int32_t range, int32_t seed) {
  if (range < 2) return 0;
  uint32_t s = static_cast<uint32_t>(seed);
  RandomGameDay game;
  if (LoadedGame(&game)) s ^= game.randomBase;
  const int32_t rounds = (seed & 15) + 1;
  for (int32_t i = 0; i < rounds; ++i) s = RandomStep(s);
  return Low31(s) % range;
}

void SetRandomGameDaySource(RandomGameDaySource source) { g_gameDay.store(source, std::memory_order_relaxed); }

void SetRandomBattleCounterSource(RandomBattleCounterSource source) {
  g_battleCounter.store(source, std::memory_order_relaxed);
}
