#pragma once
// What the tests of the game's services share besides the program's home
// (test_support::GameHome): the language of the texts and little-endian
// appenders for hand-made files.

#include <cstdint>
#include <vector>

#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/game_home.h"

namespace system_test {

// Japanese (bit 0), traditional Chinese (1), simplified Chinese (2),
// English (3).
inline void SetLanguage(int language) {
  test_support::GameHome();
  qd3dapp::SetLanguageFlags(1u << language);
}

// Little-endian appenders for hand-made files.
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutZeros(std::vector<uint8_t>& out, size_t n) { out.insert(out.end(), n, 0); }

}  // namespace system_test
