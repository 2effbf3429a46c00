// Feeds arbitrary bytes to the resource-package reader as the last package
// of a set whose other packages are whole, and runs every read form over
// its four resource ids. The packages are read from memory through the
// reader's own file steps; none is written to disk.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/arena_target.h"
#include "engine/system/qvgl_system.h"
#include "game/base/game_arena.h"
#include "game/system/resource_packages.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tools/linkpack/package_writer.h"

namespace {

constexpr uint32_t kEntryCounts[kResourcePackageCount] = {13, 250, 27, 172, 7, 19, 301, 472, 223, 42, 26, 4};

std::string g_folder;
// The whole packages, made once.
std::vector<linkpack::Bytes> g_whole;

void Prepare() {
  char pattern[] = "/tmp/zora_package_fuzz_XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  g_folder = pattern;
  setenv("ZORA26_HOME", g_folder.c_str(), 1);
  qd3dapp::SetLanguageFlags(1);
  alignas(64) static unsigned char block[4u << 20];
  engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
  if (engine::QvglSystem::Create(block, sizeof block, &params) == nullptr) std::abort();
  GameArena::GetInstance().Carve(kArenaStartupBlockBytes);
  if (InitArena() != 1) std::abort();
  testing_packages::SetGameFolder(g_folder);
  g_whole.resize(kResourcePackageCount - 1);
  for (int p = 0; p + 1 < kResourcePackageCount; ++p) {
    std::vector<linkpack::Bytes> entries(kEntryCounts[p], linkpack::Bytes{1, 2, 3});
    std::string error;
    if (!linkpack::BuildPackage(entries, 16, &g_whole[p], &error)) std::abort();
    testing_packages::SetPackageBytes(p, g_whole[p].data(), static_cast<uint32_t>(g_whole[p].size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool prepared = (Prepare(), true);
  (void)prepared;
  if (size > (1u << 20)) return 0;
  // A copy of exactly the input's size, so that a read past it is seen.
  const std::vector<uint8_t> last(data, data + size);
  static const uint8_t kNone = 0;
  testing_packages::SetPackageBytes(kResourcePackageCount - 1, size != 0 ? last.data() : &kNone,
                                    static_cast<uint32_t>(size));
  testing_packages::Close();
  if (ResourcePackages::Open() != 1) return 0;
  void* out = nullptr;
  uint32_t outSize = 0;
  volatile uint8_t sink = 0;
  auto touch = [&](int32_t ok) {
    if (ok != 0 && outSize > 0) sink = sink + static_cast<uint8_t*>(out)[outSize - 1];
  };
  for (uint32_t id = 1552; id < 1556; ++id) {
    touch(ResourcePackages::Read(id, &out, &outSize));
    touch(ResourcePackages::ReadRange(id, 3, 5, &out, &outSize));
    touch(ResourcePackages::ReadLz4(id, &out, &outSize));
    touch(ResourcePackages::ReadPacked(id, 0, 0, true, &out, &outSize));
    touch(ResourcePackages::ReadInflated(id, &out, &outSize));
    for (uint32_t sub = 0; sub < 3; ++sub) touch(ResourcePackages::ReadSubEntry(id, sub, &out, &outSize));
  }
  testing_packages::Close();
  return 0;
}
