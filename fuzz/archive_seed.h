#pragma once
// Seed files for the fuzz targets that read a save archive stream behind a
// few header bytes of their own (a kind byte, the version word).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/base/save_archive.h"

namespace fuzz {

// Writes <folder>/<name>-<version>: the header bytes, then what write puts
// into a save archive of that version (at most capacity bytes in all).
template <class Write>
void WriteArchiveSeed(const std::filesystem::path& folder, const char* name, int32_t version,
                      std::initializer_list<uint8_t> header, size_t capacity, Write write) {
  std::vector<uint8_t> buffer(capacity);
  std::copy(header.begin(), header.end(), buffer.begin());
  SaveArchive out(version);
  out.OpenMemory(buffer.data() + header.size(), static_cast<uint32_t>(buffer.size() - header.size()),
                 kSaveArchiveWrite, false);
  write(out);
  buffer.resize(header.size() + out.GetSize());
  const std::filesystem::path file = folder / (std::string(name) + "-" + std::to_string(version));
  if (FILE* f = std::fopen(file.string().c_str(), "wb")) {
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
  }
}

// The low and high byte of a version word, as the targets read it.
inline uint8_t VersionLow(int32_t version) { return static_cast<uint8_t>(version); }
inline uint8_t VersionHigh(int32_t version) { return static_cast<uint8_t>(version >> 8); }

}  // namespace fuzz
