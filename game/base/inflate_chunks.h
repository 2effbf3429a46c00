#pragma once
// The chunked zlib streams of the map data: an 8-byte header (u32 expanded
// size, u32 chunk size), then one zlib stream per chunk of the expanded
// data; a chunk whose stream produces nothing is stored raw (chunk size
// bytes, or what remains of the expanded size).

#include <cstdint>

// Expands src into work: the output at the start of work, zlib's working
// memory behind it, nothing taken from any heap. Nonzero on success with the
// output and its size; 0 when the stream is damaged, does not give the
// stated size or does not fit workSize.
int32_t InflateChunks(const void* src, uint32_t srcSize, void** outData, uint32_t* outSize, void* work,
                      uint32_t workSize);
