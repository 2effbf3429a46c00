#pragma once
// The engine's read-only input streams and the codec of length-prefixed
// zlib chunks.
//
// MemoryStream reads a block the caller owns (the parsers of every data
// format use it, reading fixed records in place through GetPointer);
// FileInputStream reads a handle of the asynchronous file system. No stream
// throws: failures show in the results (false, 0 or null).
//
// A chunk is a 32-bit little-endian length L followed by L bytes of a zlib
// stream; L = 0 is an empty chunk. ZlibChunkCodec::Decode takes the chunk
// and all of zlib's working memory from a scratch region the caller sizes
// with WorkAreaSize, so decoding allocates nothing from any heap.

#include <cstdint>

#include "engine/system/qvgl_file_system.h"

namespace engine {

class InputStream {
 public:
  virtual ~InputStream() = default;
  virtual void Close() {}
  // ReadByte until count bytes are skipped or a read fails; the bytes
  // actually skipped.
  virtual uint64_t Skip(uint64_t count);
  virtual bool ReadByte(uint8_t* out) = 0;
  // ReadByte into destination + offset for each byte, stopping at the first
  // failure; the bytes stored.
  virtual uint64_t Read(void* destination, uint64_t offset, uint64_t count);
  // The address of the next count bytes when they can be read in place.
  virtual const void* GetPointer(uint64_t count);
};

// Reads a block it does not own.
class MemoryStream : public InputStream {
 public:
  // False for null data; else the stream covers [data + offset, + size).
  bool Open(const void* data, uint64_t offset, uint64_t size);
  void Close() override;
  uint64_t Skip(uint64_t count) override;
  bool ReadByte(uint8_t* out) override;
  uint64_t Read(void* destination, uint64_t offset, uint64_t count) override;
  // Null when fewer than count bytes remain; the position does not move.
  const void* GetPointer(uint64_t count) override;
  // Moves to min(position, size) and returns it.
  uint64_t Seek(uint64_t position);

  uint64_t Position() const { return position_; }
  uint64_t Size() const { return size_; }

 private:
  const uint8_t* data_ = nullptr;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
};

// Reads a file of the engine system's asynchronous file system; every call
// waits for its request on the calling thread.
class FileInputStream : public InputStream {
 public:
  ~FileInputStream() override;
  // Closes first, then opens the path for reading (read access is always
  // added to mode). True on success.
  bool Open(const char* path, uint32_t mode, int32_t priority, QvglFsInfo* info);
  void Close() override;
  uint64_t GetSize();
  uint64_t Skip(uint64_t count) override;
  bool ReadByte(uint8_t* out) override;
  uint64_t Read(void* destination, uint64_t offset, uint64_t count) override;

 protected:
  QvglFsHandle handle_ = 0;  // 0 when closed
};

class ChunkCodec {
 public:
  virtual ~ChunkCodec() = default;
  virtual uint32_t GetParam() = 0;
  // Scratch bytes that Decode needs for a chunk of this many bytes.
  virtual uint64_t WorkAreaSize(uint64_t compressedBytes) = 0;
  // Reads one chunk from the stream and expands it into destination.
  // *size: the destination's capacity in, the bytes produced out (left
  // unchanged for an empty chunk). *consumed: the stream bytes read.
  virtual bool Decode(void* destination, uint64_t* size, InputStream* stream, uint64_t* consumed, void* scratch,
                      uint64_t scratchCapacity) = 0;
  // Skips count chunks: count, or -i when chunk i is cut short.
  virtual int64_t SkipChunks(int64_t count, InputStream* stream, uint64_t* consumed) = 0;
};

class ZlibChunkCodec : public ChunkCodec {
 public:
  // param: the owner's word, handed back by GetParam.
  explicit ZlibChunkCodec(uint32_t param = 0) : param_(param) {}
  uint32_t GetParam() override { return param_; }
  // compressedBytes x 1.2 in single precision, + 10,240.
  uint64_t WorkAreaSize(uint64_t compressedBytes) override;
  bool Decode(void* destination, uint64_t* size, InputStream* stream, uint64_t* consumed, void* scratch,
              uint64_t scratchCapacity) override;
  int64_t SkipChunks(int64_t count, InputStream* stream, uint64_t* consumed) override;

 private:
  uint32_t param_;
};

}  // namespace engine
