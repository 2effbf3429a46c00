#include "game/base/read_only_files.h"

#include "engine/system/qvgl_file_system.h"

// ---- EngineReadFile ----

bool EngineReadFile::Open(const char*, uint32_t) { return false; }

uint32_t EngineReadFile::Write(const void*, uint32_t) { return 0; }

bool EngineReadFile::OpenForRead(const char* path, bool atOnce) {
  engine::QvglFsHandle h = engine::kNoFsHandle;
  if (engine::QvglFileSystem::Open(FileSystem(), path, engine::kFsModeRead, 2, &h, nullptr, atOnce) != 0 ||
      h == engine::kNoFsHandle) {
    return false;
  }
  handle_ = static_cast<int64_t>(h);
  // Open, so that Close and destruction give the handle back.
  open_ = 1;
  return true;
}

uint32_t EngineReadFile::ReadAsync(void* buffer, uint32_t count, bool atOnce) {
  if (handle_ == -1) return 0;
  uint64_t got = 0;
  if (engine::QvglFileSystem::Read(FileSystem(), static_cast<engine::QvglFsHandle>(handle_), buffer, count, &got,
                                   atOnce) != 0) {
    return 0;
  }
  return static_cast<uint32_t>(got);
}
