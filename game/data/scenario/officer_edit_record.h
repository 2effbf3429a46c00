#pragma once
// The officer editor's edit record (a free-standing description of an
// officer) and the record of the previous title's edit file it converts
// from. Texts are wide in the edit record and narrow in the previous
// title's, each field with room for its terminator.

#include <cstdint>

class tokusei;

struct OfficerEditRecord {
  static constexpr int32_t kScenarios = 100;
  static constexpr int32_t kNameChars = 5;
  static constexpr int32_t kReadingChars = 9;
  static constexpr int32_t kBiographyChars = 78;
  static constexpr int32_t kRelations = 3;

  int32_t officer = -1;           // the officer it belongs to, -1 none
  char16_t family_name[kNameChars] = {};
  char16_t given_name[kNameChars] = {};
  char16_t family_reading[kReadingChars] = {};
  char16_t given_reading[kReadingChars] = {};
  char16_t alt_family_name[kNameChars] = {};
  char16_t alt_given_name[kNameChars] = {};
  char16_t alt_family_reading[kReadingChars] = {};
  char16_t alt_given_reading[kReadingChars] = {};
  int16_t face = -1;
  int16_t birth_year = 0;
  int32_t copied_a = 0;           // copied from the previous title
  int16_t death_year = 0;
  int32_t copied_b = 0;
  int32_t father = -1;            // officer index (6133 and above: none)
  uint8_t abilities[4] = {};      // leadership, valor, intelligence, politics
  int64_t edit_value = 0;         // pointer-sized
  int32_t relations[2][kRelations] = {{-1, -1, -1}, {-1, -1, -1}};  // officer numbers, -1 none
  uint8_t voice = 0;
  uint8_t value_20 = 0;           // 0-20
  char16_t biography[kBiographyChars] = {};
  int32_t edit_id = -1;           // 10000-10999: the user-made officers
  uint8_t tier = 0;               // 0-4
  int32_t second_officer = -1;
  uint8_t status[kScenarios] = {};
  int32_t castle[kScenarios] = {};
  uint8_t flags = 0;              // bit 0 female, 1 marker, 2 has appeared, 3-6 second word 18-21, 7 flag 33
  int16_t value_3 = 0;            // 0-3
  tokusei* traits[3] = {};
  int32_t merit = 0;
  int32_t lifespan = 0;
  int32_t import_marker = 0;
  int16_t copied_value = 0;

  void Clear() { *this = OfficerEditRecord(); }
  // Setting the lifespan recomputes the death year.
  void SetLifespan(int32_t years) {
    lifespan = years;
    death_year = static_cast<int16_t>(birth_year + years - 1);
  }
};

// One officer of the previous title's edit file ("ZORA25EDITB_V1"), as
// read: narrow texts, each field with room for its terminator (a file may
// fill a field to its end without one).
struct PreviousEditRecord {
  char family_name[12] = {};
  char given_name[12] = {};
  char family_reading[20] = {};
  char given_reading[20] = {};
  char biography[160] = {};
  int32_t first_flag = 0;         // 0: a woman
  int32_t face = -1;
  int32_t birth_year = 0;
  int32_t copied_a = 0;
  int32_t death_year = 0;
  int32_t copied_b = 0;
  int32_t abilities[4] = {};
  int32_t value_20 = 0;
  int32_t edit_id = -1;
  int32_t tier = 0;
  int32_t flag1 = 0;
  int32_t flag2 = 0;
  int32_t father = -1;            // previous-title officer numbers
  int32_t second_officer = -1;
  int32_t voice = 0;
};
