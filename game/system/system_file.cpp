#include "game/system/system_file.h"

#include <cstring>

#include "engine/system/qvgl_system.h"
#include "game/base/log_file.h"
#include "game/base/save_archive.h"
#include "game/base/temp_string_ring.h"
#include "game/system/save_names.h"
#include "game/system/game_options.h"
#include "game/system/option_archive.h"
#include "platform/store/remote_storage.h"
#include "platform/win/codepage.h"

namespace {

using option_archive::Transfer;
using option_archive::TransferOption;

void Skip(SaveArchive& archive, uint32_t bytes) {
  uint8_t sink[64];
  while (bytes > 0) {
    const uint32_t n = bytes < sizeof sink ? bytes : sizeof sink;
    archive.Serialize(sink, n);
    bytes -= n;
  }
}

// The options the file holds whose values the game bounds; the level
// word's ids 13 and 14 and the unbounded settings are taken as stored.
constexpr int32_t kRangedFileOptions[] = {3,  5,  6,  7,  8,  9,  10, 11, 12, 15,  16,  17,  18, 19,
                                          20, 21, 41, 42, 55, 66, 76, 90, 95, 96, 101, 102, 112, 113};

// A value outside its option's range (a damaged or foreign file) would
// index tables by it: the option takes its default instead, and the log
// says so.
void RefuseOutOfRangeOptions(GameOptions& options) {
  const GameOptions defaults;
  for (int32_t id : kRangedFileOptions) {
    int32_t lo = 0;
    int32_t hi = 0;
    if (!GetOptionValueRange(id, &lo, &hi)) continue;
    const int32_t value = options.Get(id, 1);
    if (value >= lo && value <= hi) continue;
    const int32_t fallback = defaults.Get(id, 1);
    WriteLog(nullptr, "System file: option %d holds %d, outside %d to %d; its default %d is used.\n", id, value, lo,
             hi, fallback);
    options.Set(id, fallback);
  }
}

bool FileSystemExists() {
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  return system != nullptr && system->FileSystem() != nullptr;
}

}  // namespace

std::string GetSystemFileNameNarrow() { return std::string("config") + GetSaveLanguageTag() + ".z26"; }

const char16_t* GetSystemFileName() {
  char16_t* buffer = TempStringRing::GetInstance().NextWide();
  const std::string name = GetSystemFileNameNarrow();
  for (size_t i = 0; i < name.size() && i + 1 < TempStringRing::kWideChars; ++i) buffer[i] = name[i];
  return buffer;
}

bool SystemData::SerializeSystemFile(SaveArchive& archive) {
  GameOptions& o = saved_;
  const bool reading = archive.IsReading();

  char magic[32] = {};
  std::memcpy(magic, kSystemFileMagic, sizeof kSystemFileMagic);
  archive.Serialize(magic, sizeof magic);
  if (reading) {
    // Any other file, or bytes of no file at all, are no settings.
    char expected[32] = {};
    std::memcpy(expected, kSystemFileMagic, sizeof kSystemFileMagic);
    if (archive.ErrorCount() != 0 || std::memcmp(magic, expected, sizeof magic) != 0) {
      WriteLogText(nullptr, "System file: the magic is not \"ZORAVELA26 CONFIG\"; the file is refused.\n");
      return false;
    }
  }
  int32_t version = kSystemFileVersion;
  Transfer(archive, version);
  if (reading && (archive.ErrorCount() != 0 || version < 1)) {
    WriteLogText(nullptr, "SystemFile Version error!\n");
    return false;
  }
  archive.SetVersion(version);

  if (version >= 10) {
    TransferOption<int32_t>(archive, o, 3);
  } else if (reading) {
    o.Set(3, 0);
  }
  for (int32_t id : {4, 7, 52, 42}) TransferOption<int32_t>(archive, o, id);
  for (int32_t& v : o.table_) Transfer(archive, v);
  for (int32_t id : {51, 17, 18, 19, 20, 21, 41, 90, 92, 93, 95}) TransferOption<int32_t>(archive, o, id);
  TransferOption<int8_t>(archive, o, 66);
  if (version >= 4) {
    archive.Serialize(o.entryBytes_, sizeof o.entryBytes_);
  } else {
    Skip(archive, 44 * 4);
    if (reading) std::memset(o.entryBytes_, 0xFF, sizeof o.entryBytes_);
  }
  Transfer(archive, o.looseBytes_[0]);
  Transfer(archive, o.looseBytes_[1]);
  Transfer(archive, o.looseWord_);
  for (int16_t& v : o.shorts_) Transfer(archive, v);
  for (auto& row : o.grid_) {
    for (int16_t& v : row) Transfer(archive, v);
  }
  TransferOption<uint16_t>(archive, o, 94);
  Transfer(archive, o.flags_);
  if (reading && version < 6) o.SetFlag(kFlagFileVersion6, false);
  if (version >= 2) {
    Transfer(archive, o.ruleSwitches_);
  } else if (reading) {
    o.ruleSwitches_ = 0;
  }
  if (version < 5) Skip(archive, 2 * 8);
  archive.Serialize(records_, sizeof records_);
  Transfer(archive, ints_[0]);
  Transfer(archive, ints_[1]);
  if (reading) o.SetFlag(kFlagOption61, false);
  option_archive::TransferRuleOptions(archive, o);
  o.Set(kOptAlwaysOne, 1);
  if (version >= 12) {
    TransferOption<int32_t>(archive, o, 9);
  } else if (reading) {
    o.Set(9, 1);
  }
  if (version >= 7) {
    TransferOption<int32_t>(archive, o, 10);
  } else if (reading) {
    o.Set(10, 1);
  }
  for (int32_t id : {80, 8, 55}) TransferOption<int32_t>(archive, o, id);
  TransferOption<int8_t>(archive, o, 43);
  TransferOption<int32_t>(archive, o, 44);
  TransferOption<int8_t>(archive, o, 45);
  TransferOption<int8_t>(archive, o, 46);
  TransferOption<int8_t>(archive, o, 74);
  TransferOption<int32_t>(archive, o, 88);
  Transfer(archive, o.levels_);
  TransferOption<int8_t>(archive, o, kOptLastSaveSlot);
  o.Set(kOptLastSaveSlot, -1);
  TransferOption<int32_t>(archive, o, 96);
  if (version >= 3) {
    TransferOption<int32_t>(archive, o, 101);
  } else if (reading) {
    o.Set(101, 1);
  }
  if (version >= 9) {
    Transfer(archive, o.logWord_);
  } else if (reading) {
    o.logWord_ = 511;
    o.Set(kOptLogMode, 0);
  }
  Transfer(archive, screenMemory_);
  for (uint64_t& w : twoBit_) Transfer(archive, w);
  if (version >= 11) {
    TransferOption<int8_t>(archive, o, 112);
  } else if (reading) {
    o.Set(112, 1);
  }
  if (version >= 13) {
    TransferOption<uint8_t>(archive, o, 113);
  } else if (reading) {
    o.Set(113, 1);
  }

  if (reading) RefuseOutOfRangeOptions(o);
  NormaliseTwoBitTables(0);
  if (reading) {
    ReadRegistrySettings();
    o.ApplyCgQualityPreset();
  } else {
    WriteRegistrySettings();
  }
  dirty_ = false;
  return archive.ErrorCount() == 0;
}

int32_t SystemData::LoadSystemFile() {
  const std::string name = GetSystemFileNameNarrow();
  // The system file is read before the log file is opened: these lines
  // reach it only when it is open already, and never open it early.
  const LogHandle log = nullptr;
  const bool exists = store::RemoteStorage::FileExists(name.c_str());
  if (exists) {
    SaveArchive archive(kSystemFileVersion);
    if (archive.Open(name.c_str(), kSaveArchiveRead, false, 0, kSaveArchiveBlockSize, -1, nullptr) &&
        archive.Decompress()) {
      if (SerializeSystemFile(archive)) {
        archive.Close();
        ApplySavedOptions();
        return 1;
      }
      WriteLogText(log, "System file error, initialize environment datas.\n");
      Reset();
      saved_ = current_;
      dirty_ = true;
    }
    archive.Close();
  }
  // A file that is there but cannot be read is no missing file.
  WriteLogText(log, exists ? "System file is damaged, create new one.\n" : "System file is not found, create new one.\n");
  std::u16string wide = win::Utf8ToUtf16(name);
  if (wide.size() > 260) wide.resize(260);
  WriteLogText(log, "\"");
  WriteLogWide(log, wide.c_str());
  WriteLogText(log, "\"\n");
  ReadRegistrySettings();
  if (!SaveSystemFile()) return 0;
  saved_.ApplyCgQualityPreset();
  current_ = saved_;
  return 1;
}

bool SystemData::SaveSystemFile() {
  if (!FileSystemExists()) return false;
  const std::string name = GetSystemFileNameNarrow();
  SaveArchive archive(kSystemFileVersion);
  bool ok = archive.Open(name.c_str(), kSaveArchiveWrite, false, 0, kSaveArchiveBlockSize, -1, nullptr);
  if (ok) {
    // Finish sends the whole file to the remote storage in one write.
    ok = SerializeSystemFile(archive) && archive.Finish();
  }
  archive.Close();
  return ok;
}
