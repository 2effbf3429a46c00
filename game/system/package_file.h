#pragma once
// PackageFile presents one entry of the resource packages as a file,
// addressed by its resource id (0..1555) instead of a path; reads stop at
// the end of the entry. Open, TouchAt and Write of File do nothing for it.
//
//   PackageFile entry;
//   if (entry.OpenResource(id)) {
//     std::vector<uint8_t> data(entry.GetSize());
//     entry.Read(data.data(), static_cast<uint32_t>(data.size()));
//   }

#include <cstdint>

#include "game/base/file.h"

class PackageFile : public File {
 public:
  // The resource id of no entry.
  static constexpr uint32_t kNoResource = 1556;

  PackageFile() = default;
  ~PackageFile() override = default;

  bool Open(const char* path, uint32_t flags) override;
  // Moves the position in the entry: origin 0 to offset, 1 by offset, 2 to
  // the entry's last byte (offset ignored). Returns the offset argument; 0
  // without packages, -1 without an entry.
  int32_t Seek(int32_t offset, int32_t origin) override;
  bool TouchAt(uint32_t position) override;
  // The entry's size (0 without an entry).
  uint32_t GetSize() override;
  uint32_t Read(void* buffer, uint32_t count) override;
  uint32_t Write(const void* buffer, uint32_t count) override;
  void Close() override;

  // Up to count bytes of the entry from the position; the bytes delivered.
  virtual uint32_t Read(void* buffer, uint32_t count, int32_t unused);
  // False without packages, for an id of no entry or when the entry's
  // package has no entry table for it.
  virtual bool OpenResource(uint32_t id);

  uint32_t ResourceId() const { return resource_; }
  uint32_t Position() const { return position_; }

 private:
  // The entry's start in blocks, its size and its package's block size;
  // false without packages or an entry.
  bool Entry(uint32_t* startBlocks, uint32_t* size, uint32_t* blockSize, int32_t* package) const;

  uint32_t resource_ = kNoResource;
  uint32_t position_ = 0;
};
