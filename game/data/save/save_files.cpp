#include "game/data/save/save_files.h"

#include <cstdio>
#include <cstring>

#include "game/base/code_page.h"
#include "game/base/log_file.h"
#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/base/scoped_lock.h"
#include "game/base/temp_string_ring.h"
#include "game/base/worker_thread.h"
#include "game/data/database/world_database.h"
#include "game/data/files/data_files.h"
#include "game/data/files/dlc_scan.h"
#include "game/data/records/play_data.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/save_header.h"
#include "game/data/save/save_results.h"
#include "game/data/save/world_load.h"
#include "game/system/game_options.h"
#include "game/system/save_names.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/store/remote_storage.h"

namespace {

constexpr int32_t kAutoSaveJob = 1;
constexpr int32_t kSaveJob = 0;

// The slot the last autosave took; -1 before the first of the process.
int32_t g_lastAutoSaveSlot = -1;
LockHolder g_ringLock;

bool OpenForWriting(SaveGameJob& context) {
  context.archive = new SaveArchive(kSaveVersion);
  int32_t failure = 0;
  return context.archive->Open(context.path.c_str(), kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1,
                               &failure);
}

// Scenario numbers 40-99 are downloadable: their data file must open.
bool CheckScenarioAvailable(int32_t scenario) {
  if (scenario < 40 || scenario > 99) return true;
  DataFilePath path;
  if (!GetScenarioDataFilePath(path, scenario)) return false;
  DataFileStream file;
  const bool ok = file.OpenWithKey(path.path.c_str(), &path.key, 0, 1);
  if (ok) file.Close();
  return ok;
}

}  // namespace

// ---- File names ----

const char* GetSaveFileName(int32_t slot) {
  char* buffer = TempStringRing::GetInstance().NextNarrow();
  if (slot >= kFirstAutoSaveSlot && slot <= kLastAutoSaveSlot + 1) {
    std::snprintf(buffer, TempStringRing::kNarrowBytes, "%s%s%02d.z26", "auto", GetSaveLanguageTag(),
                  slot - (kFirstAutoSaveSlot - 1));
  } else {
    std::snprintf(buffer, TempStringRing::kNarrowBytes, "svd%s%02d.z26", GetSaveLanguageTag(), slot + 1);
  }
  for (char* c = buffer; *c != 0; ++c) {
    if (*c == '\\') *c = '/';
  }
  return buffer;
}

const char* GetAutoSaveFileName(int32_t slot) {
  return GetSaveFileName(slot >= kFirstAutoSaveSlot && slot <= kLastAutoSaveSlot + 1 ? slot : kFirstAutoSaveSlot);
}

// ---- The load context ----

SaveGameJob::~SaveGameJob() { CloseStreams(); }

void SaveGameJob::SetComment(const char16_t* text) { comment = text != nullptr ? text : u""; }

void SaveGameJob::CloseStreams() {
  if (archive != nullptr) {
    archive->Close();
    delete archive;
    archive = nullptr;
  }
}

int32_t SaveGameJob::CheckRemoteSave(int32_t slot, const char* name) {
  result = 0;
  number = slot;
  path = name != nullptr && name[0] != 0 ? name : GetSaveFileName(slot);
  return store::RemoteStorage::FileExists(path.c_str()) ? kSaveDone : kSaveFileMissing;
}

int32_t SaveGameJob::WriteSave() {
  if (result != 0 || archive == nullptr) return result;
  SaveArchive& a = *archive;
  int32_t word = kSaveVersion;
  a.Serialize(&word, 4);
  SaveHeader header;
  BuildSaveHeader(header, *this);
  header.Serialize(a);
  header_bytes = a.GetSize();
  compressed = header.compressed != 0 ? 1 : 0;
  SerializeWorld(this, a);
  SerializeWorldTrailer(this, a);
  if (a.ErrorCount() != 0) result = kSaveWriteError;
  return result;
}

int32_t ReadSlotHeader(const char* name, SaveHeader& header) {
  if (!store::RemoteStorage::FileExists(name)) return -1;
  SaveArchive archive(kSaveVersion);
  bool usable = false;
  if (archive.Open(name, kSaveArchiveRead, false, 0, kSaveArchiveBlockSize, -1, nullptr)) {
    int32_t word = 0;
    archive.Serialize(&word, 4);
    if (word >= save_version::kOldestListedSave) {
      archive.SetVersion(word);
      header.Serialize(archive);
      usable = IsSaveMagic(header) && header.play_mode <= 2;
    }
    archive.Close();
  }
  if (!usable) {
    header.MarkUnusable();
    return 0;
  }
  header.file_name = name;
  return 1;
}

// ---- Writing ----

SaveGameJob* CWorldDatabase::SaveGame(int32_t slot, const char* fileName, const char16_t* comment,
                                      SaveGameJob* reuse) {
  SaveGameJob* job = reuse != nullptr ? reuse : new SaveGameJob();
  // The pending job keeps its title; any other starts afresh.
  if (job != pending_save_job) {
    job->version = kSaveVersion;
    job->result = 0;
    job->SetComment(comment);
  }
  job->result = 0;
  job->number = slot;
  job->CloseStreams();
  job->path = fileName != nullptr && fileName[0] != 0 ? fileName : GetSaveFileName(slot);
  if (!OpenForWriting(*job)) {
    WriteLog(nullptr, "save: the archive for %s cannot be opened", job->path.c_str());
    job->result = kSaveWriteError;
  } else {
    job->WriteSave();
  }
  {
    ScopedLock lock(error_text_lock);
    error_text.clear();
  }
  if (job->result < 0) {
    BuildErrorText(job->result, job, 0);
    // The pending job stays with its owners (the save completion and the
    // world's reset), which end it; deleting it here would leave them a
    // dangling job.
    if (job == pending_save_job) {
      job->CloseStreams();
    } else {
      delete job;
    }
    return nullptr;
  }
  return job;
}

int32_t FinishSaveWrite(CWorldDatabase* database, SaveGameJob* context) {
  if (context == nullptr) return kSaveStorageRefused;
  if (context->result == 0 && context->archive != nullptr) {
    // A body that does not compress smaller stays as written.
    if (context->compressed != 0) context->archive->Compress(context->header_bytes);
    // Written whole through the storage's atomic replacement: a refused
    // write leaves the slot's previous file as it was.
    if (!context->archive->Finish()) context->result = kSaveStorageRefused;
  }
  const int32_t result = context->result;
  if (database != nullptr) {
    {
      ScopedLock lock(database->error_text_lock);
      database->error_text.clear();
    }
    if (result < 0) database->BuildErrorText(result, context, 0);
  }
  context->CloseStreams();
  if (database == nullptr || context != database->pending_save_job) delete context;
  return result;
}

void SetLastSaveError(CWorldDatabase* database, int32_t code) {
  if (database == nullptr) return;
  ScopedLock lock(database->errorReportLock);
  database->errorReportCode = code;
}

// ---- Reading ----

int32_t ReadSave(SaveGameJob* context, int32_t slot, const char* fileName) {
  SaveGameJob& c = *context;
  c.result = 0;
  c.number = slot;
  c.CloseStreams();
  c.archive = new SaveArchive(kSaveVersion);
  c.path = fileName != nullptr && fileName[0] != 0 ? fileName : GetSaveFileName(slot);
  SaveArchive& a = *c.archive;
  int32_t failure = 0;
  if (!a.Open(c.path.c_str(), kSaveArchiveRead, false, 0, kSaveArchiveBlockSize, -1, &failure)) {
    WriteLog(nullptr, "load: %s cannot be opened (%d)", c.path.c_str(), failure);
    c.CloseStreams();
    return c.result = kSaveUnreadable;
  }
  return ReadSaveFromArchive(context);
}

int32_t ReadSaveFromArchive(SaveGameJob* context) {
  SaveGameJob& c = *context;
  c.result = 0;
  if (c.archive == nullptr) return c.result = kSaveUnreadable;
  SaveArchive& a = *c.archive;
  int32_t word = 0;
  a.Serialize(&word, 4);
  a.SetVersion(word);
  c.version = word;
  SaveHeader header;
  header.Serialize(a);
  if (!IsSaveMagic(header)) {
    c.result = kSaveNotASave;
  } else if (header.version > kSaveVersion) {
    c.result = kSaveNewerVersion;
  } else if (!CheckScenarioAvailable(header.scenario_number)) {
    c.result = kSaveContentMissing;
  }
  if (c.result == 0) {
    c.header_bytes = a.GetSize();
    c.compressed = header.compressed != 0 ? 1 : 0;
    // A body that is not one compressed block is read as stored; one that
    // does not expand to its stated length (or past the save heap) fails.
    if (c.compressed != 0 && !a.Decompress()) {
      WriteLog(nullptr, "load: the body of %s does not expand", c.path.c_str());
      c.result = kSaveBodyDamaged;
    }
  }
  if (c.result == 0) {
    const int32_t body = SerializeWorld(&c, a);
    const int32_t trailer = body != 0 ? SerializeWorldTrailer(&c, a) : 0;
    // A marker out of step means the body was not read whole, even when
    // no read ran past the end.
    if (a.ErrorCount() != 0 || body == 0 || trailer == 0) {
      WriteLog(nullptr, "load: the body of %s is damaged", c.path.c_str());
      c.result = kSaveBodyDamaged;
    }
  }
  if (c.result == 0 && CheckLoadedDlcContent() == 0) c.result = kSaveContentMissing;
  c.CloseStreams();
  return c.result;
}

// ---- Autosave ----

bool AutoSaveDue(int32_t option66, int32_t year, int32_t month, bool flagBit2) {
  if (year >= 1700 || flagBit2) return false;
  switch (option66) {
    case 0: return true;
    case 1: return month == 1 || month == 4 || month == 7 || month == 10;
    case 2: return month == 1;
    default: return false;
  }
}

int32_t MonthlyAutoSave(int32_t) {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* play = world != nullptr ? world->play_data : nullptr;
  if (play == nullptr || qd3dapp::IsQuitRequested()) return 0;
  const int32_t option66 = SystemData::GetInstance().GetCurrentOptions().Get(66);
  if (!AutoSaveDue(option66, play->current_date.year, play->current_date.month, play->IsFlagBit2Set())) return 0;
  StartAutoSave();
  return 1;
}

int32_t PickFirstAutoSaveSlot() {
  SaveHeader kept[kLastAutoSaveSlot - kFirstAutoSaveSlot + 1];
  bool keptFlag[kLastAutoSaveSlot - kFirstAutoSaveSlot + 1] = {};
  for (int32_t n = kFirstAutoSaveSlot; n <= kLastAutoSaveSlot; ++n) {
    const char* name = GetSaveFileName(n);
    if (!store::RemoteStorage::FileExists(name)) return n;
    SaveArchive archive(kSaveVersion);
    SaveHeader& header = kept[n - kFirstAutoSaveSlot];
    if (archive.Open(name, kSaveArchiveRead, false, 0, kSaveArchiveBlockSize, -1, nullptr)) {
      int32_t word = 0;
      archive.Serialize(&word, 4);
      archive.SetVersion(word);
      header.Serialize(archive);
      archive.Close();
    }
    if (header.play_mode <= 2) {
      keptFlag[n - kFirstAutoSaveSlot] = true;
      header.file_name = name;
    }
  }
  // The oldest save time wins; a file that could not be read has a zero
  // time and so counts as the oldest.
  auto key = [](const SaveHeader& h) {
    int64_t k = 0;
    for (int32_t i : {0, 1, 3, 4, 5, 6}) k = k * 100 + h.save_time[i];
    return k;
  };
  int64_t bound = 2500LL;
  for (int32_t i = 0; i < 5; ++i) bound = bound * 100 + (i < 2 ? 1 : 0);
  int32_t answer = 0;
  for (int32_t i = 0; i <= kLastAutoSaveSlot - kFirstAutoSaveSlot; ++i) {
    if (!keptFlag[i]) continue;
    const int64_t k = key(kept[i]);
    if (k < bound) {
      bound = k;
      answer = i;
    }
  }
  return kFirstAutoSaveSlot + answer;
}

int32_t NextAutoSaveSlot() {
  ScopedLock lock(g_ringLock);
  if (g_lastAutoSaveSlot < 0) {
    g_lastAutoSaveSlot = PickFirstAutoSaveSlot();
  } else {
    g_lastAutoSaveSlot = g_lastAutoSaveSlot + 1 > kLastAutoSaveSlot ? kFirstAutoSaveSlot : g_lastAutoSaveSlot + 1;
  }
  return g_lastAutoSaveSlot;
}

void ResetAutoSaveRingForTesting() {
  ScopedLock lock(g_ringLock);
  g_lastAutoSaveSlot = -1;
}

void StartAutoSave() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  world->RunSyncHooks();
  WorkerThread& worker = WorkerThread::GetInstance();
  worker.WaitJob(kSaveJob);
  worker.WaitJob(kAutoSaveJob);
  const int32_t slot = NextAutoSaveSlot();
  const char16_t* comment = ToWide("auto");
  SaveGameJob* job = world->SaveGame(slot, nullptr, comment, world->pending_save_job);
  if (job == nullptr) return;
  world->pending_save_job = job;
  worker.WaitJob(kAutoSaveJob);
  worker.AddJob(kAutoSaveJob, job);
}

void ReleaseAutosaveContext(CWorldDatabase* database) {
  WorkerThread& worker = WorkerThread::GetInstance();
  worker.WaitJob(kSaveJob);
  worker.WaitJob(kAutoSaveJob);
  if (database != nullptr && database->pending_save_job != nullptr) {
    database->pending_save_job->CloseStreams();
    delete database->pending_save_job;
    database->pending_save_job = nullptr;
  }
}
