#pragma once
// The twelve resource packages ("LINK" files) and the reads of their
// entries, of loose files and of the three compression envelopes.
//
// Every read places its result in the game arena's scratch buffer: the
// result stays valid until the next read into that buffer. Reads answer 1
// on success and 0 on failure, leaving the out-parameters unchanged on
// failure. Every size, index and offset that comes from a file is checked
// against the file's own counts and sizes, so a damaged package gives a
// failed read, never a read outside the data.
//
// Locking: background loaders switch package locking on while they read
// from other threads. With locking on, the inner lock serialises every file
// access and expansion and the outer lock keeps a read and its expansion
// together. Each call remembers whether it entered a lock and leaves only
// what it entered, and the locks are recursive, so compound reads nest.

#include <cstdint>
#include <memory>
#include <string>

class File;

namespace win {
class CriticalSection;
}

constexpr int32_t kResourcePackageCount = 12;
// Resource ids run from 0 to 1555.
constexpr uint32_t kResourceIdCount = 1556;
// The start-up error code of packages that cannot be opened.
constexpr int32_t kResourcePackagesOpenError = 4096;
// Bytes of the LZ4 envelope's header.
constexpr uint32_t kLz4EnvelopeBytes = 24;
// Working memory the chunked inflater needs beside its output.
constexpr uint32_t kInflateWorkBytes = 0x84000;

class ResourcePackages {
 public:
  // Opens the twelve packages of the running language; 1 on success, 0 on
  // failure (start-up then stops with kResourcePackagesOpenError). Opening
  // again while open answers 1.
  static int32_t Open();
  // The packages, null until Open succeeded.
  static ResourcePackages* GetInstance();
  // The folder of package n ("RES", or "RES_JP", "RES_TC", "RES_SC" for the
  // two localised ones) and its file name ("/res_lang.bin").
  static std::string GetPackagePath(int32_t package);
  // The package of a resource id and the entry index in it; the outputs
  // stay unchanged when no package range holds the id.
  static void Locate(uint32_t id, int32_t* package, uint32_t* entry);

  static int32_t Read(uint32_t id, void** data, uint32_t* size);
  static int32_t ReadRange(uint32_t id, uint32_t offset, uint32_t size, void** data, uint32_t* outSize);
  // The entry is itself an offset-table file; sub-entry index of it.
  static int32_t ReadSubEntry(uint32_t id, uint32_t index, void** data, uint32_t* size);
  static int32_t ReadFile(const char* path, void** data, uint32_t* size);
  // Offset 0 reads from the start.
  static int32_t ReadFileRange(const char* path, uint32_t offset, uint32_t size, void** data, uint32_t* outSize);
  static int32_t ReadLz4(uint32_t id, void** data, uint32_t* size);
  static int32_t ReadRangeLz4(uint32_t id, uint32_t offset, uint32_t size, void** data, uint32_t* outSize);
  static int32_t ReadFileLz4(const char* path, void** data, uint32_t* size);
  static int32_t ReadFileRangeLz4(const char* path, uint32_t offset, uint32_t size, void** data,
                                  uint32_t* outSize);
  // Expands an LZ4 envelope in memory; the expansion goes to the scratch
  // buffer behind the data.
  static int32_t ExpandLz4(const void* data, uint32_t size, void** out, uint32_t* outSize);
  // Reads (a range, or the whole entry when whole is set) and expands the
  // buffer-compressor envelope.
  static int32_t ReadPacked(uint32_t id, uint32_t offset, uint32_t size, bool whole, void** data,
                            uint32_t* outSize);
  // The same for a loose file; *missing is set when the file does not exist.
  static int32_t ReadFilePacked(const char* path, uint32_t offset, uint32_t size, bool whole, void** data,
                                uint32_t* outSize, int32_t* missing);
  // Reads the entry and expands the chunked-inflate envelope.
  static int32_t ReadInflated(uint32_t id, void** data, uint32_t* size);

  // Enter a lock when locking is on; 1 when entered.
  static int32_t EnterOuterLock();
  static int32_t EnterInnerLock();
  static void LeaveOuterLock();
  static void LeaveInnerLock();
  // Package locking, switched by the background loaders.
  static void SetLocking(bool on);
  static bool IsLocking();

  // The package's header block as read (magic, count, block size, the
  // unused word and the entry table), and its entry count.
  const uint8_t* GetHeader(int32_t package) const;
  uint32_t GetEntryCount(int32_t package) const;
  // The package's own file.
  File* GetFile(int32_t package) const;
  // The sum of the twelve entry counts.
  uint32_t GetTotal() const { return total_; }

  ~ResourcePackages();

 private:
  ResourcePackages() = default;

  std::unique_ptr<uint8_t[]> headers_[kResourcePackageCount];
  std::unique_ptr<File> files_[kResourcePackageCount];
  uint64_t fileSizes_[kResourcePackageCount] = {};
  uint32_t total_ = 0;

  friend struct ResourcePackagesAccess;
};

// Raise and lower the count of background users of the packages (battle and
// map loading bracket their work with them).
void BeginPackageUse();
void EndPackageUse();

// While the use count is above 0, a guard takes the guard lock for its
// scope unless the calling thread holds it already.
class PackageUseGuard {
 public:
  PackageUseGuard();
  ~PackageUseGuard();
  PackageUseGuard(const PackageUseGuard&) = delete;
  PackageUseGuard& operator=(const PackageUseGuard&) = delete;

 private:
  bool entered_ = false;
};

namespace testing_packages {
// Closes the packages so that a test can open others; the folder packages
// are looked for in (the game folder, "" for the current directory).
void Close();
void SetGameFolder(const std::string& folder);
// The next Open reads the package from these bytes (kept by the caller)
// instead of its file; null goes back to the file.
void SetPackageBytes(int32_t package, const uint8_t* data, uint32_t size);
}  // namespace testing_packages
