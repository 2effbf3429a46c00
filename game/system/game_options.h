#pragma once
// The options record and the system-data singleton that holds the current
// options (what the game reads) and the saved options (what the system file
// and the registry keep).
//
// Options are addressed by id (0-113). Each id lives in a field of its own
// width, a bit of the 64-bit flag word, a 2-bit field of the level word or a
// bit of the 16-bit log-switch word; ids without a field read -1 and ignore
// writes.

#include <cstdint>
#include <string>

class SaveArchive;

constexpr int32_t kOptionCount = 114;
constexpr int32_t kOptionTableSize = 32;
constexpr int32_t kOptionEntryBytes = 26;
constexpr int32_t kOptionGridSize = 11;

// Option ids the code names.
enum OptionId : int32_t {
  kOptScreenSize = 0,
  kOptAdapter = 1,
  kOptOutput = 2,
  kOptTimeLimit = 3,
  kOptMasterVolume = 17,
  kOptMusicVolume = 18,
  kOptEffectVolume = 19,
  kOptVoiceVolume = 20,
  kOptCgQuality = 22,
  kOptHwCursor = 23,
  kOptSwapEffect = 24,
  kOptCameraFar = 27,
  kOptOtherGraph = 32,
  kOptAlwaysOne = 38,
  kOptWindowMode = 39,
  kOptFirstBoot = 50,
  kOptAutosaveDisable = 66,
  kOpt3dSoldiers = 70,
  kOptLastSaveSlot = 91,
  kOptLogMode = 102,
};

// Bits of the flag word the code names.
enum OptionFlagBit : int32_t {
  kFlagBgm = 0,
  kFlagEffects = 1,
  kFlagVoice = 2,
  kFlagMovie = 3,
  kFlagFirstBoot = 5,
  kFlagCpuCheck = 8,
  kFlagSystemInfo = 9,
  kFlagIntervalImmediate = 11,
  kFlagCaptureEnable = 13,
  kFlagOption61 = 14,
  kFlagShadow = 18,
  kFlag3dSoldiers = 31,
  kFlagUiTexSize = 43,
  kFlagSoundOn = 51,
  kFlagFileVersion6 = 52,
};

// Copy or test one bit (0-52) of a flag word; higher bits are ignored or
// read 0.
void CopyFlagBit(uint64_t* dst, int32_t bit, uint64_t src);
int32_t TestFlagBit(uint64_t word, int32_t bit);

class GameOptions {
 public:
  GameOptions();
  GameOptions(const GameOptions&) = default;
  GameOptions& operator=(const GameOptions&) = default;
  ~GameOptions() = default;

  void ResetGameSettings();
  void ResetSystemSettings();

  // The value of an option; -1 for an id without a field. stored = 0 asks
  // for the effective value of ids 5 and 9.
  int32_t Get(int32_t id, int32_t stored = 1) const;
  void Set(int32_t id, int32_t value);

  void ApplyCgQualityPreset();
  // Puts the default rows of the options pages back (mode 0 also page 3).
  void ResetPages(int32_t mode, int32_t variant);
  bool Equals(const GameOptions& other) const;

  int32_t GetMusicVolume() const;
  int32_t GetEffectVolume() const;
  int32_t GetVoiceVolume() const;

  int32_t GetLogSwitch(int32_t k) const;
  void SetLogSwitch(int32_t k, bool on);
  void SetLogMode(int32_t mode) { Set(kOptLogMode, mode); }
  // Whether the message log shows records of the category: none above 10;
  // for 0-8 the log mode's bit 9 shows all and its bit 10 hides all, else
  // (and for 9 and 10) the category's own bit decides.
  bool IsLogCategoryShown(int32_t category) const;

  void GetCameraState(float point[3], int32_t ints[4], uint8_t* extra) const;
  void SetCameraState(const float point[3], const int32_t ints[4], uint8_t extra);

  uint64_t GetFlags() const { return flags_; }
  void SetFlag(int32_t bit, bool on);
  bool TestFlag(int32_t bit) const { return TestFlagBit(flags_, bit) != 0; }
  uint64_t GetRuleSwitches() const { return ruleSwitches_; }

 private:
  friend class SystemData;

  int32_t Volume(int32_t bit, int32_t id) const;

  int32_t values_[kOptionCount] = {};  // the scalar options by id
  uint64_t flags_ = 0;
  uint64_t levels_ = 0;       // ids 11-16, two bits each
  uint16_t logWord_ = 0;      // ids 103-111 in bits 0-8, the log mode in bits 9-10
  uint16_t screenWidth_ = 0;
  uint16_t screenHeight_ = 0;
  int32_t table_[kOptionTableSize] = {};
  uint8_t entryBytes_[kOptionEntryBytes] = {};
  uint8_t looseBytes_[2] = {};
  uint16_t looseWord_ = 0;
  int16_t shorts_[6] = {};
  int16_t grid_[kOptionGridSize][kOptionGridSize] = {};
  float cameraPoint_[3] = {};
  int32_t cameraInts_[4] = {};
  uint8_t cameraByte_ = 0;
  uint64_t ruleSwitches_ = 0;  // bits 0-4
};

class SystemData {
 public:
  static SystemData& GetInstance();

  void Reset();
  // The game-rule block of a save game; true when the archive counted no
  // error.
  bool Serialize(SaveArchive& archive);

  // The system file (see system_file.cpp).
  bool SerializeSystemFile(SaveArchive& archive);
  int32_t LoadSystemFile();
  bool SaveSystemFile();

  // The registry settings (see registry_settings.cpp).
  void ReadRegistrySettings();
  void WriteRegistrySettings();
  void LogEnvironment();

  void CommitOptions(const GameOptions& options);
  void SetCurrentOptions(const GameOptions& options) { current_ = options; }
  void ApplySavedOptions();
  void NormaliseTwoBitTables(int32_t all);
  int32_t GetTwoBitValue(int32_t word, int32_t n) const;
  void SetTwoBitValue(int32_t word, int32_t n, int32_t value);

  GameOptions& GetCurrentOptions() { return current_; }
  GameOptions& GetSavedOptions() { return saved_; }

  int32_t GetCgQuality() const { return current_.Get(22); }
  int32_t GetOption21() const { return current_.Get(21); }
  int32_t GetOption6() const { return current_.Get(6); }
  int32_t GetOption38() const { return current_.Get(38); }
  int32_t GetOption48() const { return current_.Get(48); }
  int32_t GetOption71() const { return current_.Get(71); }
  int32_t GetOption74() const { return current_.Get(74); }
  int32_t GetOption112() const { return current_.Get(112); }
  int32_t GetNameDisplay() const { return current_.Get(55); }
  int32_t GetBgmOn() const { return current_.Get(33); }
  int32_t GetEffectOn() const { return current_.Get(34); }
  int32_t GetVoiceOn() const { return current_.Get(35); }
  int32_t GetIntervalImmediate() const { return current_.Get(59); }
  int32_t GetCaptureEnabled() const { return current_.Get(60); }
  int32_t GetOption61() const { return current_.Get(61); }
  bool IsWindowMode1() const { return current_.Get(39) == 1; }
  bool IsWindowMode2() const { return current_.Get(39) == 2; }
  bool HasLastSaveSlot() const { return static_cast<uint32_t>(current_.Get(91)) <= 5; }
  int32_t GetOption5() const { return current_.Get(5, 0); }
  int32_t GetOption9() const { return current_.Get(9, 0); }
  bool IsDirty() const { return dirty_; }
  int32_t GetMusicVolume() const { return current_.GetMusicVolume(); }
  int32_t GetEffectVolume() const { return current_.GetEffectVolume(); }
  int32_t GetVoiceVolume() const { return current_.GetVoiceVolume(); }

  int32_t GetTimeLimitLevel() const;
  // The officer-lifespan setting (2: no natural deaths).
  int32_t GetLifespanMode() const;
  int32_t GetTimeLimit() const;

  int32_t GetRuleSwitch(int32_t n) const;
  void SetRuleSwitch(int32_t n, bool on);

  int32_t GetScreenMemory() const { return screenMemory_; }
  void SetScreenMemory(int32_t value) { screenMemory_ = value; }
  int32_t GetDisableDeferredContexts() const { return disableDeferredC_; }
  int32_t GetDialogInt() const { return ints_[0]; }
  void SetDialogInt(int32_t value) { ints_[0] = value; }
  const uint8_t* GetRecord(int32_t n) const { return records_[n]; }

  SystemData(const SystemData&) = delete;
  SystemData& operator=(const SystemData&) = delete;

 private:
  SystemData();
  ~SystemData() = default;

  GameOptions current_;
  GameOptions saved_;
  int32_t screenMemory_ = 0;
  uint64_t twoBit_[7] = {};
  uint8_t records_[3][7] = {};
  int32_t ints_[2] = {-1, 1};
  std::u16string strings_[2];
  bool dirty_ = false;
  std::u16string wideText_;
  int32_t disableDeferredC_ = 0;
};

// The option's name text for the options screens, and the text of one of
// its values; the empty text where there is none.
const char16_t* GetOptionNameText(int32_t id);
const char16_t* GetOptionValueText(int32_t id, int32_t value);
// The values option id may take, lo to hi, where the game gives them (the
// values the options screens offer, the volumes 0-100, the face-picture
// sets 0-2); false for an option whose values are not bounded.
bool GetOptionValueRange(int32_t id, int32_t* lo, int32_t* hi);
