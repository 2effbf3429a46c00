#include "game/data/records/destination_castle.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"
#include "game/base/random.h"
#include "game/data/database/record_index.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"

namespace {

constexpr int32_t kNearest = 10;

MapCell PlaceOf(const bushou* officer) {
  if (officer->location.Kind() == ObjectRefKindId::Duty) {
    const castle* here = officer->GetCastle();
    return here != nullptr ? here->map_location : MapCell{};
  }
  return officer->location.GetMapCell();
}

int64_t SquaredDistance(const MapCell& a, const MapCell& b) {
  const int64_t dx = int64_t{a.x} - b.x;
  const int64_t dy = int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

void SortCastlesByDistance(std::vector<castle*>& castles, const MapCell& from) {
  std::stable_sort(castles.begin(), castles.end(), [&from](const castle* a, const castle* b) {
    return SquaredDistance(a->map_location, from) < SquaredDistance(b->map_location, from);
  });
}

castle* PickDestinationCastle(const bushou* officer, const daimyou* clan) {
  if (officer == nullptr) return nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  const MapCell place = PlaceOf(officer);
  if (world != nullptr && place.x >= 0 && place.y >= 0) {
    std::vector<castle*> held;
    for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
      castle* c = vlib::ptr_list<castle*>::value(n);
      if (c == nullptr || static_cast<uint32_t>(IndexOf(c)) >= static_cast<uint32_t>(castle::kCapacity)) continue;
      if (c->corps.Get() == nullptr) continue;
      if (clan != nullptr && c->GetOwnerClan() == clan) continue;
      held.push_back(c);
    }
    SortCastlesByDistance(held, place);
    const int32_t n = static_cast<int32_t>(held.size());
    if (n > 0) {
      const int32_t k = RandomFromKeys(std::min(n - 1, kNearest), 1, IndexOf(officer), 0, 0, 0);
      return held[static_cast<size_t>(std::clamp(k, 0, n - 1))];
    }
  }
  return officer->GetCastle();
}
