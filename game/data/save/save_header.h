#pragma once
// The fixed header at the front of every save file (after its version
// word): what the save and load screens show for a slot without reading
// the body, and the magic, format version and compressed flag the reader
// checks.

#include <cstdint>
#include <string>

#include "game/base/save_versions.h"

class SaveArchive;
struct SaveGameJob;

constexpr uint32_t kSaveHeaderBytes = 4050;  // version 139 and later
constexpr int32_t kProvinceMapEntries = 1883;

struct SaveHeader {
  SaveHeader();

  // Reads or writes the stream form by the archive's mode and version;
  // true when the archive has counted no error.
  bool Serialize(SaveArchive& archive);
  // The magic written and the version byte 255: a slot that cannot be used.
  void MarkUnusable();
  // The play-mode byte; the slot marked unusable (version 255); a version
  // the save list shows (162-239).
  int32_t GetPlayMode() const { return play_mode; }
  bool IsUnusable() const { return version == 255; }
  bool IsListedVersion() const { return version >= 162 && version <= 239; }

  uint8_t magic[16] = {};
  char16_t player_name[10] = {};
  char16_t play_title[12] = {};
  char16_t comment[51] = {};
  int16_t save_time[8] = {};  // year, month, 0, day, hour, minute, second, 0
  int16_t provinces[kProvinceMapEntries] = {};
  int32_t zero32 = 0;
  int32_t strength = 0;
  int32_t corps_value_a = 0;
  int32_t corps_value_b = 0;
  int16_t game_year = 0;
  uint8_t slot = 0;
  uint8_t scenario_number = 0;
  uint8_t game_month = 0;
  uint8_t option76 = 0;
  int16_t crest = 0;
  uint8_t play_mode = 0;
  uint8_t language = 0;
  uint8_t version = kSaveVersion;
  uint8_t compressed = 1;
  uint8_t zero_byte1 = 0;
  uint8_t option5 = 0;
  uint8_t option6 = 0;
  uint8_t options_byte = 0;
  uint8_t option9 = 0;
  uint8_t option96 = 0;
  uint8_t option8 = 0;
  uint8_t option55 = 0;
  uint8_t zero_byte2 = 0;
  uint8_t option74 = 0;
  uint8_t option71 = 0;
  uint8_t option48 = 0;
  int16_t months_played = 0;
  int16_t castles = 0;
  int16_t option91 = -1;
  int16_t members = 0;
  char16_t castle_name[7] = {};
  char16_t clan_name[7] = {};
  char16_t corps_name[10] = {};
  int32_t prestige = 0;
  int32_t clan_flag_value = 0;
  int16_t face = 0;
  std::string file_name;  // not part of the stream
};

// The magic of every save: "ZOR26SD_VER0001" and a zero byte.
extern const uint8_t kSaveMagic[16];

// The first 16 bytes equal the magic with its terminator.
bool IsSaveMagic(const SaveHeader& header);
// Fills a constructed header from the world, the current options and the
// context (slot number and comment).
void BuildSaveHeader(SaveHeader& header, const SaveGameJob& context);
