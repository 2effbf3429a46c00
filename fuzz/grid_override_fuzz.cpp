// Hands arbitrary bytes to the reader of the districts' grid-cell
// overrides (a count, then records of 20 bytes): a count beyond the data,
// partial records and district indexes of any value must neither read
// outside the bytes nor write outside the district table.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/arena_target.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_refresh.h"
#include "game/data/records/province.h"

namespace {

CWorldDatabase* World() {
  static CWorldDatabase* world = [] {
    InstallGameLinks();
    InitArena();
    CWorldDatabase::CreateInstance();
    CWorldDatabase* created = GetWorldDatabase();
    // Districts with an anchor pass their validity test and take overrides.
    for (int32_t i = 0; created != nullptr && i < 16; ++i) created->GetProvince(i)->map_anchor = static_cast<int16_t>(i);
    return created;
  }();
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  if (World() == nullptr) std::abort();
  // A copy of exactly the input, so that any read past it is seen.
  std::vector<uint8_t> in(data, data + size);
  ApplyGridCellOverrides(in.data(), in.size());
  return 0;
}
