#include "game/data/files/dlc_scan.h"

#include <cstring>

#include "game/base/log_file.h"
#include "game/base/paths.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_view.h"
#include "game/data/files/data_files.h"
#include "game/data/records/bushou.h"

namespace {

std::mutex g_createLock;
DlcRegistry* g_registry = nullptr;  // guarded by g_createLock while made
std::atomic<DlcRegistry*> g_reader{nullptr};

constexpr uint64_t kScanStackBytes = 64 * 1024;
constexpr int kScanPriority = 3;

bool Available(int32_t kind, int32_t index) {
  DataFilePath path;
  return BuildDataFilePath(path, kind, index);
}

}  // namespace

DlcRegistry* GetDlcRegistry() { return g_reader.load(); }

int32_t DlcRegistry::Create() {
  std::lock_guard<std::mutex> lock(g_createLock);
  if (g_registry != nullptr) return 0;
  auto* registry = new (std::nothrow) DlcRegistry;
  if (registry == nullptr) return 0;
  for (std::atomic<int32_t>& face : registry->faces_) face.store(-1);
  g_registry = registry;
  g_reader.store(registry);
  // Saves are scrambled with the same keystream as the data files.
  InstallSaveScrambling();
  return 1;
}

int32_t DlcRegistry::StartScan() {
  DlcRegistry* registry = GetDlcRegistry();
  if (registry == nullptr) return 0;
  registry->scan_.Start(&DlcCheckThread, "dlc_check_thread", 0, kScanPriority, kScanStackBytes, true);
  registry->scan_.Kick();
  registry->stop_.store(0);
  return 1;
}

int32_t DlcRegistry::RequestStop() {
  DlcRegistry* registry = GetDlcRegistry();
  if (registry == nullptr) return 0;
  registry->stop_.store(1);
  return 1;
}

std::string DlcRegistry::FolderPath() const {
  std::lock_guard<std::mutex> lock(folderLock_);
  return folder_;
}

void DlcRegistry::SetFolderPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(folderLock_);
  folder_ = path;
}

int32_t DlcRegistry::FaceEntry(int32_t index) const {
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kFaceCount)) return -1;
  return faces_[index].load();
}

void DlcRegistry::SetFaceEntry(int32_t index, int32_t value) {
  if (static_cast<uint32_t>(index) < static_cast<uint32_t>(kFaceCount)) faces_[index].store(value);
}

void DlcRegistry::WaitForScan() { scan_.WaitIdle(); }

void DlcCheckThread() {
  DlcRegistry* registry = GetDlcRegistry();
  if (registry == nullptr) return;
  std::string folder;
  GetModuleDirectory(folder);
  AddTrailingSlash(folder);
  folder += "DLC";
  ToForwardSlashes(folder);
  registry->SetFolderPath(folder);
  WriteLog(nullptr, "DLC Path: %s\n", folder.c_str());
  if (registry->StopRequested()) return;
  for (int32_t i = 0; i < DlcRegistry::kFaceCount && !registry->StopRequested(); ++i) {
    DataFilePath path;
    if (BuildDataFilePath(path, 4, i)) CheckDlcFaceHeader(i, path.path.c_str(), &path.key);
  }
}

int32_t GetDlcFaceNumber(int32_t faceId) {
  const DlcRegistry* registry = GetDlcRegistry();
  if (registry == nullptr) return -1;
  return registry->FaceEntry(faceId - DlcRegistry::kFirstFaceId);
}

int32_t CheckDlcFaceHeader(int32_t index, const char* path, const int32_t* key) {
  int32_t result = -1;
  if (FileExistsUtf8(path)) {
    DataFileStream stream;
    if (stream.OpenWithKey(path, key, 0, 0)) {
      uint8_t header[16] = {};
      const bool whole = stream.Read(header, sizeof header) == sizeof header;
      stream.Close();
      const uint16_t number = static_cast<uint16_t>(header[4] | header[5] << 8);
      const uint16_t id = static_cast<uint16_t>(header[6] | header[7] << 8);
      if (whole && std::memcmp(header, "STIL", 4) == 0 && id == DlcRegistry::kFirstFaceId + index) result = number;
    }
  }
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(DlcRegistry::kFaceCount)) return 0;
  if (DlcRegistry* registry = GetDlcRegistry()) registry->SetFaceEntry(index, result);
  return 1;
}

int32_t OfficerHasDlcContent(const bushou* officer) {
  if (!IsValidPtr(officer)) return 1;
  for (const tokusei* trait : officer->traits) {
    if (trait == nullptr) continue;
    const int32_t id = trait->id;
    if (id >= 180 && id <= 254 && !Available(14, id - 180)) return 0;
  }
  if (officer->tactic != nullptr) {
    const int32_t id = officer->tactic->id;
    if (id >= 190 && id <= 239) return Available(16, id - 190) ? 1 : 0;
  }
  return 1;
}

int32_t IsTacticUsable(const senpou* tactic) {
  if (!IsValidPtr(tactic)) return 0;
  if (tactic->id < 190 || tactic->id > 239) return 1;
  return Available(16, tactic->id - 190) ? 1 : 0;
}

int32_t CheckLoadedDlcContent() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 1;
  constexpr uint32_t kLastOfficer = 6132;
  for (int32_t i = 2350; i < 2400; ++i) {
    bushou* officer = world->GetBushou(i);
    if (!IsValidPtr(officer)) continue;
    const int16_t face = officer->face_a;
    if (static_cast<uint32_t>(GetDlcFaceNumber(face)) <= kLastOfficer) continue;
    const int16_t base = officer->face_base;
    if (base == face || static_cast<uint32_t>(GetDlcFaceNumber(base)) > kLastOfficer) return 0;
    officer->DeriveFaces();
  }
  for (int32_t i = 0; i < 6133; ++i) {
    if (i == 2400) i = 5133;
    const bushou* officer = world->GetBushou(i);
    if (IsValidPtr(officer) && OfficerHasDlcContent(officer) == 0) return 0;
  }
  for (int32_t i = 180; i < 200; ++i) {
    if (IsValidPtr(world->GetKind10(i)) && !Available(18, i - 180)) return 0;
  }
  return 1;
}

// Start-up's steps: make the registry, start the scan, ask it to stop.
int32_t DlcScanPrepare() { return DlcRegistry::Create(); }
void DlcScanStart(int32_t) { DlcRegistry::StartScan(); }
void DlcScanStop() { DlcRegistry::RequestStop(); }
void DlcScanShutdown() {
  std::lock_guard<std::mutex> lock(g_createLock);
  if (g_registry == nullptr) return;
  DlcRegistry::RequestStop();
  g_registry->StopScan();
}

namespace testing_dlc {
void Destroy() {
  std::lock_guard<std::mutex> lock(g_createLock);
  if (g_registry == nullptr) return;
  g_registry->StopScan();
  g_reader.store(nullptr);
  delete g_registry;
  g_registry = nullptr;
}
}  // namespace testing_dlc
