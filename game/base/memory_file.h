#pragma once
// A read-only File over bytes held in memory, open from its construction:
// a reader that takes a File reads them as it reads a file of that
// content. Seeks follow File's (a position past the end is kept; a read
// there gives nothing); writes are refused. The bytes stay the caller's
// and must outlive the file.

#include <cstdint>

#include "game/base/file.h"

class MemoryFile : public File {
 public:
  MemoryFile(const void* data, uint32_t size);
  ~MemoryFile() override;

  uint32_t Tell() override { return position_; }
  std::string GetName() override { return std::string(); }
  std::string GetPath() override { return std::string(); }
  bool OpenString(const std::string&, uint32_t) override { return false; }
  bool Open(const char*, uint32_t) override { return false; }
  int32_t Seek(int32_t offset, int32_t origin) override;
  bool TouchAt(uint32_t) override { return false; }
  uint32_t GetSize() override { return size_; }
  uint32_t Read(void* buffer, uint32_t count) override;
  uint32_t Write(const void*, uint32_t) override { return 0; }
  File* Release() override { return nullptr; }
  bool IsIdle() override { return IsOpen(); }
  void Close() override { open_ = 0; }

 private:
  const uint8_t* data_;
  uint32_t size_;
  uint32_t position_ = 0;
};
