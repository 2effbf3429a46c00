// The in-memory snapshot of a running game: the start-up menus keep the
// whole game and the phase data in one arena block and read it back.

#include "game/base/game_arena.h"
#include "game/base/save_archive.h"
#include "game/data/database/route_search.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/save_header.h"
#include "game/data/save/save_results.h"
#include "game/data/save/world_load.h"

namespace {

constexpr int32_t kSnapshotCategory = 26;
constexpr uint32_t kSnapshotBytes = 4608000;

// The world, the phase data and the end marker through the archive; the
// stream error code when the archive counted an error.
int32_t StreamSnapshot(void* buffer, int32_t mode) {
  SaveGameJob job;
  // The records' current forms: an archive of version 0 would take their
  // oldest forms, which drop what later versions added (the later fired
  // event flags among them), and the restored game would lose it.
  SaveArchive archive(kSaveVersion);
  if (!archive.OpenMemory(buffer, kSnapshotBytes, mode, false)) return kSaveBodyDamaged;
  SerializeWorld(&job, archive);
  SerializeWorldTrailer(&job, archive);
  const int32_t result = archive.ErrorCount() != 0 ? kSaveBodyDamaged : kSaveDone;
  archive.Close();
  return result;
}

}  // namespace

int32_t CWorldDatabase::AllocateSnapshotBuffer() {
  if (snapshotBuffer_ == nullptr) snapshotBuffer_ = ArenaAlloc(kSnapshotCategory, kSnapshotBytes);
  return snapshotBuffer_ != nullptr ? 1 : 0;
}

void CWorldDatabase::FreeSnapshotBuffer() {
  if (snapshotBuffer_ == nullptr) return;
  ArenaFree(kSnapshotCategory, snapshotBuffer_);
  snapshotBuffer_ = nullptr;
}

int32_t CWorldDatabase::SaveToMemory() {
  if (snapshotBuffer_ == nullptr) return 0;
  snapshot_flag = 1;
  const int32_t result = StreamSnapshot(snapshotBuffer_, kSaveArchiveWrite);
  {
    ScopedLock lock(error_text_lock);
    error_text.clear();
  }
  snapshot_flag = 0;
  if (result == 0) return 1;
  BuildErrorText(result, nullptr, 1);
  return 0;
}

int32_t CWorldDatabase::LoadFromMemory() {
  if (snapshotBuffer_ == nullptr) return 0;
  ResetSelectionState();
  // keep 1: the play data keeps what a snapshot does not carry.
  ResetWorld(1);
  if (ProvinceRouteGraph* search = GetProvinceRouteGraph()) search->Reset();
  ReadFixedData();
  const int32_t result = StreamSnapshot(snapshotBuffer_, kSaveArchiveRead);
  {
    ScopedLock lock(error_text_lock);
    error_text.clear();
  }
  if (result < 0) {
    BuildErrorText(result, nullptr, 1);
    return 0;
  }
  FixUpAfterLoad();
  RunSyncHooks();
  RefreshWorld(0);
  RepairPlayerCastleCorps();
  for (auto* n = castleList.begin(); n != nullptr; n = n->next) {
    if (castle* held = vlib::ptr_list<castle*>::value(n)) held->RefreshMapPoint();
  }
  return 1;
}
