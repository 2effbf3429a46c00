#pragma once
// The play records: the player's lasting progress across all games of one
// user (earned achievements with their dates, seen events, founded clans,
// open extras), kept per language in the remote storage ("prdataN" +
// language tag + ".z26").
//
// A load reads into a temporary record and takes it over only when the
// whole file was read and matched, so a damaged file never leaves a record
// half loaded.

#include <cstdint>
#include <string>

class SaveArchive;

constexpr int32_t kAchievementCount = 39;
constexpr int32_t kPlayRecordVersion = 3;
constexpr uint32_t kPlayRecordMagic = 0x504B5052u;  // the bytes R, P, K, P

// The stored date of a record: year 0 when never set.
struct PlayRecordDate {
  int16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
  uint8_t hour = 0;
};

class PlayRecordData {
 public:
  static PlayRecordData& GetInstance();

  void Reset();
  // One more clan destroyed by the player's clan.
  void CountClanDestroyed();
  // The two-way serialiser of the file layout; false at the first marker
  // that does not match, and after a complete read with a wrong magic (which
  // shows system message 42 and resets the record).
  bool Serialize(SaveArchive& archive);
  // Reads the file when it exists; true only when all of it was read.
  bool Load();
  bool Save();
  // Reads the previous edition's record file to see that it is whole; true
  // when it is absent or every marker matched. Nothing read is kept.
  bool ProbeLegacyFile();

  bool IsEventFlag(int32_t i) const;
  bool IsStoryFlag(int32_t i) const;
  bool IsExtraFlag(int32_t i) const;
  bool IsOpenFlag(int32_t i) const;
  bool IsCollectionFlag(int32_t i) const;
  bool IsRecordFlag(int32_t i) const;
  bool IsAchieved(int32_t i, int32_t check) const;
  void SetEventFlag(int32_t i, bool on);
  void SetStoryFlag(int32_t i, bool on);
  void SetCollectionFlag(int32_t i, bool on);
  void SetRecordFlag(int32_t i, bool on);
  void SetStageValue(int32_t index, int32_t value);
  int32_t GetStageValue() const { return stageValue_; }
  // Marks achievement i earned at the given date (the achievement layer's
  // part of an unlock).
  void SetAchieved(int32_t i, const PlayRecordDate& date);
  const PlayRecordDate& GetUnlockDate(int32_t i) const;
  bool IsDirty() const { return dirty_ != 0; }
  // The monthly play-record check of the running game; true when it set
  // the record.
  bool CheckMonthlyRecord(int32_t flag, int32_t flag2, int32_t a);
  // One more on play-record counter n (the development counters among
  // them).
  void AddCounter(int32_t counter);
  // Sets (set 1) or clears the seen bit of movie 0..7.
  void MarkMovieSeen(int32_t movie, int32_t set);
  // Marks the platform's achievements in the records (the title, before
  // reading them).
  void SyncAchievements();

  static void SetUnlockNotice(int32_t value);
  static int32_t GetUnlockNotice();

  // The file and remote-storage name.
  static std::string GetFileName();

  PlayRecordData();

 private:
  bool SerializeBody(SaveArchive& archive);

  uint32_t magic_ = kPlayRecordMagic;
  uint32_t version_ = kPlayRecordVersion;
  uint32_t achieved_[2] = {};
  PlayRecordDate dates_[kAchievementCount];
  uint32_t recordFlags_[4] = {};
  int32_t stageValue_ = 0;
  uint8_t fiveBytes_[5] = {};
  uint8_t oneByte_ = 0;
  uint32_t eventFlags_[32] = {};
  uint32_t storyFlags_[2] = {};
  uint32_t extraFlags_[8] = {};
  uint32_t openFlags_ = 0;
  uint32_t collectionFlags_[2] = {};
  int32_t dirty_ = 0;
};

// The seed of the record file's scrambling: the low 32 bits of the
// platform user's id.
uint32_t GetPlayRecordSeed();

// Unlocks achievement n (1-38): recorded with its date in the play records
// and reported to the platform, when the game allows it (check_allowed)
// and achievement 0 once all are earned (check_complete).
void UnlockAchievementN(int32_t n, int32_t check_allowed, int32_t check_complete, int32_t skip_platform);
