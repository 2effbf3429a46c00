#pragma once
// The downloadable-content registry: the folder every data-file path starts
// with, the table of downloadable faces, and the scan thread
// "dlc_check_thread" that fills both once at start-up. Also the checks of
// a loaded world, an officer and a tactic against the content present.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "game/base/task_thread.h"

class bushou;
class senpou;

class DlcRegistry {
 public:
  static constexpr int32_t kFaceCount = 1000;  // face ids 4000-4999
  static constexpr int32_t kFirstFaceId = 4000;

  // Makes the one registry (every face -1, no folder); 1 when it was made,
  // 0 when it exists already.
  static int32_t Create();
  // Starts the scan once; 0 without a registry, else 1.
  static int32_t StartScan();
  // Asks a running scan to end after the current file; 0 without a
  // registry, else 1.
  static int32_t RequestStop();

  // The folder path without a trailing slash; "" until the scan set it.
  std::string FolderPath() const;
  void SetFolderPath(const std::string& path);
  // The face-table entry of index 0-999 (-1 outside).
  int32_t FaceEntry(int32_t index) const;
  void SetFaceEntry(int32_t index, int32_t value);
  bool StopRequested() const { return stop_.load() != 0; }
  // Waits until the scan task is idle.
  void WaitForScan();
  // Ends the scan thread (after its current run).
  void StopScan() { scan_.Stop(); }

 private:
  TaskThread scan_;
  std::atomic<int32_t> stop_{0};
  // Written by the scan thread, read by loaders on other threads.
  mutable std::mutex folderLock_;
  std::string folder_;
  std::atomic<int32_t> faces_[kFaceCount];
};

// The registry; null before DlcRegistry::Create.
DlcRegistry* GetDlcRegistry();
// The body of the scan thread: sets the folder path, then checks every face
// file that a path can be built for, until a stop is asked.
void DlcCheckThread();

// The face number of a downloadable face id 4000-4999; -1 for other ids
// and for faces without a usable file.
int32_t GetDlcFaceNumber(int32_t faceId);
// Checks one face file ("STIL" and the face id 4000 + index in its 16-byte
// header) and stores its face number, or -1, in entry index. 1 for an index
// 0-999, else 0 with nothing stored.
int32_t CheckDlcFaceHeader(int32_t index, const char* path, const int32_t* key);
// 1 when the loaded world uses only downloadable content that is present.
// May reset the face of a downloadable officer to his base face on the way.
int32_t CheckLoadedDlcContent();
// 1 when the officer is not valid or every downloadable trait and tactic he
// holds is present.
int32_t OfficerHasDlcContent(const bushou* officer);
// 0 for an invalid tactic, 1 for a built-in one, and for ids 190-239
// whether its data file's path can be built.
int32_t IsTacticUsable(const senpou* tactic);

namespace testing_dlc {
// Forgets the registry (after waiting for its scan).
void Destroy();
}  // namespace testing_dlc
