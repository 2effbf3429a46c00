#pragma once
// The 32-bit key of a name: blackboard variables are keyed by the hash of
// their names, and the runtime's node types by the hash of their class
// names. h = sum of c_i * 31^i (i from 1), each byte taken as signed, with
// 32-bit wrap-around.

#include <cstdint>

uint32_t NameHash(const char* name);

constexpr uint32_t NameHashOf(const char* name) {
  uint32_t h = 0;
  uint32_t m = 1;
  for (; *name != '\0'; ++name) {
    m *= 31u;
    h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*name))) * m;
  }
  return h;
}
