#include "game/data/database/table_refs.h"

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/province.h"

namespace stream {

SaveArchive& OfficerRef(SaveArchive& a, bushou*& v) { return TableRef<uint16_t>(a, v, &CWorldDatabase::bushou_table); }
SaveArchive& CastleRef(SaveArchive& a, castle*& v) { return TableRef<uint16_t>(a, v, &CWorldDatabase::castle_table); }
SaveArchive& ClanRef(SaveArchive& a, daimyou*& v) { return TableRef<uint8_t>(a, v, &CWorldDatabase::daimyou_table); }
SaveArchive& DistrictRef(SaveArchive& a, province*& v) {
  return TableRef<uint16_t>(a, v, &CWorldDatabase::province_table);
}

}  // namespace stream
