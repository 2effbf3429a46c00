#pragma once
// The downloadable data files: their paths and their (scrambled) reading.

#include <cstdint>
#include <string>

// The path of data file `number` of a kind under the downloadable-content
// folder; false for a negative number or one at or above the kind's limit.
bool BuildDataFilePath(std::string* path, int32_t kind, int32_t number, int32_t flags);

// Reads a data file, undoing its scrambling.
class DataFileStream {
 public:
  DataFileStream() = default;
  ~DataFileStream() = default;
  DataFileStream(const DataFileStream&) = delete;
  DataFileStream& operator=(const DataFileStream&) = delete;

  bool Open(const char* path, int32_t mode, int32_t flags);
  uint32_t GetSize();
  // The bytes read.
  uint32_t Read(void* buffer, uint32_t size);
};
