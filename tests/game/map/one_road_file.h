#pragma once
// The road file of a map of size 10 and extent 1000 x 500 holding one
// road of three points from district 1 to district 0, type 2, length 25,
// byte by byte as the format lays it out: what the world builder writes
// and the map reads.

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> OneRoadFileBytes() {
  return {
      'Z', '2', '6', 'R', 'O', 'A', 'D', 'S',          // magic
      1, 0, 0, 0,                                       // version
      0x00, 0x00, 0x20, 0x41,                           // map size 10.0
      0x00, 0x00, 0x7A, 0x44,                           // width 1000.0
      0x00, 0x00, 0xFA, 0x43,                           // depth 500.0
      1, 0, 0, 0,                                       // one road
      1, 0, 0, 0, 2, 0, 3, 0,                           // from 1, to 0, type 2, three points
      0x00, 0x00, 0xC8, 0x41,                           // length 25.0
      0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,               // (0, 0) in district 1
      0x00, 0x00, 0x20, 0x41, 0, 0, 0, 0, 1, 0, 0, 0,   // (10, 0): half way, still district 1
      0x00, 0x00, 0xA0, 0x41, 0, 0, 0, 0, 0, 0, 0, 0,   // (20, 0) in district 0
  };
}
