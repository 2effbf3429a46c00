#include "game/system/play_records.h"

#include <atomic>
#include <cstring>

#include "engine/system/qvgl_system.h"
#include "game/base/save_archive.h"
#include "game/system/save_names.h"
#include "game/system/system_messages.h"
#include "game/system/world_link.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/store/remote_storage.h"
#include "platform/store/user.h"
#include "platform/win/dialog.h"

namespace {

constexpr uint32_t kLegacyVersion = 12;
constexpr int32_t kBadRecordMessage = 42;

std::atomic<int32_t> g_unlockNotice{0};

template <typename T>
void Transfer(SaveArchive& archive, T& value) {
  archive.Serialize(&value, sizeof value);
}

void TransferDate(SaveArchive& archive, PlayRecordDate& date) {
  Transfer(archive, date.year);
  Transfer(archive, date.month);
  Transfer(archive, date.day);
  Transfer(archive, date.hour);
}

void SkipDates(SaveArchive& archive, int32_t count) {
  PlayRecordDate sink;
  for (int32_t i = 0; i < count; ++i) TransferDate(archive, sink);
}

void SkipInts(SaveArchive& archive, int32_t count) {
  int32_t sink = 0;
  for (int32_t i = 0; i < count; ++i) Transfer(archive, sink);
}

bool TestBit(const uint32_t* words, int32_t i) { return ((words[i >> 5] >> (i & 31)) & 1) != 0; }

void SetBit(uint32_t* words, int32_t i, bool on) {
  if (on) {
    words[i >> 5] |= 1u << (i & 31);
  } else {
    words[i >> 5] &= ~(1u << (i & 31));
  }
}

bool FileSystemExists() {
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  return system != nullptr && system->FileSystem() != nullptr;
}

// Whether the running game lets records change; without a game only the
// lenient form holds.
bool AllowsRecords(int32_t lenient) {
  SystemWorldLink& world = SystemWorld();
  if (!world.HasPlayData()) return lenient != 0;
  return world.PlayAllowsAchievements(lenient) != 0;
}

void ShowError(const char16_t* text) {
  if (qd3dapp* app = qd3dapp::GetInstance(); app != nullptr) {
    app->ShowMessage(text, win::MB_ICONERROR);
  } else {
    win::MessageBox(nullptr, text, u"", win::MB_ICONERROR);
  }
}

}  // namespace

uint32_t GetPlayRecordSeed() { return static_cast<uint32_t>(store::GetUserId() & 0xFFFFFFFFu); }

std::string PlayRecordData::GetFileName() { return std::string("prdataN") + GetSaveLanguageTag() + ".z26"; }

PlayRecordData& PlayRecordData::GetInstance() {
  static PlayRecordData instance;  // built once, thread-safe
  return instance;
}

PlayRecordData::PlayRecordData() { Reset(); }

void PlayRecordData::Reset() {
  const int32_t stage = stageValue_;
  magic_ = kPlayRecordMagic;
  version_ = kPlayRecordVersion;
  std::memset(achieved_, 0, sizeof achieved_);
  for (PlayRecordDate& d : dates_) d = PlayRecordDate{};
  std::memset(recordFlags_, 0, sizeof recordFlags_);
  std::memset(fiveBytes_, 0, sizeof fiveBytes_);
  oneByte_ = 0;
  std::memset(eventFlags_, 0, sizeof eventFlags_);
  std::memset(storyFlags_, 0, sizeof storyFlags_);
  std::memset(extraFlags_, 0, sizeof extraFlags_);
  openFlags_ = 0;
  std::memset(collectionFlags_, 0, sizeof collectionFlags_);
  stageValue_ = stage;
  dirty_ = 1;
}

bool PlayRecordData::SerializeBody(SaveArchive& archive) {
  const bool reading = archive.IsReading();
  Transfer(archive, magic_);
  if (!archive.CheckInt(0)) return false;
  if (!reading) version_ = kPlayRecordVersion;
  Transfer(archive, version_);
  if (!archive.CheckInt(1)) return false;
  const auto version = static_cast<int32_t>(version_);
  int32_t marker = 2;
  auto next = [&archive, &marker] { return archive.CheckInt(marker++); };

  if (version <= 0) {
    SkipInts(archive, 1);
    if (!next()) return false;
    SkipInts(archive, 1);
    if (!next()) return false;
    SkipDates(archive, 28);
    std::memset(achieved_, 0, sizeof achieved_);
    for (PlayRecordDate& d : dates_) d = PlayRecordDate{};
  } else {
    Transfer(archive, achieved_[0]);
    Transfer(archive, achieved_[1]);
    if (version == 1) SkipInts(archive, 1);
    if (!next()) return false;
    if (version == 1) {
      SkipDates(archive, 96);
    } else {
      const int32_t count = version == 2 ? 35 : kAchievementCount;
      for (int32_t i = 0; i < count; ++i) TransferDate(archive, dates_[i]);
    }
  }
  if (!next()) return false;
  for (uint32_t& w : recordFlags_) Transfer(archive, w);
  if (!next()) return false;
  if (version <= 0) {
    for (int k = 0; k < 2; ++k) {
      SkipInts(archive, 1);
      if (!next()) return false;
    }
  }
  archive.Serialize(fiveBytes_, sizeof fiveBytes_);
  if (!next()) return false;
  Transfer(archive, oneByte_);
  if (!next()) return false;
  if (version <= 0) {
    uint8_t sink = 0;
    Transfer(archive, sink);
    if (!next()) return false;
  }
  for (uint32_t& w : collectionFlags_) Transfer(archive, w);
  if (!next()) return false;
  Transfer(archive, stageValue_);
  if (!next()) return false;
  for (uint32_t& w : eventFlags_) Transfer(archive, w);
  if (!next()) return false;
  for (uint32_t& w : storyFlags_) Transfer(archive, w);
  if (!next()) return false;
  for (uint32_t& w : collectionFlags_) Transfer(archive, w);  // this copy is the one kept
  if (!next()) return false;
  for (uint32_t& w : extraFlags_) Transfer(archive, w);
  if (!next()) return false;
  Transfer(archive, openFlags_);
  return next();
}

bool PlayRecordData::Serialize(SaveArchive& archive) {
  if (!archive.IsReading()) return SerializeBody(archive) && archive.ErrorCount() == 0;
  // Read into a copy; the record changes only when the whole file matched.
  PlayRecordData loaded(*this);
  if (!loaded.SerializeBody(archive) || archive.ErrorCount() != 0) return false;
  if (loaded.magic_ != kPlayRecordMagic) {
    ShowError(GetSystemMessage(kBadRecordMessage));
    Reset();
    return false;
  }
  loaded.version_ = kPlayRecordVersion;
  *this = loaded;
  return true;
}

bool PlayRecordData::Load() {
  const std::string name = GetFileName();
  if (!store::RemoteStorage::FileExists(name.c_str())) return false;
  SaveArchive archive(kPlayRecordVersion);
  const bool ok = archive.Open(name.c_str(), kSaveArchiveRead, false, GetPlayRecordSeed(), kSaveArchiveBlockSize,
                               -1, nullptr) &&
                  archive.Decompress() && Serialize(archive);
  archive.Close();
  return ok;
}

bool PlayRecordData::Save() {
  if (!FileSystemExists()) return false;
  const std::string name = GetFileName();
  SaveArchive archive(kPlayRecordVersion);
  bool ok = archive.Open(name.c_str(), kSaveArchiveWrite, false, GetPlayRecordSeed(), kSaveArchiveBlockSize, -1,
                         nullptr);
  // Finish sends the whole file to the remote storage in one write.
  ok = ok && Serialize(archive) && archive.Finish();
  archive.Close();
  if (ok) dirty_ = 0;
  return ok;
}

bool PlayRecordData::ProbeLegacyFile() {
  const std::string name = GetFileName();
  if (!store::RemoteStorage::FileExists(name.c_str())) return true;
  SaveArchive archive(kLegacyVersion);
  bool ok = archive.Open(name.c_str(), kSaveArchiveRead, false, GetPlayRecordSeed(), kSaveArchiveBlockSize, -1,
                         nullptr) &&
            archive.Decompress();
  if (ok) {
    // The sections of the previous layout: ints and dates before markers
    // 1 to 8, then 128 ints.
    struct Section {
      int32_t ints;
      int32_t dates;
    };
    static constexpr Section kSections[] = {{3, 0}, {1, 0}, {0, 30}, {72, 0}, {3, 0}, {1, 0}, {1, 0}, {2, 0}};
    int32_t marker = 1;
    for (const Section& section : kSections) {
      SkipInts(archive, section.ints);
      SkipDates(archive, section.dates);
      ok = ok && archive.CheckInt(marker++);
    }
    SkipInts(archive, 128);
    ok = ok && archive.ErrorCount() == 0;
  }
  archive.Close();
  return ok;
}

bool PlayRecordData::IsEventFlag(int32_t i) const { return i >= 0 && i <= 1023 && TestBit(eventFlags_, i); }
bool PlayRecordData::IsStoryFlag(int32_t i) const { return i >= 0 && i <= 7 && TestBit(storyFlags_, i); }
bool PlayRecordData::IsExtraFlag(int32_t i) const { return i >= 0 && i <= 124 && TestBit(extraFlags_, i); }
bool PlayRecordData::IsOpenFlag(int32_t i) const { return i >= 0 && i <= 31 && TestBit(&openFlags_, i); }
bool PlayRecordData::IsCollectionFlag(int32_t i) const { return i >= 0 && i <= 49 && TestBit(collectionFlags_, i); }
bool PlayRecordData::IsRecordFlag(int32_t i) const { return i >= 0 && i <= 99 && TestBit(recordFlags_, i); }

bool PlayRecordData::IsAchieved(int32_t i, int32_t check) const {
  return check != 0 && i >= 0 && i < kAchievementCount && TestBit(achieved_, i);
}

void PlayRecordData::SetEventFlag(int32_t i, bool on) {
  if (i < 0 || i > 1023) return;
  SetBit(eventFlags_, i, on);
  dirty_ = 1;
}

void PlayRecordData::SetStoryFlag(int32_t i, bool on) {
  if (i < 0 || i > 7) return;
  SetBit(storyFlags_, i, on);
  dirty_ = 1;
}

void PlayRecordData::SetCollectionFlag(int32_t i, bool on) {
  if (i < 0 || i > 49) return;
  SetBit(collectionFlags_, i, on);
  dirty_ = 1;
}

void PlayRecordData::SetRecordFlag(int32_t i, bool on) {
  if (i < 0 || i > 99 || !AllowsRecords(0)) return;
  SetBit(recordFlags_, i, on);
  dirty_ = 1;
}

void PlayRecordData::SetStageValue(int32_t index, int32_t value) {
  if (index != 0 || value < 0 || value > 2 || !AllowsRecords(1)) return;
  stageValue_ = value;
  dirty_ = 1;
}

void PlayRecordData::SetAchieved(int32_t i, const PlayRecordDate& date) {
  if (i < 0 || i >= kAchievementCount) return;
  if (!TestBit(achieved_, i)) dates_[i] = date;
  SetBit(achieved_, i, true);
  dirty_ = 1;
}

const PlayRecordDate& PlayRecordData::GetUnlockDate(int32_t i) const {
  static const PlayRecordDate kNone;
  return i >= 0 && i < kAchievementCount ? dates_[i] : kNone;
}

void PlayRecordData::SetUnlockNotice(int32_t value) { g_unlockNotice.store(value); }
int32_t PlayRecordData::GetUnlockNotice() { return g_unlockNotice.load(); }
