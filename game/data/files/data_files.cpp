#include "game/data/files/data_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/files/dlc_scan.h"
#include "lib/qwinsys/qd3dapp.h"

namespace {

struct KindRow {
  const char* prefix;  // null: the kind has no files
  const char* numberForm;
  int32_t count;
  int32_t first;
  bool language;  // message kinds lie in the language's folder
};

// Kind 3 prints four digits and kind 6 as many as the number needs.
constexpr KindRow kKinds[kDataFileKinds] = {
    {"sceda", "%02d", 60, 40, false},  {"scem_", "%03d", 60, 40, true},   {"gd_", "%04d", 50, 2350, false},
    {"gm_", "%04d", 50, 2350, true},   {"gf_", "%05d", 1000, 4000, false}, {nullptr, nullptr, 0, 0, false},
    {"bmt_", "%02d", 600, 44, true},   {"bms_", "%02d", 10, 0, false},    {"bma_", "%02d", 10, 0, false},
    {"sf_", "%02d", 9, 0, false},      {"ev_", "%03d", 101, 0, false},    {"evm_", "%03d", 101, 0, true},
    {nullptr, nullptr, 0, 0, false},   {"abst", nullptr, 1, 0, false},    {"tod_", "%04d", 75, 180, false},
    {"tom_", "%04d", 75, 180, true},   {"tcd_", "%04d", 50, 190, false},  {"tcm_", "%04d", 50, 190, true},
    {"id_", "%04d", 20, 180, false},   {"im_", "%04d", 20, 180, true},    {nullptr, nullptr, 0, 0, false},
};

const KindRow* RowOf(int32_t kind, int32_t index) {
  if (static_cast<uint32_t>(kind) >= static_cast<uint32_t>(kDataFileKinds)) return nullptr;
  const KindRow& row = kKinds[kind];
  if (row.prefix == nullptr || index < 0 || index >= row.count) return nullptr;
  return &row;
}

const char* LanguageFolder() {
  switch (qd3dapp::GetLanguage()) {
    case 1: return "TC";
    case 2: return "SC";
    case 3: return "EN";
    default: return "JP";
  }
}

}  // namespace

uint32_t ScrambleMix(uint32_t value) {
  value ^= value >> 16;
  value *= 0x7FEB352Du;
  value ^= value >> 15;
  value *= 0x846CA68Bu;
  value ^= value >> 16;
  return value;
}

void ScrambleState::Apply(void* buffer, uint32_t n) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  for (uint32_t i = 0; i < n; ++i) {
    bytes[i] ^= ScrambleByte(current);
    current += kScrambleStep;
  }
}

void ScrambleBuffer(uint32_t seed, void* data, uint32_t length) {
  ScrambleState state;
  state.Set(seed);
  state.Apply(data, length);
}

void InstallSaveScrambling() { SetSaveArchiveTransform(&ScrambleBuffer); }

int32_t DataFileKey(int32_t kind, int32_t index) {
  const uint32_t mixed = kDataFileKeyMaterial ^ static_cast<uint32_t>(kind) * 0x01000193u ^
                         (static_cast<uint32_t>(index) + 1u) * 0x9E3779B1u;
  return static_cast<int32_t>(ScrambleMix(mixed));
}

std::string DataFileName(int32_t kind, int32_t index) {
  const KindRow* row = RowOf(kind, index);
  if (row == nullptr) return std::string();
  std::string name = row->prefix;
  if (row->numberForm != nullptr) {
    char number[16];
    std::snprintf(number, sizeof number, row->numberForm, index + row->first);
    name += number;
  }
  return name + ".z26";
}

bool BuildDataFilePath(DataFilePath& out, int32_t kind, int32_t index) {
  const KindRow* row = RowOf(kind, index);
  if (row == nullptr) return false;
  const DlcRegistry* registry = GetDlcRegistry();
  if (registry == nullptr) return false;
  std::string path = registry->FolderPath();
  if (path.empty()) return false;
  path += '/';
  path += row->language ? LanguageFolder() : "Common";
  path += '/';
  path += DataFileName(kind, index);
  out.path = std::move(path);
  out.key = DataFileKey(kind, index);
  return true;
}

bool GetScenarioDataFilePath(DataFilePath& out, int32_t scenario) { return BuildDataFilePath(out, 0, scenario - 40); }
bool GetScenarioMessageFilePath(DataFilePath& out, int32_t scenario) {
  return BuildDataFilePath(out, 1, scenario - 40);
}
bool GetDlcFaceFilePath(DataFilePath& out, int32_t faceId) { return BuildDataFilePath(out, 4, faceId - 4000); }
bool GetFlowScriptFilePath(DataFilePath& out, int32_t script) { return BuildDataFilePath(out, 9, script - 18); }
bool GetStillPackFilePath(DataFilePath& out) { return BuildDataFilePath(out, 13, 0); }
bool GetTokuseiDataFilePath(DataFilePath& out, int32_t trait) { return BuildDataFilePath(out, 14, trait - 180); }
bool GetSenpouDataFilePath(DataFilePath& out, int32_t tactic) { return BuildDataFilePath(out, 16, tactic - 190); }

bool FileExistsUtf8(const char* path) {
  if (path == nullptr || path[0] == 0 || std::strlen(path) > 260) return false;
  struct stat info {};
  return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// ---- the stream ----

DataFileStream::DataFileStream(const int32_t* key) { SetKey(key); }

DataFileStream::~DataFileStream() { File::Close(); }

void DataFileStream::SetKey(const int32_t* key) {
  if (key != nullptr) key_ = *key;
}

bool DataFileStream::OpenPlain(const char* path, uint32_t flags) {
  if (IsOpen() || path == nullptr) return false;
  if (!File::Open(path, flags)) return false;
  scramble_.Set(static_cast<uint32_t>(key_));
  position_ = 0;
  return true;
}

bool DataFileStream::Open(const char* path, uint32_t flags) {
  if ((flags & 2u) == 0 && !FileExistsUtf8(path)) return false;
  return OpenPlain(path, flags);
}

bool DataFileStream::OpenWithKey(const char* path, const int32_t* key, int32_t returnAtOnce, int32_t testExists) {
  if (testExists != 0 && !FileExistsUtf8(path)) return false;
  if (IsOpen()) return false;
  SetKey(key);
  if (!OpenPlain(path, 1)) return false;
  returnAtOnce_ = returnAtOnce;
  return true;
}

int32_t DataFileStream::Seek(int32_t offset, int32_t origin) {
  const int32_t position = File::Seek(offset, origin);
  if (position < 0) {
    scramble_.SeekTo(0);
    File::Seek(0, 0);
    position_ = 0;
    return -1;
  }
  position_ = static_cast<uint32_t>(position);
  scramble_.SeekTo(position_);
  return position;
}

uint32_t DataFileStream::GetSize() {
  if (!IsOpen()) return 0;
  // Measured by the base's seeks to the end and back to the keystream's
  // position, which is the file position.
  const int32_t size = File::Seek(0, 2);
  File::Seek(static_cast<int32_t>(position_), 0);
  return size < 0 ? 0 : static_cast<uint32_t>(size);
}

uint32_t DataFileStream::Read(void* buffer, uint32_t count) {
  if (!IsOpen() || buffer == nullptr) return 0;
  const uint32_t got = File::Read(buffer, count);
  bytesMoved_ = got;
  lastBuffer_ = buffer;
  scramble_.Apply(buffer, got);
  position_ += got;
  return got;
}

uint32_t DataFileStream::Write(const void* buffer, uint32_t count) {
  if (!IsOpen() || buffer == nullptr || count == 0) return 0;
  // The caller's bytes stay as they were: a copy is scrambled.
  std::vector<uint8_t> copy(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + count);
  ScrambleState state = scramble_;
  state.Apply(copy.data(), count);
  const uint32_t put = File::Write(copy.data(), count);
  position_ += put;
  scramble_.SeekTo(position_);
  bytesMoved_ = put;
  return put;
}
