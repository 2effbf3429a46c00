// Streams arbitrary bytes into the reader of a world record: the first
// byte picks the record kind and whether the fixed-data flag is set, the
// next two the archive version; the rest is the record's stream. Whatever
// was read is written back out again.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/arena_target.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/object_ref.h"
#include "game/base/save_archive.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/record_streams.h"

namespace {

CWorldDatabase* World() {
  static CWorldDatabase* world = [] {
    InstallGameLinks();
    InitArena();
    CWorldDatabase::CreateInstance();
    return GetWorldDatabase();
  }();
  return world;
}

// Reads the record from the bytes, then writes it into a scratch buffer.
template <class Record, class Pass>
void ReadThenWrite(Record& record, const uint8_t* data, size_t size, int32_t version, bool fixed, Pass pass) {
  std::vector<uint8_t> in(data, data + size);
  SaveArchive reader(version);
  reader.OpenMemory(in.data(), static_cast<uint32_t>(in.size()), kSaveArchiveRead, fixed);
  pass(record, reader);
  if (reader.GetSize() > in.size()) std::abort();
  static std::vector<uint8_t> out(1 << 20);
  SaveArchive writer(version);
  writer.OpenMemory(out.data(), static_cast<uint32_t>(out.size()), kSaveArchiveWrite, fixed);
  pass(record, writer);
}

auto Save = [](auto& record, SaveArchive& archive) { record.Serialize(archive); };
auto Fixed = [](auto& record, SaveArchive& archive) { record.SerializeFixedData(archive); };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > (1u << 16)) return 0;
  CWorldDatabase* w = World();
  if (w == nullptr) std::abort();
  const uint8_t choice = data[0];
  const bool fixed = (choice & 0x80) != 0;
  const int32_t version = (data[1] | (data[2] << 8)) % 240;
  data += 3;
  size -= 3;
  switch (choice & 0x1F) {
    case 0: {
      bushou* o = w->GetBushou(10);
      ReadThenWrite(*o, data, size, version, fixed, Save);
      o->Reset();
      break;
    }
    case 1: {
      bushou* o = w->GetBushou(2355);
      ReadThenWrite(*o, data, size, version, fixed, Save);
      o->Reset();
      break;
    }
    case 2: {
      castle* c = w->GetCastle(1);
      ReadThenWrite(*c, data, size, version, fixed, Save);
      c->Reset();
      break;
    }
    case 3: {
      castle* c = w->GetCastle(2);
      ReadThenWrite(*c, data, size, version, fixed, Fixed);
      break;
    }
    case 4: {
      daimyou* clan = w->GetDaimyou(1);
      ReadThenWrite(*clan, data, size, version, fixed, Save);
      clan->ResetConstructed();
      break;
    }
    case 5: {
      gundan* corps = w->GetGundan(1);
      ReadThenWrite(*corps, data, size, version, fixed, Save);
      corps->Reset();
      break;
    }
    case 6: {
      gaikou_relation* r = w->GetRelation(1);
      ReadThenWrite(*r, data, size, version, fixed, Save);
      r->Reset();
      break;
    }
    case 7: {
      RelationSide side;
      ReadThenWrite(side, data, size, version, fixed, Save);
      break;
    }
    case 8: {
      ninmu_positioned duty;
      ReadThenWrite(duty, data, size, version, fixed, Save);
      break;
    }
    case 9: {
      ninmu_timed duty;
      ReadThenWrite(duty, data, size, version, fixed, Save);
      break;
    }
    case 10:
      ReadThenWrite(*w->GetKind8(1), data, size, version, fixed, Fixed);
      break;
    case 11:
      ReadThenWrite(*w->GetKind9(1), data, size, version, fixed, Fixed);
      break;
    case 12:
      ReadThenWrite(*w->GetBattlefield(1), data, size, version, fixed, Fixed);
      break;
    case 13: {
      ObjectRef ref;
      ReadThenWrite(ref, data, size, version, fixed, Save);
      ref.IsValid();
      ref.GetNameText();
      ref.GetId();
      break;
    }
    case 14: {
      vlib::ref_list list;
      ReadThenWrite(list, data, size, version, fixed,
                    [](vlib::ref_list& l, SaveArchive& a) { stream::ObjectRefList(a, l); });
      break;
    }
    case 15: {
      GameDate date;
      ReadThenWrite(date, data, size, version, fixed, Save);
      break;
    }
    case 16: {
      kuni::Entry entry;
      ReadThenWrite(entry, data, size, version, fixed, Save);
      break;
    }
    default:
      break;
  }
  return 0;
}
