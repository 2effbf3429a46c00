#pragma once
// Writers of the resource package file ("LINK") and of the three compression
// envelopes its entries may carry. The game's readers live in
// game/system/resource_packages.h; these writers make the files that the
// tests and the sample world read.

#include <cstdint>
#include <string>
#include <vector>

namespace linkpack {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kPackageHeaderBytes = 16;
constexpr uint32_t kLz4EnvelopeHeaderBytes = 24;
constexpr uint32_t kInflateEnvelopeHeaderBytes = 8;
constexpr uint32_t kDefaultChunkBytes = 0x10000;

// A package: "LINK", entry count, block size, an unused word, then one
// {offset in blocks, size in bytes} pair per entry; every entry starts on a
// block boundary. An empty entry has size 0 and offset 0. False (with a
// reason) when the block size is 0 or the file would not fit the 32-bit
// fields.
bool BuildPackage(const std::vector<Bytes>& entries, uint32_t blockSize, Bytes* out, std::string* error);

// The LZ4 envelope: a 24-byte header whose first byte has bit 0 set when the
// payload is one LZ4 block; bytes 4-7 hold the expanded size and bytes 8-11
// the payload size (for tools; the game reads only bit 0). With compress
// false, or when LZ4 would not shrink the data, the payload is the data.
Bytes MakeLz4Envelope(const uint8_t* data, size_t size, bool compress);

// The buffer-compressor envelope: the compressor's block when it is smaller
// than the data, else the data themselves.
bool MakePackedEnvelope(const uint8_t* data, size_t size, Bytes* out, std::string* error);

// The chunked-inflate envelope: u32 expanded size, i32 -1 and the chunked
// zlib stream (u32 expanded size, u32 chunk size, one zlib stream per chunk)
// when compress is set; else u32 size, i32 0 and the data.
bool MakeInflateEnvelope(const uint8_t* data, size_t size, bool compress, uint32_t chunkBytes, Bytes* out,
                         std::string* error);

// A package from its readable source: {"block_size": 2048, "entries":
// [ENTRY, ...]} where each ENTRY is null (an empty entry) or {"file":
// "name", "envelope": "none" | "lz4" | "lz4-stored" | "packed" | "inflate" |
// "inflate-stored"}; file names are relative to folder.
bool BuildPackageFromJson(const std::string& json, const std::string& folder, Bytes* out, std::string* error);

// Writes bytes to a file (replaced). False with a reason on failure.
bool WriteFileBytes(const std::string& path, const Bytes& bytes, std::string* error);
bool ReadFileBytes(const std::string& path, Bytes* out, std::string* error);

}  // namespace linkpack
