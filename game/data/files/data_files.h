#pragma once
// The downloadable data files: their paths and keys, and the scrambled
// stream that reads them.
//
// Data files lie below the downloadable-content folder (see dlc_scan.h) in
// "Common" or in the language's folder ("JP", "TC", "SC", "EN"). Their
// bytes are combined with a keyed byte keystream. This is an obfuscation of
// our own, documented here, and no secret: it keeps the files from being
// edited by accident, nothing more. Every reader validates what it reads
// after unscrambling exactly as it would validate a plain file.
//
// Keystream: a 32-bit state starts at the file's key and advances by the
// constant kScrambleStep for every byte; the keystream byte of a state is
// the low byte of the state passed through a 32-bit integer mixer
// (ScrambleByte). Byte n of a file is XORed with the keystream byte of
// key + n * kScrambleStep, so any position can be reached at once.
//
// Key of a data file: ScrambleMix(kDataFileKeyMaterial ^ kind * 0x01000193
// ^ (index + 1) * 0x9E3779B1), taken as a signed 32-bit number.

#include <cstdint>
#include <string>

#include "game/base/file.h"

constexpr uint32_t kScrambleStep = 0x6D2B79F5u;
constexpr uint32_t kDataFileKeyMaterial = 0x5A4F5241u;

// The keystream state of one stream or buffer.
struct ScrambleState {
  uint32_t initial = 1;
  uint32_t current = 1;

  // Both values become the key.
  void Set(uint32_t key) { initial = current = key; }
  // XORs n bytes in place with the keystream from current and advances it.
  void Apply(void* buffer, uint32_t n);
  // current becomes initial advanced by position steps.
  void SeekTo(uint32_t position) { current = initial + position * kScrambleStep; }
};

uint32_t ScrambleMix(uint32_t value);
inline uint8_t ScrambleByte(uint32_t state) { return static_cast<uint8_t>(ScrambleMix(state)); }

// The save archive's transform of whole save buffers: the keystream of seed
// applied from position 0 (its own inverse).
void ScrambleBuffer(uint32_t seed, void* data, uint32_t length);
// Installs ScrambleBuffer as the save archive's transform.
void InstallSaveScrambling();

// Kinds of data files (0-20); kinds 5, 12 and 20 have no files.
constexpr int32_t kDataFileKinds = 21;

// A data file's path (UTF-8, '/' separators) and its key.
struct DataFilePath {
  std::string path;
  int32_t key = 0;
};

// The key of file index of a kind (also for kinds without files).
int32_t DataFileKey(int32_t kind, int32_t index);
// The file name ("sceda40.z26") of index of a kind; "" when the kind has no
// such file.
std::string DataFileName(int32_t kind, int32_t index);
// The path and key of file index of a kind below the downloadable-content
// folder; false for a kind without files, an index outside the kind's
// count, no registry or a folder that is not known yet (out is then left
// as it was). Whether the file exists is not tested.
bool BuildDataFilePath(DataFilePath& out, int32_t kind, int32_t index);
// The same by the kind's own numbering.
bool GetScenarioDataFilePath(DataFilePath& out, int32_t scenario);      // 40-99
bool GetScenarioMessageFilePath(DataFilePath& out, int32_t scenario);   // 40-99
bool GetDlcFaceFilePath(DataFilePath& out, int32_t faceId);             // 4000-4999
bool GetFlowScriptFilePath(DataFilePath& out, int32_t script);          // 18-26
bool GetStillPackFilePath(DataFilePath& out);                           // abst.z26
bool GetTokuseiDataFilePath(DataFilePath& out, int32_t trait);          // 180-254
bool GetSenpouDataFilePath(DataFilePath& out, int32_t tactic);          // 190-239

// Whether a file exists at the UTF-8 path (at most 260 bytes).
bool FileExistsUtf8(const char* path);

// Reads (and for producers writes) a scrambled data file. The keystream
// position always equals the file position. Position queries, names,
// opening by string and extending are not supported.
class DataFileStream : public File {
 public:
  explicit DataFileStream(const int32_t* key = nullptr);
  ~DataFileStream() override;

  // A non-null key becomes the key of the next open.
  void SetKey(const int32_t* key);
  int32_t Key() const { return key_; }

  uint32_t Tell() override { return 0; }
  std::string GetName() override { return std::string(); }
  std::string GetPath() override { return std::string(); }
  int32_t SetPath(const char*) override { return 0; }
  bool OpenString(const std::string&, uint32_t) override { return false; }
  // Opens with the key given before: the file must exist unless flag bit 1
  // (create) is set; the stream must be closed.
  bool Open(const char* path, uint32_t flags) override;
  // The new position, -1 on failure (the keystream then restarts at the key).
  int32_t Seek(int32_t offset, int32_t origin) override;
  bool TouchAt(uint32_t) override { return false; }
  uint32_t GetSize() override;
  // Reads and unscrambles; the count read, 0 on an engine error.
  uint32_t Read(void* buffer, uint32_t count) override;
  // Scrambles a copy of the caller's bytes and writes it; the count
  // written, 0 for nothing written.
  uint32_t Write(const void* buffer, uint32_t count) override;
  // The handle-only close of the base does nothing here.
  File* Release() override { return nullptr; }
  bool IsIdle() override { return true; }

  // Opens for reading: the file must exist when testExists is set, the
  // stream must be closed; a non-null key becomes the key.
  bool OpenWithKey(const char* path, const int32_t* key, int32_t returnAtOnce, int32_t testExists);
  bool Rewind() { return Seek(0, 0) == 0; }

 private:
  bool OpenPlain(const char* path, uint32_t flags);

  int32_t key_ = 0;
  uint64_t bytesMoved_ = 0;
  void* lastBuffer_ = nullptr;
  int32_t returnAtOnce_ = 0;
  uint32_t position_ = 0;  // the file position, which the keystream follows
  ScrambleState scramble_;
};
