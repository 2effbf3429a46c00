#pragma once
// Scenario and fixed-data files.
//
// Both start with an int32 archive version and the scenario header in its
// stream form (14,316 bytes from version 187); the body follows, compressed
// when the header says so. The fixed data ("SCENARIO/fixdata.z26") holds
// the unchanging tables in sections; a scenario ("SCENARIO/sceda%02d.z26",
// or a downloadable data file for numbers 40-99) holds the starting state
// as a whole-game stream. The game only reads them; the same two-way
// routines write them for the world builder.

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

class SaveArchive;
class daimyou;
struct SaveGameJob;

namespace z26archive {

struct ScenarioDataHeader {
  static constexpr uint32_t kStreamBytes = 14'316;  // from version 187
  static constexpr int32_t kListingLevel = 162;     // listed from this level

  uint8_t identifier[16] = {};
  int16_t title_index = 0;
  int16_t stamp[8] = {};
  int16_t province_table[1883] = {};
  int32_t pairs[1086][2] = {};
  int32_t value_a[34] = {};
  int32_t value_b[59] = {};
  int32_t value_f = 0;
  int16_t value_c = 0;
  uint8_t category = 0;
  uint8_t listing_level = 0;
  uint8_t value_d = 0;
  uint8_t scenario_number = 0;
  uint8_t compressed = 0;
  uint8_t flag_e = 0;
  int16_t castle_a[350] = {};
  int16_t castle_b[350] = {};
  // Group 0: four clan indexes; group 1: four info-text indexes.
  int16_t groups[5][4] = {};
  uint8_t flags[4] = {1, 1, 1, 1};
  // Filled only for downloadable scenarios (40-99); not streamed.
  char16_t title[13] = {};
  char16_t description[214] = {};
  char16_t info[4][202] = {};

  // The stream form; true when the archive counted no error.
  bool Serialize(SaveArchive& archive);

  // Scenarios 40-99: its own text; else message 15046 + title index 0-24.
  const char16_t* GetDescriptionText() const;
  // n 0-3. Scenarios 40-99: its info text n; else message 14943 +
  // info-text index n when that is 0-69.
  const char16_t* GetInfoText(int32_t n) const;
  // n 0-3 and clan index n of 0-147: that clan; else null.
  daimyou* GetClan(int32_t n) const;
  // n 0-3: flag n as a signed byte; else -1.
  int32_t GetFlag(int32_t n) const;
  // The category is 2 or flag E is set.
  int32_t IsCategory2OrFlagged() const;
  // The category byte (0-5); category 3; one of the main categories 1-3.
  int32_t GetCategory() const { return category; }
  bool IsCategory3() const { return category == 3; }
  bool IsMainCategory() const { return category >= 1 && category <= 3; }
};

}  // namespace z26archive

// The path of scenario number (game folder for 1-39, downloadable data file
// for 40-99, else empty) into path; key gets a data file's key. 1 for a
// downloadable path, else 0.
int32_t BuildScenarioPath(int32_t number, std::string* path, int32_t* key);

// The fixed-data body: the sections of the fixed tables, the play data's
// fixed form and the end marker. 1 when the final marker is 100.
int32_t SerializeFixedData(SaveGameJob* context, SaveArchive& archive);
// The battlefield rows of the database's battlefield table into the
// battlefield records; false (an error) when the table has more rows than
// records.
bool ReadBattlefieldRows();

// The game folder the scenario files are read from: the program's folder
// unless a test set another.
std::string ScenarioGameFolder();
namespace testing_scenario {
void SetGameFolder(const std::string& folder);  // "" restores the default
}

// The headers of the scenarios that may be listed.
class ScenarioHeaderList {
 public:
  // Reads the header of every number in [first, end) and appends those
  // that qualify (see scenario_data.cpp).
  void Collect(std::initializer_list<int32_t> categories, int32_t first, int32_t end, int32_t unlock);
  // What Collect does with the first bytes read from scenario n's file.
  void CollectFromBytes(std::initializer_list<int32_t> categories, int32_t n, const uint8_t* data, uint32_t size,
                        int32_t unlock);
  const std::vector<z26archive::ScenarioDataHeader>& Headers() const { return headers_; }
  void Clear();

 private:
  std::mutex lock_;
  std::vector<z26archive::ScenarioDataHeader> headers_;
};
