#include "game/data/save/log_stream.h"

#include "game/base/log_file.h"
#include "game/base/save_archive.h"
#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/record_streams.h"

namespace {

// An object that the stream names as an officer: int16 index, -1 none; on
// reading, 0-6132 gives that officer, anything else null.
void OfficerObject(SaveArchive& archive, CWorldObject*& object) {
  int16_t index = -1;
  if (object != nullptr && object->GetKind() == 3) index = static_cast<int16_t>(IndexOf(static_cast<bushou*>(object)));
  stream::Value(archive, index);
  if (archive.IsReading()) {
    CWorldDatabase* world = GetWorldDatabase();
    object = world != nullptr ? world->GetBushou(index) : nullptr;
  }
}

// The same as a 16-bit officer reference (none 0xFFFF).
void OfficerRef(SaveArchive& archive, CWorldObject*& object) {
  bushou* officer = object != nullptr && object->GetKind() == 3 ? static_cast<bushou*>(object) : nullptr;
  stream::BushouPtr(archive, officer);
  if (archive.IsReading()) object = officer;
}

}  // namespace

bool SerializeLogRecord(logdata& r, SaveArchive& archive) {
  const int32_t v = archive.GetVersion();
  stream::Values(archive, r.detail_text);
  if (v > 236) {
    stream::Values(archive, r.short_text);
  } else {
    char16_t scratch[41] = {};
    for (int32_t i = 0; i < 40; ++i) scratch[i] = r.short_text[i];
    stream::Values(archive, scratch);
    if (archive.IsReading()) {
      for (char16_t& c : r.short_text) c = 0;
      for (int32_t i = 0; i < 40; ++i) r.short_text[i] = scratch[i];
    }
  }
  // Texts from a file may lack their terminator.
  if (archive.IsReading()) r.ForceTerminators();
  stream::Value(archive, r.category);
  stream::Value(archive, r.style);
  stream::BushouPtr(archive, r.officer);
  if (v > 80) {
    OfficerObject(archive, r.subject);
    OfficerObject(archive, r.subject2);
  } else if (v >= 76) {
    OfficerRef(archive, r.subject);
    if (archive.IsReading()) r.subject2 = nullptr;
  } else if (archive.IsReading()) {
    r.subject = r.subject2 = nullptr;
  }
  stream::Value(archive, r.extra_message_id);
  stream::Values(archive, r.location);
  stream::Date(archive, r.date);
  stream::Value(archive, r.flags);
  if (archive.IsReading() && v < 154) r.flags &= ~logdata::kKeep;
  stream::Value(archive, r.link_kind);
  OfficerRef(archive, r.link_object);
  stream::Value(archive, r.display_a);
  stream::Value(archive, r.display_b);
  return archive.ErrorCount() == 0;
}

namespace {

// Reading: count records made empty, read and appended to the list.
bool ReadRecords(LogDataStore& store, vlib::ptr_list<logdata*>& list, int32_t count, SaveArchive& archive) {
  for (int32_t i = 0; i < count && archive.ErrorCount() == 0; ++i) {
    auto* record = new logdata();
    SerializeLogRecord(*record, archive);
    list.push_back(record);
  }
  (void)store;
  return archive.ErrorCount() == 0;
}

void WriteRecords(vlib::ptr_list<logdata*>& list, SaveArchive& archive) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (logdata* record = vlib::ptr_list<logdata*>::value(n)) {
      SerializeLogRecord(*record, archive);
    } else {
      logdata empty;
      SerializeLogRecord(empty, archive);
    }
  }
}

}  // namespace

bool SerializeLogStore(LogDataStore& store, SaveArchive& archive) {
  if (archive.IsFixedData()) return archive.ErrorCount() == 0;
  const bool reading = archive.IsReading();
  int32_t modified = store.modified;
  stream::Value(archive, modified);
  if (reading) store.flag = 1;
  int32_t counts[2] = {static_cast<int32_t>(store.notices.size()), static_cast<int32_t>(store.messages.size())};
  stream::Values(archive, counts);
  if (reading) {
    store.Clear();
    if (static_cast<uint32_t>(counts[0]) > LogDataStore::kNoticeCap ||
        static_cast<uint32_t>(counts[1]) > LogDataStore::kMessageCap) {
      WriteLog(nullptr, "save body: log store counts %d and %d above the caps", counts[0], counts[1]);
      archive.AddError();
      return false;
    }
    ReadRecords(store, store.notices, counts[0], archive);
    int32_t cursor = 0;
    stream::Value(archive, cursor);
    store.cursor = nullptr;
    int32_t position = 0;
    for (auto* n = store.notices.begin(); n != nullptr; n = n->next, ++position) {
      if (position == cursor) {
        store.cursor = n;
        break;
      }
    }
    ReadRecords(store, store.messages, counts[1], archive);
  } else {
    WriteRecords(store.notices, archive);
    int32_t cursor = 0;
    int32_t position = 0;
    for (auto* n = store.notices.begin(); n != nullptr; n = n->next, ++position) {
      if (n == store.cursor) {
        cursor = position;
        break;
      }
    }
    stream::Value(archive, cursor);
    WriteRecords(store.messages, archive);
  }
  uint32_t marker = kLogStoreEndMarker;
  stream::Value(archive, marker);
  if (marker != kLogStoreEndMarker) return false;
  store.modified = 1;
  return archive.ErrorCount() == 0;
}
