#include "tools/linkpack/package_writer.h"

#include <lz4.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/system/engine_heap.h"
#include "game/base/buffer_compressor.h"

namespace linkpack {
namespace {

void PutU32(Bytes& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void AppendU32(Bytes& out, uint32_t value) {
  out.resize(out.size() + 4);
  PutU32(out, out.size() - 4, value);
}

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

// True when inflating these bytes as a zlib stream yields at least one byte;
// a raw chunk must not, or the reader would take it for a compressed one.
bool InflatesToSomething(const uint8_t* data, size_t size) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return true;
  uint8_t probe[64];
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = probe;
  z.avail_out = sizeof probe;
  const int rc = inflate(&z, Z_SYNC_FLUSH);
  const bool produced = (rc == Z_OK || rc == Z_STREAM_END || rc == Z_BUF_ERROR) && z.total_out > 0;
  inflateEnd(&z);
  return produced;
}

}  // namespace

bool BuildPackage(const std::vector<Bytes>& entries, uint32_t blockSize, Bytes* out, std::string* error) {
  if (blockSize == 0) return Fail(error, "block size 0");
  if (entries.size() > (UINT32_MAX - kPackageHeaderBytes) / 8) return Fail(error, "too many entries");
  const uint64_t tableEnd = kPackageHeaderBytes + 8ull * entries.size();
  uint64_t position = (tableEnd + blockSize - 1) / blockSize * blockSize;
  Bytes file(tableEnd, 0);
  std::memcpy(file.data(), "LINK", 4);
  PutU32(file, 4, static_cast<uint32_t>(entries.size()));
  PutU32(file, 8, blockSize);
  for (size_t i = 0; i < entries.size(); ++i) {
    const Bytes& e = entries[i];
    if (e.empty()) continue;  // offset 0, size 0
    if (e.size() > UINT32_MAX) return Fail(error, "entry too large");
    const uint64_t blocks = position / blockSize;
    if (blocks > UINT32_MAX) return Fail(error, "package too large for its block size");
    PutU32(file, kPackageHeaderBytes + 8 * i, static_cast<uint32_t>(blocks));
    PutU32(file, kPackageHeaderBytes + 8 * i + 4, static_cast<uint32_t>(e.size()));
    file.resize(position, 0);
    file.insert(file.end(), e.begin(), e.end());
    position = (file.size() + blockSize - 1) / blockSize * blockSize;
  }
  *out = std::move(file);
  return true;
}

Bytes MakeLz4Envelope(const uint8_t* data, size_t size, bool compress) {
  Bytes out(kLz4EnvelopeHeaderBytes, 0);
  if (compress && size > 0 && size <= static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) {
    const int bound = LZ4_compressBound(static_cast<int>(size));
    Bytes packed(static_cast<size_t>(bound));
    const int n = LZ4_compress_default(reinterpret_cast<const char*>(data), reinterpret_cast<char*>(packed.data()),
                                       static_cast<int>(size), bound);
    if (n > 0 && static_cast<size_t>(n) < size) {
      out[0] = 1;
      PutU32(out, 4, static_cast<uint32_t>(size));
      PutU32(out, 8, static_cast<uint32_t>(n));
      out.insert(out.end(), packed.begin(), packed.begin() + n);
      return out;
    }
  }
  PutU32(out, 4, static_cast<uint32_t>(size));
  PutU32(out, 8, static_cast<uint32_t>(size));
  out.insert(out.end(), data, data + size);
  return out;
}

bool MakePackedEnvelope(const uint8_t* data, size_t size, Bytes* out, std::string* error) {
  if (size == 0) return Fail(error, "nothing to compress");
  if (size > UINT32_MAX / 2) return Fail(error, "data too large");
  // The compressor works from an engine pool: its tables (about 0.5 MB) and
  // the block it returns.
  const uint64_t bytes = (1u << 21) + 2ull * size;
  std::unique_ptr<char, decltype(&std::free)> memory(static_cast<char*>(std::malloc(bytes)), &std::free);
  if (!memory) return Fail(error, "out of memory");
  engine::EngineHeapPool pool;
  pool.Init(memory.get(), bytes, 4, 4, 16);
  void* block = nullptr;
  uint32_t blockSize = 0;
  const int32_t rc = CompressBuffer(data, static_cast<uint32_t>(size), &block, &blockSize, nullptr, 0, &pool);
  if (rc == kCompressDone) {
    out->assign(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + blockSize);
    pool.Free(block);
  } else if (rc == kCompressNotSmaller) {
    out->assign(data, data + size);
  } else {
    pool.Detach();
    return Fail(error, "buffer compressor failed with " + std::to_string(rc));
  }
  pool.Detach();
  return true;
}

bool MakeInflateEnvelope(const uint8_t* data, size_t size, bool compress, uint32_t chunkBytes, Bytes* out,
                         std::string* error) {
  if (size > INT32_MAX) return Fail(error, "data too large");
  Bytes file;
  AppendU32(file, static_cast<uint32_t>(size));
  if (!compress) {
    AppendU32(file, 0);
    file.insert(file.end(), data, data + size);
    *out = std::move(file);
    return true;
  }
  if (chunkBytes == 0) return Fail(error, "chunk size 0");
  AppendU32(file, 0xFFFFFFFFu);
  AppendU32(file, static_cast<uint32_t>(size));
  AppendU32(file, chunkBytes);
  for (size_t at = 0; at < size; at += chunkBytes) {
    const size_t n = std::min<size_t>(chunkBytes, size - at);
    uLongf packedSize = compressBound(static_cast<uLong>(n));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, data + at, static_cast<uLong>(n), Z_BEST_COMPRESSION) != Z_OK) {
      return Fail(error, "zlib failed");
    }
    // A chunk that does not shrink is stored raw when the reader cannot
    // mistake it for a stream.
    const bool raw = packedSize >= n && !InflatesToSomething(data + at, n);
    if (raw) {
      file.insert(file.end(), data + at, data + at + n);
    } else {
      file.insert(file.end(), packed.begin(), packed.begin() + packedSize);
    }
  }
  *out = std::move(file);
  return true;
}

namespace {

bool Wrap(const std::string& envelope, const Bytes& data, Bytes* out, std::string* error) {
  if (envelope == "none") {
    *out = data;
    return true;
  }
  if (envelope == "lz4" || envelope == "lz4-stored") {
    *out = MakeLz4Envelope(data.data(), data.size(), envelope == "lz4");
    return true;
  }
  if (envelope == "packed") return MakePackedEnvelope(data.data(), data.size(), out, error);
  if (envelope == "inflate" || envelope == "inflate-stored") {
    return MakeInflateEnvelope(data.data(), data.size(), envelope == "inflate", kDefaultChunkBytes, out, error);
  }
  return Fail(error, "unknown envelope " + envelope);
}

}  // namespace

bool BuildPackageFromJson(const std::string& json, const std::string& folder, Bytes* out, std::string* error) {
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
    return Fail(error, "expected {\"block_size\": n, \"entries\": [...]}");
  }
  const auto blockSize = doc.value("block_size", 2048u);
  std::vector<Bytes> entries;
  for (const auto& e : doc["entries"]) {
    entries.emplace_back();
    const std::string where = "entry " + std::to_string(entries.size() - 1) + ": ";
    if (e.is_null()) continue;
    if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) {
      return Fail(error, where + "expected null or {\"file\": ...}");
    }
    const auto envelope = e.value("envelope", std::string("none"));
    Bytes data;
    const std::string path = (std::filesystem::path(folder) / e["file"].get<std::string>()).string();
    if (!ReadFileBytes(path, &data, error) || !Wrap(envelope, data, &entries.back(), error)) {
      if (error != nullptr) *error = where + *error;
      return false;
    }
  }
  return BuildPackage(entries, blockSize, out, error);
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return Fail(error, "cannot create " + path);
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !ok) return Fail(error, "cannot write " + path);
  return true;
}

bool ReadFileBytes(const std::string& path, Bytes* out, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return Fail(error, "cannot open " + path);
  Bytes bytes;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return Fail(error, "cannot read " + path);
  *out = std::move(bytes);
  return true;
}

}  // namespace linkpack
