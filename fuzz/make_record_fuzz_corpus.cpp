// Writes the seed corpus of record_stream_fuzz: the stream of each record
// kind at version 239 (and an older one), behind the fuzzer's header of a
// kind byte and a version word.
//   make_record_fuzz_corpus <seeds folder>

#include <cstdint>
#include <filesystem>

#include "fuzz/archive_seed.h"
#include "game/app/game_links.h"
#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"

namespace {

template <class Record>
void WriteSeed(const std::filesystem::path& folder, const char* name, uint8_t kind, int32_t version, Record& record) {
  fuzz::WriteArchiveSeed(folder, name, version, {kind, fuzz::VersionLow(version), fuzz::VersionHigh(version)}, 1 << 16,
                         [&record](SaveArchive& out) { record.Serialize(out); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "record_stream_fuzz";
  std::filesystem::create_directories(folder);
  InstallGameLinks();
  InitArena();
  CWorldDatabase::CreateInstance();
  CWorldDatabase* w = GetWorldDatabase();
  if (w == nullptr) return 1;
  bushou* officer = w->GetBushou(10);
  officer->family_name_id = officer->given_name_id = 1;
  officer->person_list1.push_back(w->GetBushou(1));
  officer->location.SetCastle(w->GetCastle(3));
  castle* c = w->GetCastle(1);
  c->controlled_provinces.push_back(w->GetProvince(5));
  ninmu_positioned moving;
  moving.members.push_back(officer);
  ninmu_timed staying;
  for (int32_t version : {239, 150}) {
    WriteSeed(folder, "officer", 0, version, *officer);
    WriteSeed(folder, "castle", 2, version, *c);
    WriteSeed(folder, "clan", 4, version, *w->GetDaimyou(1));
    WriteSeed(folder, "corps", 5, version, *w->GetGundan(1));
    WriteSeed(folder, "relation", 6, version, *w->GetRelation(1));
    WriteSeed(folder, "moving", 8, version, moving);
    WriteSeed(folder, "staying", 9, version, staying);
  }
  return 0;
}
