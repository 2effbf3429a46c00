#pragma once
// Whole-file replacement that never leaves a half-written file behind.
//
// The new bytes go to a fresh file beside the target, are forced to the
// disk, and the fresh file is then renamed over the target (and the folder
// entry forced to the disk too). Whatever stops the process at any moment,
// the target names either its old contents whole or its new contents whole;
// at worst a stray temporary file "<name>.<pid>-<n>.tmp" is left beside it.

#include <cstdint>
#include <string>

namespace win {

// path: a POSIX path (see ToPosixPath). The folder must exist. True when the
// target now holds exactly the given bytes; on failure the target is
// untouched and the temporary file removed.
bool WriteFileAtomically(const std::string& path, const void* data, uint64_t size);

namespace testing_atomic_write {
// Called after every chunk of at most chunkBytes that reached the
// temporary file (tests use it to stop a process half-way); returning false
// makes the write fail there, as a full disk would. nullptr stops the
// calls; chunkBytes 0 restores the default of 1 MiB.
using ChunkHook = bool (*)(uint64_t writtenSoFar, uint64_t total);
void SetChunkHook(ChunkHook hook, uint64_t chunkBytes);
}  // namespace testing_atomic_write

}  // namespace win
