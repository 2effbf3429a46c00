#include "game/data/database/face_table.h"

#include "game/data/database/id_map_table.h"

namespace {

constexpr int32_t kGroupAt = 2;
constexpr int32_t kSubstituteAt = 6;
constexpr int32_t kValueAt = 12;
constexpr int32_t kType3Bit = 1;
constexpr int32_t kExcludedBit = 2;
constexpr int32_t kPreferredBit = 4;

const IdMapTable& Table() { return IdMapTable::GetInstance(); }
bool InTable(int32_t n) { return n >= 0 && n < Table().RowCount(); }
bool IsEditFace(int32_t n) { return n >= 5000 && n <= 5999; }

}  // namespace

void LoadFaceTable() { IdMapTable::GetInstance().Load(); }

int32_t GetFaceGroup(int32_t n) { return InTable(n) ? Table().Field16(n, kGroupAt) : -1; }

int32_t GetFaceSubstitute(int32_t n) { return InTable(n) ? Table().Field16(n, kSubstituteAt) : -1; }

int32_t GetFaceValue(int32_t n) { return InTable(n) ? Table().Field16(n, kValueAt) : 0; }

int32_t FindFaceVariant(int32_t n) {
  if (!InTable(n) || (Table().FlagWord(n) & kPreferredBit) != 0) return n;
  const int32_t type = Table().TypeOf(n);
  const int32_t group = GetFaceGroup(n);
  for (int32_t i = 0; i < Table().RowCount(); ++i) {
    if (i != n && Table().TypeOf(i) == type && GetFaceGroup(i) == group && (Table().FlagWord(i) & kPreferredBit) != 0) {
      return i;
    }
  }
  return n;
}

bool FaceHasType3Image(int32_t face) { return InTable(face) && (Table().FlagWord(face) & kType3Bit) != 0; }

void CollectFacesOfGroup(std::vector<int32_t>& out, int32_t group, int32_t need_type3, int32_t skip_excluded) {
  out.clear();
  if (group == -1) return;
  for (int32_t i = 0; i < Table().RowCount(); ++i) {
    if (GetFaceGroup(i) != group) continue;
    if (!IsEditFace(i)) {
      const int32_t flags = Table().FlagWord(i);
      if (need_type3 != 0 && (flags & kType3Bit) == 0) continue;
      if (skip_excluded != 0 && (flags & kExcludedBit) != 0) continue;
    }
    out.push_back(i);
  }
}

int32_t FaceTable::GetFlaggedVariant(int32_t face) { return face < 0 ? face : FindFaceVariant(face); }

int32_t FaceTable::GetPlainVariant(int32_t face) { return face < 0 ? face : Table().FindTwinRow(face); }
