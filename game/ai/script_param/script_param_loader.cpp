// Loading the parameter files: fourteen files of records, each record a
// parameter number, its tokens in prefix order and the terminator, the file
// closed by the end marker. Files are read once at start-up, in a fixed
// order; a later record for the same parameter replaces the earlier one.

#include <string>

#include "engine/system/input_stream.h"
#include "game/ai/script_param/script_param_system.h"
#include "game/base/paths.h"
#include "game/system/resource_packages.h"

namespace {

// Load order: the file number does not decide it (01 comes thirteenth, 20
// last).
constexpr const char* kParamFiles[] = {
    "PARAM/ScriptParam_02_common.bin",   "PARAM/ScriptParam_03_initial.bin", "PARAM/ScriptParam_04_base.bin",
    "PARAM/ScriptParam_05_season.bin",   "PARAM/ScriptParam_06_politics.bin", "PARAM/ScriptParam_07_strategy.bin",
    "PARAM/ScriptParam_08_progress.bin", "PARAM/ScriptParam_09_battle.bin",  "PARAM/ScriptParam_10_info.bin",
    "PARAM/ScriptParam_11_ai.bin",       "PARAM/ScriptParam_12_event.bin",   "PARAM/ScriptParam_13_tutorial.bin",
    "PARAM/ScriptParam_01_define.bin",   "PARAM/ScriptParam_20_submit.bin",
};

// One little-endian word; false at the end of the data.
bool ReadWord(engine::MemoryStream& stream, int32_t* out) {
  uint8_t b[4];
  if (stream.Read(b, 0, 4) != 4) return false;
  *out = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  return true;
}

}  // namespace

void ScriptParamSystem::LoadScriptParams() {
  std::string folder;
  GetModuleDirectory(folder);
  LoadScriptParamsFrom(folder);
}

void ScriptParamSystem::LoadScriptParams(ScriptParamSystem* system) {
  if (system != nullptr) system->LoadScriptParams();
}

void ScriptParamSystem::LoadScriptParamsFrom(const std::string& gameFolder) {
  std::string folder = gameFolder;
  if (!folder.empty()) AddTrailingSlash(folder);
  for (const char* name : kParamFiles) {
    const std::string path = folder + name;
    // Loaders on other threads may read the packages meanwhile: lock the
    // read and the parse that uses its buffer together.
    const bool wasLocking = ResourcePackages::IsLocking();
    ResourcePackages::SetLocking(true);
    const int32_t entered = ResourcePackages::EnterOuterLock();
    void* data = nullptr;
    uint32_t size = 0;
    if (ResourcePackages::ReadFile(path.c_str(), &data, &size) != 0) ParseScriptParamFile(data, size);
    if (entered != 0) ResourcePackages::LeaveOuterLock();
    ResourcePackages::SetLocking(wasLocking);
  }
}

int32_t ScriptParamSystem::ParseScriptParamFile(const void* data, uint64_t size) {
  engine::MemoryStream stream;
  if (!stream.Open(data, 0, size)) return 0;
  int32_t tokens[kScriptParamMaxTokens];
  for (;;) {
    int32_t index = 0;
    if (!ReadWord(stream, &index)) return 0;  // ended without its end marker
    if (index == kScriptParamEndMarker) return 1;
    if (index < 0 || index >= count_) return 0;
    int32_t count = 0;
    for (;;) {
      int32_t token = 0;
      if (!ReadWord(stream, &token)) return 0;  // a record cut short is not taken
      if (token == kScriptParamTerminator) break;
      // No terminator within the longest record: the file is damaged, and
      // whatever follows cannot be told apart from records.
      if (count == kScriptParamMaxTokens) return 0;
      tokens[count++] = token;
    }
    if (count == 0) continue;  // an empty record keeps the parameter as it was
    ScriptParamExpr& entry = entries_[index];
    if (!CanTakeRecord(entry, tokens, count)) return 0;
    ReleaseChain(&entry);
    BuildExpression(&entry, tokens, count);
  }
}
