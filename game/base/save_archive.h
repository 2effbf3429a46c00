#pragma once
// The two-way byte stream of every serializer: save games, the system file,
// play records, edit data and in-memory snapshots.
//
// The same serializer code runs in both directions: Serialize moves each
// value from the archive into memory (read mode) or from memory into the
// archive (write mode). Values are stored little-endian exactly as they lie
// in memory, with no framing of their own; strings carry a 32-bit length.
// Errors are counted, never thrown: after the first one, reads deliver
// zeros and writes are refused.
//
// The data stays in memory while the serializers work. Only opening (read)
// and the write-out touch the storage: a file of the store's remote
// storage, an open File, or a caller-owned buffer. Write-outs replace the
// stored file atomically, so an interrupted save leaves the previous one
// whole.
//
// Memory comes from the game arena's save heap, reached through
// SaveArchiveMemory (the arena lives above this library). At most one
// archive may be open at a time: releasing an archive that holds the save
// heap destroys the whole heap.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AllocatorInterface;
}

class File;

// The game arena's services the archive uses.
class SaveArchiveMemory {
 public:
  virtual ~SaveArchiveMemory() = default;
  // The save heap, made over size bytes when none exists; null when it
  // cannot be made.
  virtual engine::AllocatorInterface* GetSaveHeap(uint64_t size) = 0;
  // The save heap when one exists, else null; never makes one.
  virtual engine::AllocatorInterface* CurrentSaveHeap() = 0;
  virtual void DestroySaveHeap() = 0;
  // Scratch for long strings (the arena's general category).
  virtual void* AllocScratch(uint64_t size) = 0;
  virtual void FreeScratch(void* block) = 0;
};

// Installed once at start-up by the owner of the arena; null uninstalls.
void SetSaveArchiveMemory(SaveArchiveMemory* memory);
SaveArchiveMemory* GetSaveArchiveMemory();

// The data-file layer's in-place scrambling of remote files, applied to the
// whole buffer after a remote read and before a remote write when the
// archive's seed is not 0. Installed by the data-file layer.
using SaveArchiveTransform = void (*)(uint32_t seed, void* data, uint32_t length);
void SetSaveArchiveTransform(SaveArchiveTransform transform);

constexpr uint64_t kSaveHeapBytes = 0x1000000;     // 16 MiB
constexpr uint32_t kSaveArchiveBlockSize = 512'000;  // what every caller passes
constexpr int32_t kSaveArchiveRead = 1;              // any other mode writes
constexpr int32_t kSaveArchiveWrite = 0;

// Failure kinds reported by SaveArchive::Open.
enum SaveArchiveOpenResult : int32_t {
  kSaveArchiveOpened = 0,
  kSaveArchiveAlreadyNamed = 1,
  kSaveArchiveEmpty = 2,     // the remote file is empty or missing
  kSaveArchiveNoRoom = 3,    // no room in the save heap
  kSaveArchiveReadFailed = 4,
};

class SaveArchive {
 public:
  explicit SaveArchive(int32_t version);
  ~SaveArchive();  // Close
  SaveArchive(const SaveArchive&) = delete;
  SaveArchive& operator=(const SaveArchive&) = delete;

  void SetVersion(int32_t version) { version_ = version; }
  int32_t GetVersion() const { return version_; }
  bool IsReading() const { return mode_ == kSaveArchiveRead; }
  int32_t ErrorCount() const { return errorCount_; }
  void AddError() { ++errorCount_; }
  // The size-check flag, set by the opener while shipped data files are
  // read (clear for saves); stream forms skip their save-only fields then.
  bool IsFixedData() const { return sizeCheck_; }

  // Binds the archive to the remote file name. readSize -1 asks the
  // remote storage for the size (read mode only). failure may be null.
  bool Open(const char* name, int32_t mode, bool sizeCheck, uint32_t seed, uint32_t blockSize, int32_t readSize,
            int32_t* failure);
  // Binds the archive to an open File (not owned). The write-out replaces
  // the File's file whole without writing through the File, so a save's
  // File is best opened without replacing an existing file (flags 0x3002:
  // create, keep) to keep the previous save until the new one is complete.
  bool OpenFile(File* file, int32_t mode, bool sizeCheck, uint32_t blockSize, int32_t readSize);
  // Works on a caller-owned buffer; always succeeds.
  bool OpenMemory(void* buffer, uint32_t size, int32_t mode, bool sizeCheck);

  // n on success, 0 on failure (which counts an error).
  uint32_t ReadBytes(void* destination, uint32_t n);
  bool WriteBytes(const void* source, uint32_t n);
  static bool IsScalarSize(const void* value, uint32_t n);
  // The two-way transfer of every serializer.
  bool Serialize(void* value, uint32_t n);
  // Moves a 32-bit value initialised to expected; true when no error is
  // counted and the value equals expected.
  bool CheckInt(int32_t expected);
  bool SerializeString(std::string& s);
  bool SerializeWString(std::u16string& s);

  // Read mode: bytes consumed. Write mode: bytes written.
  uint32_t GetSize() const;

  // Compresses everything behind the first headerLength bytes.
  bool Compress(uint32_t headerLength);
  // Expands what follows the cursor when it is a compressed block.
  bool Decompress();

  // Writes the data out; the File stays attached. False without a target.
  bool Flush();
  // Writes the data out and detaches the File; a failure counts an error.
  bool Finish();
  // Writes out to an attached File, then gives back all memory.
  void Close();

 private:
  engine::AllocatorInterface* Heap() const;
  void OpenStorage(int32_t mode, bool sizeCheck, int32_t* readSize);
  bool TakeFirstBlock(uint32_t size);
  bool OpenNewBlock();
  bool JoinBlocks();
  void Rewind();
  void Release();
  bool WriteOut();
  bool WriteFileTarget(const uint8_t* data, uint32_t length);
  uint64_t BytesLeft() const { return static_cast<uint64_t>(blockEnd_ - cursor_); }
  template <typename Char>
  bool SerializeText(std::basic_string<Char>& s);

  std::string name_;
  int32_t mode_ = kSaveArchiveWrite;
  uint32_t blockSize_ = 0;
  uint32_t blockUsed_ = 0;
  uint8_t* cursor_ = nullptr;
  uint8_t* blockEnd_ = nullptr;
  uint8_t* blockBegin_ = nullptr;
  File* file_ = nullptr;
  int32_t errorCount_ = 0;
  std::vector<uint8_t*> blocks_;
  std::vector<uint32_t> blockSizes_;
  int32_t version_ = 0;
  bool sizeCheck_ = false;
  bool memoryMode_ = false;
  bool holdsSaveHeap_ = false;
  uint32_t seed_ = 0;
  engine::AllocatorInterface* heap_ = nullptr;  // the save heap while held
};
