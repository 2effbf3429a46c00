#pragma once
// A File that only reads: EngineReadFile reads a named file through the
// engine's file system and can issue its open and its reads without
// waiting (the caller then polls IsIdle). Open and Write of File do
// nothing for it (false, 0). (The File over an entry of the resource
// packages: game/system/package_file.h.)

#include <cstdint>

#include "game/base/file.h"

class EngineReadFile : public File {
 public:
  EngineReadFile() = default;
  ~EngineReadFile() override = default;

  bool Open(const char* path, uint32_t flags) override;
  uint32_t Write(const void* buffer, uint32_t count) override;

  // Opens the path for reading; with atOnce the open is only queued. True
  // when the engine took the request.
  virtual bool OpenForRead(const char* path, bool atOnce);
  // Reads count bytes; with atOnce the request is only queued and the
  // result is the count the read will deliver. 0 without a handle or when
  // the engine refuses.
  virtual uint32_t ReadAsync(void* buffer, uint32_t count, bool atOnce);
};
