#include "game/system/game_options.h"

#include <cstring>

#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/system/message_tables.h"
#include "game/system/option_archive.h"
#include "game/system/world_link.h"
#include "lib/qwinsys/pad_mode.h"

namespace {

// Where an option id lives.
enum class Field : uint8_t {
  kNone,
  kI32,
  kI8,       // stores the low byte, reads it signed
  kBool8,    // stores value != 0
  kU8,
  kU16,
  kAlways1,  // id 38
  kScreen,   // id 0
  kBit,
  kSetOnlyBit,  // id 50: Get answers -1
  kGetOneBit,   // id 53: Get answers 1
  kTwoBit,
  kLogMode,
  kLogBit,
};

struct OptionField {
  Field field;
  int8_t bit;  // flag bit, level shift or log bit
};

constexpr OptionField kNoField{Field::kNone, 0};
constexpr OptionField I32{Field::kI32, 0};
constexpr OptionField I8{Field::kI8, 0};
constexpr OptionField B8{Field::kBool8, 0};
constexpr OptionField Bit(int8_t n) { return {Field::kBit, n}; }

constexpr OptionField kFields[kOptionCount] = {
    /*0*/ {Field::kScreen, 0}, I32, I32, I32, I32, I32, I32, I32, I32, I32,
    /*10*/ I32, {Field::kTwoBit, 0}, {Field::kTwoBit, 2}, {Field::kTwoBit, 4}, {Field::kTwoBit, 6},
    {Field::kTwoBit, 8}, {Field::kTwoBit, 10}, I32, I32, I32,
    /*20*/ I32, I32, I32, I32, I32, kNoField, kNoField, I32, kNoField, kNoField,
    /*30*/ kNoField, kNoField, I32, Bit(0), Bit(1), Bit(2), Bit(51), Bit(3), {Field::kAlways1, 0}, I32,
    /*40*/ Bit(20), I32, I32, B8, I32, B8, B8, B8, B8, Bit(4),
    /*50*/ {Field::kSetOnlyBit, 5}, I32, I32, {Field::kGetOneBit, 6}, Bit(7), I32, Bit(8), Bit(9), Bit(10), Bit(11),
    /*60*/ Bit(13), Bit(14), Bit(23), Bit(24), Bit(25), Bit(27), I8, Bit(28), kNoField, kNoField,
    /*70*/ Bit(31), B8, Bit(32), kNoField, B8, Bit(35), I32, Bit(36), Bit(37), Bit(38),
    /*80*/ I32, Bit(39), Bit(40), kNoField, kNoField, Bit(43), Bit(44), Bit(45), I32, Bit(46),
    /*90*/ I32, I8, I32, I32, {Field::kU16, 0}, I32, I32, Bit(48), Bit(49), Bit(50),
    /*100*/ kNoField, I32, {Field::kLogMode, 9}, {Field::kLogBit, 0}, {Field::kLogBit, 1}, {Field::kLogBit, 2},
    {Field::kLogBit, 3}, {Field::kLogBit, 4}, {Field::kLogBit, 5}, {Field::kLogBit, 6},
    /*110*/ {Field::kLogBit, 7}, {Field::kLogBit, 8}, I8, {Field::kU8, 0},
};

constexpr uint64_t kConstructedFlags = 0xC011B000003C0ull;
constexpr int32_t kLastFlagBit = 52;
constexpr uint16_t kAllLogCategories = 511;

}  // namespace

void CopyFlagBit(uint64_t* dst, int32_t bit, uint64_t src) {
  if (bit < 0 || bit > kLastFlagBit) return;
  const uint64_t mask = 1ull << bit;
  *dst = (*dst & ~mask) | (src & mask);
}

int32_t TestFlagBit(uint64_t word, int32_t bit) {
  if (bit < 0 || bit > kLastFlagBit) return 0;
  return static_cast<int32_t>((word >> bit) & 1);
}

// ------------------------------------------------------------- GameOptions

GameOptions::GameOptions() {
  flags_ = kConstructedFlags;
  std::memset(entryBytes_, 0xFF, sizeof entryBytes_);
  ResetGameSettings();
  ResetSystemSettings();
}

void GameOptions::SetFlag(int32_t bit, bool on) {
  if (bit < 0 || bit > 63) return;
  if (on) {
    flags_ |= 1ull << bit;
  } else {
    flags_ &= ~(1ull << bit);
  }
}

void GameOptions::ResetGameSettings() {
  Set(3, 0);
  Set(4, 1);
  Set(5, 0);
  Set(6, 2);
  Set(7, PadModeFlag != 0 ? 1 : 3);
  for (int32_t id : {8, 9, 10}) Set(id, 1);
  for (int32_t id = 11; id <= 16; ++id) Set(id, 0);
  for (int32_t id = 17; id <= 20; ++id) Set(id, 100);
  for (int32_t id : {21, 43, 44, 45, 46, 55, 71, 74, 76, 88, 90, 92, 93, 66}) Set(id, 0);
  for (int32_t id : {38, 47, 48, 80, 94, 96, 101, 113}) Set(id, 1);
  Set(91, -1);
  Set(95, 2);
}

void GameOptions::ResetSystemSettings() {
  Set(39, 1);
  Set(kOptScreenSize, (900 << 16) | 1600);
  Set(51, 0);
  Set(1, 0);
  Set(2, 0);
  Set(22, 1);
  Set(23, 0);
  for (int32_t bit = 0; bit <= 3; ++bit) SetFlag(bit, true);
  Set(24, 0);
  Set(27, 3);
  Set(32, 2);
  for (int32_t bit : {11, 12, 22}) SetFlag(bit, false);
  SetFlag(8, true);
  SetFlag(9, true);
  Set(52, 100);
  Set(42, 0);
  SetFlag(6, true);
  for (int32_t i = 0; i < kOptionTableSize; ++i) table_[i] = i;
  table_[12] = table_[13] = -1;
  for (int32_t bit : {25, 26, 31, 37, 46, 48, 49}) SetFlag(bit, false);
  for (int32_t bit : {27, 32, 50, 51}) SetFlag(bit, true);
  logWord_ = kAllLogCategories;
  Set(kOptLogMode, 0);
  Set(112, 1);
}

int32_t GameOptions::Get(int32_t id, int32_t stored) const {
  if (id < 0 || id >= kOptionCount) return -1;
  if (stored == 0 && (id == 5 || id == 9)) {
    SystemWorldLink& world = SystemWorld();
    if (world.PlayHasFixedRulesMark()) {
      if (id == 5 && world.PlayFixedRuleTest() != 0) return 2;
      if (id == 9 && world.PlayRuleLocked() != 0) return 0;
    }
  }
  const OptionField f = kFields[id];
  switch (f.field) {
    case Field::kNone: return -1;
    case Field::kI32: return values_[id];
    case Field::kI8: return static_cast<int8_t>(values_[id]);
    case Field::kBool8: return static_cast<int8_t>(values_[id]);
    case Field::kU8: return static_cast<uint8_t>(values_[id]);
    case Field::kU16: return static_cast<uint16_t>(values_[id]);
    case Field::kAlways1: return 1;
    case Field::kScreen: return static_cast<int32_t>((uint32_t{screenHeight_} << 16) | screenWidth_);
    case Field::kBit: return static_cast<int32_t>((flags_ >> f.bit) & 1);
    case Field::kSetOnlyBit: return -1;
    case Field::kGetOneBit: return 1;
    case Field::kTwoBit: return static_cast<int32_t>((levels_ >> f.bit) & 3);
    case Field::kLogMode: return (logWord_ >> 9) & 3;
    case Field::kLogBit: return GetLogSwitch(f.bit);
  }
  return -1;
}

void GameOptions::Set(int32_t id, int32_t value) {
  if (id < 0 || id >= kOptionCount) return;
  const OptionField f = kFields[id];
  switch (f.field) {
    case Field::kNone: return;
    case Field::kI32: values_[id] = value; return;
    case Field::kI8: values_[id] = static_cast<int8_t>(value); return;
    case Field::kBool8: values_[id] = value != 0 ? 1 : 0; return;
    case Field::kU8: values_[id] = static_cast<uint8_t>(value); return;
    case Field::kU16: values_[id] = static_cast<uint16_t>(value); return;
    case Field::kAlways1: values_[id] = 1; return;
    case Field::kScreen:
      screenWidth_ = static_cast<uint16_t>(value & 0xFFFF);
      screenHeight_ = static_cast<uint16_t>((static_cast<uint32_t>(value) >> 16) & 0xFFFF);
      return;
    case Field::kBit:
    case Field::kSetOnlyBit:
    case Field::kGetOneBit: SetFlag(f.bit, value != 0); return;
    case Field::kTwoBit:
      levels_ = (levels_ & ~(3ull << f.bit)) | ((static_cast<uint64_t>(value) & 3) << f.bit);
      return;
    case Field::kLogMode:
      logWord_ = static_cast<uint16_t>((logWord_ & ~(3u << 9)) | ((static_cast<uint32_t>(value) & 3) << 9));
      return;
    case Field::kLogBit: SetLogSwitch(f.bit, value != 0); return;
  }
}

void GameOptions::ApplyCgQualityPreset() {
  // Qualities outside 0-2 are taken as the nearest one.
  const int32_t quality = Get(kOptCgQuality);
  if (quality <= 0) {
    Set(kOpt3dSoldiers, 0);
    Set(kOptCameraFar, 1);
    Set(kOptOtherGraph, 0);
  } else {
    Set(kOpt3dSoldiers, 1);
    Set(kOptCameraFar, 3);
    Set(kOptOtherGraph, 2);
  }
}

void GameOptions::ResetPages(int32_t mode, int32_t variant) {
  for (int32_t bit : {0, 1, 2, 51}) SetFlag(bit, true);
  for (int32_t page : {1, 2, 3, 4}) {
    if (page == 3 && mode != 0) continue;
    int32_t count = 0;
    const OptionPageRow* rows = OptionPages().Defaults(page, &count);
    for (int32_t i = 0; rows != nullptr && i < count; ++i) {
      if (!OptionPages().RowApplies(rows[i].id, mode, variant)) continue;
      if (rows[i].padOnly != 0 && PadModeFlag == 0) continue;
      Set(rows[i].id, rows[i].value);
    }
  }
}

bool GameOptions::Equals(const GameOptions& o) const {
  if (std::memcmp(values_, o.values_, sizeof values_) != 0) return false;
  if (flags_ != o.flags_ || levels_ != o.levels_ || logWord_ != o.logWord_) return false;
  if (screenWidth_ != o.screenWidth_ || screenHeight_ != o.screenHeight_) return false;
  if (std::memcmp(table_, o.table_, sizeof table_) != 0) return false;
  if (std::memcmp(entryBytes_, o.entryBytes_, sizeof entryBytes_) != 0) return false;
  if (std::memcmp(looseBytes_, o.looseBytes_, sizeof looseBytes_) != 0 || looseWord_ != o.looseWord_) return false;
  if (std::memcmp(shorts_, o.shorts_, sizeof shorts_) != 0) return false;
  if (std::memcmp(grid_, o.grid_, sizeof grid_) != 0) return false;
  for (int i = 0; i < 3; ++i) {
    if (cameraPoint_[i] != o.cameraPoint_[i]) return false;
  }
  for (int i = 0; i < 4; ++i) {
    if (static_cast<float>(cameraInts_[i]) != static_cast<float>(o.cameraInts_[i])) return false;
  }
  return cameraByte_ == o.cameraByte_ && ruleSwitches_ == o.ruleSwitches_;
}

int32_t GameOptions::Volume(int32_t bit, int32_t id) const {
  if (!TestFlag(kFlagSoundOn) || !TestFlag(bit)) return 0;
  const float master = static_cast<float>(Get(kOptMasterVolume));
  return static_cast<int32_t>(static_cast<float>(Get(id)) * master / 100.0f);
}

int32_t GameOptions::GetMusicVolume() const { return Volume(kFlagBgm, kOptMusicVolume); }
int32_t GameOptions::GetEffectVolume() const { return Volume(kFlagEffects, kOptEffectVolume); }
int32_t GameOptions::GetVoiceVolume() const { return Volume(kFlagVoice, kOptVoiceVolume); }

bool GameOptions::IsLogCategoryShown(int32_t category) const {
  // Read unsigned, so the categories that are never shown (-1) stay hidden.
  const uint32_t k = static_cast<uint32_t>(category);
  if (k > 10) return false;
  if (k < 9 && (logWord_ & (1u << 9)) != 0) return true;
  if (k < 9 && (logWord_ & (1u << 10)) != 0) return false;
  return ((logWord_ >> k) & 1u) != 0;
}

int32_t GameOptions::GetLogSwitch(int32_t k) const {
  if (k < 0 || k > 10) return 0;
  const int32_t mode = (logWord_ >> 9) & 3;
  if (k < 9 && mode == 0) return 1;
  if (k < 9 && mode == 1) return 0;
  return (logWord_ >> k) & 1;
}

void GameOptions::SetLogSwitch(int32_t k, bool on) {
  if (k < 0 || k > 10) return;
  if (on) {
    logWord_ = static_cast<uint16_t>(logWord_ | (1u << k));
  } else {
    logWord_ = static_cast<uint16_t>(logWord_ & ~(1u << k));
  }
}

void GameOptions::GetCameraState(float point[3], int32_t ints[4], uint8_t* extra) const {
  for (int i = 0; i < 3; ++i) point[i] = cameraPoint_[i];
  for (int i = 0; i < 4; ++i) ints[i] = cameraInts_[i];
  if (extra != nullptr) *extra = cameraByte_;
}

void GameOptions::SetCameraState(const float point[3], const int32_t ints[4], uint8_t extra) {
  for (int i = 0; i < 3; ++i) cameraPoint_[i] = point[i];
  for (int i = 0; i < 4; ++i) cameraInts_[i] = ints[i];
  cameraByte_ = extra;
}

// -------------------------------------------------------------- SystemData

SystemData& SystemData::GetInstance() {
  static SystemData instance;  // built once, thread-safe
  return instance;
}

SystemData::SystemData() { Reset(); }

void SystemData::Reset() {
  disableDeferredC_ = 0;
  current_.ResetGameSettings();
  NormaliseTwoBitTables(1);
  dirty_ = true;
  strings_[0].clear();
  strings_[1].clear();
  static constexpr uint8_t kRecordDefaults[3][7] = {{1, 1, 1, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}};
  std::memcpy(records_, kRecordDefaults, sizeof records_);
  screenMemory_ = 0;
  for (uint64_t& w : twoBit_) w = 0;
  ints_[0] = -1;
  ints_[1] = 1;
}

void SystemData::CommitOptions(const GameOptions& options) {
  if (!options.Equals(saved_)) dirty_ = true;
  saved_ = options;
}

void SystemData::ApplySavedOptions() {
  saved_.ApplyCgQualityPreset();
  current_ = saved_;
}

void SystemData::NormaliseTwoBitTables(int32_t all) {
  static constexpr uint8_t kValues[7][6] = {{0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 2, 2},
                                            {2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1},
                                            {1, 1, 1, 1, 1, 1}};
  const int32_t words = all != 0 ? 7 : 4;
  for (int32_t w = 0; w < words; ++w) {
    for (int32_t n = 0; n < 6; ++n) {
      if (GetTwoBitValue(w, n) != kValues[w][n]) {
        SetTwoBitValue(w, n, kValues[w][n]);
        dirty_ = true;
      }
    }
  }
}

int32_t SystemData::GetTwoBitValue(int32_t word, int32_t n) const {
  if (word < 0 || word >= 7 || n < 0 || n >= 6) return 0;
  return static_cast<int32_t>((twoBit_[word] >> (2 * n)) & 3);
}

void SystemData::SetTwoBitValue(int32_t word, int32_t n, int32_t value) {
  if (word < 0 || word >= 7 || n < 0 || n >= 6) return;
  twoBit_[word] = (twoBit_[word] & ~(3ull << (2 * n))) | ((static_cast<uint64_t>(value) & 3) << (2 * n));
}

int32_t SystemData::GetTimeLimitLevel() const {
  if (SystemWorld().PlayFlagBit2()) return 4;
  return current_.Get(kOptTimeLimit);
}

int32_t SystemData::GetTimeLimit() const {
  if (SystemWorld().PlayFlagBit2()) return 15;
  static constexpr int32_t kLimits[4] = {2147483647, 45, 35, 25};
  const int32_t level = current_.Get(kOptTimeLimit);
  return level >= 0 && level < 4 ? kLimits[level] : kLimits[0];
}

int32_t SystemData::GetRuleSwitch(int32_t n) const {
  if (n < 0 || n > 4) return 0;
  return static_cast<int32_t>((current_.ruleSwitches_ >> n) & 1);
}

void SystemData::SetRuleSwitch(int32_t n, bool on) {
  if (n < 0 || n > 4) return;
  if (on) {
    current_.ruleSwitches_ |= 1ull << n;
  } else {
    current_.ruleSwitches_ &= ~(1ull << n);
  }
}

using option_archive::Transfer;
using option_archive::TransferOption;

bool SystemData::Serialize(SaveArchive& archive) {
  GameOptions& o = current_;
  const bool reading = archive.IsReading();
  const int32_t version = archive.GetVersion();
  if (reading) current_ = saved_;
  option_archive::TransferRuleOptions(archive, o);
  TransferOption<int32_t>(archive, o, 9);
  TransferOption<uint16_t>(archive, o, 94);
  if (version < save_version::kOption10) {
    int32_t placeholder = 0;
    Transfer(archive, placeholder);
    if (reading) o.Set(10, saved_.Get(10));
  } else if (version == save_version::kOption10) {
    if (reading) o.Set(10, saved_.Get(10));
  } else {
    TransferOption<int32_t>(archive, o, 10);
  }
  TransferOption<int32_t>(archive, o, 80);
  TransferOption<int32_t>(archive, o, 8);
  TransferOption<int32_t>(archive, o, 55);
  TransferOption<int8_t>(archive, o, 43);
  TransferOption<int32_t>(archive, o, 44);
  TransferOption<int8_t>(archive, o, 45);
  TransferOption<int8_t>(archive, o, 46);
  TransferOption<int8_t>(archive, o, 74);
  Transfer(archive, o.levels_);
  TransferOption<int8_t>(archive, o, 91);
  for (float& f : o.cameraPoint_) Transfer(archive, f);
  for (int32_t& i : o.cameraInts_) Transfer(archive, i);
  Transfer(archive, o.cameraByte_);
  if (version > save_version::kOption96) {
    TransferOption<int32_t>(archive, o, 96);
  } else if (reading) {
    o.Set(96, 1);
  }
  if (version > save_version::kOption101) {
    TransferOption<int32_t>(archive, o, 101);
  } else if (reading) {
    o.Set(101, 1);
  }
  if (version > save_version::kOption4) {
    TransferOption<int32_t>(archive, o, 4);
  } else if (reading) {
    o.Set(4, saved_.Get(4));
  }
  if (version > save_version::kOption113) {
    TransferOption<uint8_t>(archive, o, 113);
  } else if (reading) {
    o.Set(113, 1);
  }
  return archive.ErrorCount() == 0;
}

// ------------------------------------------------------------ option texts

namespace {

struct NameRow {
  int16_t id;
  int32_t msg;
};

constexpr NameRow kOptionNames[] = {
    {0, 25876},   {3, 25889},   {5, 25562},   {6, 25559},   {7, 25878},   {8, 25893},   {9, 25566},
    {10, 26552},  {11, 25983},  {12, 25982},  {15, 25960},  {16, 25569},  {17, 25881},  {18, 25882},
    {19, 25883},  {20, 25884},  {21, 25885},  {22, 25877},  {39, 25875},  {41, 25879},  {55, 25556},
    {66, 25888},  {71, 25564},  {76, 25891},  {90, 25880},  {95, 25890},  {96, 25961},  {97, 25974},
    {98, 25975},  {99, 25978},  {101, 26222}, {102, 26699}, {103, 25388}, {104, 25972}, {105, 25269},
    {106, 25270}, {107, 25290}, {109, 26702}, {110, 25449}, {111, 25327}, {112, 26906}, {113, 27165},
};

struct ValueRow {
  int16_t ids[10];  // option ids sharing the row, ended by -1
  int32_t msgs[5];  // -1: no value
};

constexpr ValueRow kOptionValues[] = {
    {{3, -1}, {25897, 25898, 25899, 25900, 25924}},
    {{5, -1}, {25392, 25902, 25561, -1, -1}},
    {{6, -1}, {25561, 25903, 25904, 25905, -1}},
    {{7, -1}, {25898, 25899, 25900, 25897, -1}},
    {{8, 9, 10, 71, 113, -1}, {25561, 25560, -1, -1, -1}},
    {{11, 12, -1}, {25903, 25917, 25905, -1, -1}},
    {{15, -1}, {25987, 25917, 25986, -1, -1}},
    {{16, -1}, {25984, 25917, 25985, -1, -1}},
    {{21, -1}, {25886, 25887, -1, -1, -1}},
    {{22, -1}, {25916, 25917, 25918, -1, -1}},
    {{39, -1}, {25895, 25894, 25896, -1, -1}},
    {{41, 90, -1}, {25901, 25897, -1, -1, -1}},
    {{55, -1}, {25558, 25557, -1, -1, -1}},
    {{66, -1}, {25921, 25922, 25923, 25897, -1}},
    {{95, 112, -1}, {25898, 25899, 25900, -1, -1}},
    {{96, -1}, {25561, 25560, 25900, -1, -1}},
    {{97, 98, -1}, {25976, 25977, -1, -1, -1}},
    {{99, 103, 104, 105, 106, 107, 108, 109, 110, 111}, {25980, 25979, -1, -1, -1}},
    {{101, -1}, {25561, 25392, -1, -1, -1}},
    {{102, -1}, {26700, 26701, 26622, -1, -1}},
};

}  // namespace

const char16_t* GetOptionNameText(int32_t id) {
  for (const NameRow& row : kOptionNames) {
    if (row.id == id) {
      const uint32_t msg = static_cast<uint32_t>(row.msg);
      return msg >= 24960 && msg <= 29059 ? GetMsgText(msg) : EmptyText();
    }
  }
  return EmptyText();
}

const char16_t* GetOptionValueText(int32_t id, int32_t value) {
  if (id == 76) {
    if (value >= 0 && value <= 2) return GetMsgText(25570 + static_cast<uint32_t>(value));
    if (value == 3) return GetMsgText(26621);
    if (value >= 4 && value <= 6) return GetMsgText(26622);
    return EmptyText();
  }
  if (value < 0 || value > 4) return EmptyText();
  for (const ValueRow& row : kOptionValues) {
    for (int16_t rowId : row.ids) {
      if (rowId == -1) break;
      if (rowId == id) {
        const int32_t msg = row.msgs[value];
        return msg < 0 ? EmptyText() : GetMsgText(static_cast<uint32_t>(msg));
      }
    }
  }
  return EmptyText();
}

bool GetOptionValueRange(int32_t id, int32_t* lo, int32_t* hi) {
  int32_t last = -1;
  if (id == 3) {
    last = 3;  // the value table's fifth text is the level a game fixes
  } else if (id == 76) {
    last = 6;
  } else if (id >= 17 && id <= 20) {
    last = 100;
  } else if (id == 42) {
    last = 2;
  } else {
    for (const ValueRow& row : kOptionValues) {
      for (int16_t rowId : row.ids) {
        if (rowId == -1) break;
        if (rowId != id) continue;
        for (int32_t v = 0; v < 5 && row.msgs[v] >= 0; ++v) last = v;
      }
    }
  }
  if (last < 0) return false;
  if (lo != nullptr) *lo = 0;
  if (hi != nullptr) *hi = last;
  return true;
}
