#include "game/data/data_files.h"

#include "platform/core/not_built_yet.h"

bool BuildDataFilePath(std::string*, int32_t, int32_t, int32_t) {
  NOT_BUILT_YET("BuildDataFilePath");
  return false;
}

bool DataFileStream::Open(const char*, int32_t, int32_t) {
  NOT_BUILT_YET("DataFileStream::Open");
  return false;
}

uint32_t DataFileStream::GetSize() {
  NOT_BUILT_YET("DataFileStream::GetSize");
  return 0;
}

uint32_t DataFileStream::Read(void*, uint32_t) {
  NOT_BUILT_YET("DataFileStream::Read");
  return 0;
}
