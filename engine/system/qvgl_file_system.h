#pragma once
// The engine's asynchronous file system: configuration and the calls the
// engine system makes when it starts and stops one.

#include <cstdint>

namespace engine {

struct QvglFsConfig {
  int32_t flags;
  int32_t fileCount;
  int32_t mountCount;
  int32_t threadPriority;
  int32_t blockCacheBytes;
  int32_t stagingEntries;
};

class QvglFileSystem {
 public:
  // Bytes of the memory block a file system with this configuration needs.
  static uint64_t RequiredSize(const QvglFsConfig& config);
  // Builds the file system inside memory and stores it in *out; 0 on
  // success, a negative code otherwise.
  static int32_t Create(QvglFileSystem** out, const QvglFsConfig& config, void* memory, uint64_t size);
  // Stops the file system; returns the memory block it was built in.
  static void* Destroy(QvglFileSystem* fs);
};

}  // namespace engine
