#include "game/data/records/gaikou_relation.h"

#include "game/base/save_versions.h"
#include "game/data/database/record_index.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/record_streams.h"

bool RelationSide::Serialize(SaveArchive& archive) {
  stream::DaimyouPtr(archive, clan);
  stream::Value(archive, trust);
  stream::Value(archive, envoy_flag);
  if (archive.GetVersion() < save_version::kRelationSideByteDropped) stream::Skip<uint8_t>(archive);
  stream::BushouPtr(archive, envoy);
  stream::Date(archive, envoy_date);
  stream::BushouPtr(archive, second_officer);
  stream::Date(archive, date2);
  stream::Date(archive, date3);
  stream::Kind17Ptr(archive, linked_record);
  stream::Date(archive, reinforcement_date);
  stream::CastlePtr(archive, reinforcement_castle);
  stream::Value(archive, reinforcement_kind);
  return archive.ErrorCount() == 0;
}

int32_t gaikou_relation::GetIndex() const { return IndexOf(this); }

bool gaikou_relation::IsValid() const { return IsValidPtr(sides[0].clan) && IsValidPtr(sides[1].clan); }

int32_t gaikou_relation::Reset() {
  state = 255;
  date1.Clear();
  date2.Clear();
  date3.Clear();
  date4.Clear();
  date5.Clear();
  for (RelationSide& side : sides) side = RelationSide();
  b1 = b2 = b3 = b4 = 0;
  return 0;
}

int32_t gaikou_relation::GetTrust(int32_t side) const {
  return static_cast<uint32_t>(side) < 2 ? sides[side].trust : 0;
}

void gaikou_relation::SetSideDate3(int32_t side, const GameDate& date) {
  if (static_cast<uint32_t>(side) < 2) sides[side].date3 = date;
}

bool gaikou_relation::Serialize(SaveArchive& archive) {
  const int32_t version = archive.GetVersion();
  stream::Value(archive, state);
  stream::Date(archive, date2);
  stream::Date(archive, date1);
  sides[0].Serialize(archive);
  sides[1].Serialize(archive);
  if (archive.IsFixedData()) return archive.ErrorCount() == 0;

  stream::Value(archive, b1);
  stream::Date(archive, date3);
  if (version >= save_version::kRelationDate5) {
    stream::Date(archive, date5);
  } else if (archive.IsReading()) {
    date5.Clear();
  }
  if (version >= save_version::kRelationB2) {
    stream::Value(archive, b2);
  } else {
    uint8_t old = 0;
    stream::Value(archive, old);
    if (archive.IsReading()) b2 = static_cast<uint8_t>(old / 50);
  }
  stream::Date(archive, date4);
  stream::Value(archive, b3);
  stream::Value(archive, b4);
  return archive.ErrorCount() == 0;
}
