#include "game/map/road_table.h"

#include <cmath>
#include <cstring>

#include "game/map/map_cells.h"

namespace {

constexpr char kMagic[8] = {'Z', '2', '6', 'R', 'O', 'A', 'D', 'S'};
constexpr size_t kHeaderBytes = 28;
constexpr size_t kRoadBytes = 12;
constexpr size_t kPointBytes = 12;

// A little-endian reader that refuses to run past its bytes.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Has(size_t n) const { return n <= size_ - at_; }
  uint16_t U16() {
    const uint16_t v = static_cast<uint16_t>(data_[at_] | data_[at_ + 1] << 8);
    at_ += 2;
    return v;
  }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | data_[at_ + static_cast<size_t>(i)];
    at_ += 4;
    return v;
  }
  float F32() {
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  bool Bytes(void* out, size_t n) {
    if (!Has(n)) return false;
    std::memcpy(out, data_ + at_, n);
    at_ += n;
    return true;
  }
  size_t Left() const { return size_ - at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

bool FiniteAtLeastZero(float v) { return std::isfinite(v) && v >= 0.0f; }

}  // namespace

int32_t RoadSegment::GetRouteValue() const {
  if (!FiniteAtLeastZero(length) || length >= 2147483520.0f) return 0;
  return static_cast<int32_t>(std::lround(length));
}

uint32_t RoadTable::Key(int32_t a, int32_t b) {
  const uint32_t low = static_cast<uint32_t>(a < b ? a : b);
  const uint32_t high = static_cast<uint32_t>(a < b ? b : a);
  return low << 16 | high;
}

const RoadSegment* RoadTable::Find(int32_t a, int32_t b) const {
  if (a < 0 || b < 0 || a >= kDistricts || b >= kDistricts) return nullptr;
  const auto it = index_.find(Key(a, b));
  return it == index_.end() ? nullptr : &roads_[it->second];
}

void RoadTable::Clear() {
  roads_.clear();
  index_.clear();
}

bool RoadTable::Read(const uint8_t* data, size_t size, MapGeometry* geometry) {
  Clear();
  if (data == nullptr) return false;
  Reader in(data, size);
  char magic[8];
  if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return false;
  if (!in.Has(kHeaderBytes - sizeof magic)) return false;
  const uint32_t version = in.U32();
  MapGeometry read;
  read.cell_size = in.F32();
  read.width = in.F32();
  read.depth = in.F32();
  const uint32_t count = in.U32();
  if (version != kVersion || !(std::isfinite(read.cell_size) && read.cell_size > 0.0f) ||
      !FiniteAtLeastZero(read.width) || !FiniteAtLeastZero(read.depth)) {
    return false;
  }
  // Every road takes at least its own bytes and two points.
  if (count > in.Left() / (kRoadBytes + 2 * kPointBytes)) return false;
  std::vector<RoadSegment> roads;
  std::unordered_map<uint32_t, uint32_t> index;
  roads.reserve(count);
  for (uint32_t r = 0; r < count; ++r) {
    if (!in.Has(kRoadBytes)) return false;
    RoadSegment road;
    road.from = in.U16();
    road.to = in.U16();
    road.type = in.U16();
    const uint32_t points = in.U16();
    road.length = in.F32();
    if (road.from >= kDistricts || road.to >= kDistricts || road.from == road.to) return false;
    if (points < 2 || points > kMaxPoints || !FiniteAtLeastZero(road.length)) return false;
    if (!in.Has(static_cast<size_t>(points) * kPointBytes)) return false;
    road.points.resize(points);
    for (RoadPoint& p : road.points) {
      p.x = in.F32();
      p.z = in.F32();
      p.district = in.U16();
      in.U16();
      if (!std::isfinite(p.x) || !std::isfinite(p.z) || p.district >= kDistricts) return false;
    }
    if (!index.emplace(Key(road.from, road.to), r).second) return false;
    roads.push_back(std::move(road));
  }
  if (in.Left() != 0) return false;
  roads_ = std::move(roads);
  index_ = std::move(index);
  if (geometry != nullptr) *geometry = read;
  return true;
}

RoadTable& GetRoadTable() {
  static RoadTable table;
  return table;
}

const RoadSegment* FindRoad(int32_t a, int32_t b) { return GetRoadTable().Find(a, b); }
