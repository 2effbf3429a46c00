#pragma once
// The downloadable treasures (ids 180-199), tactics (190-239) and traits
// (180-254): each record is filled from a data file of its own in the
// downloadable-content folder's "Common" (id_0180.z26 ..., tcd_0190.z26
// ..., tod_0180.z26 ...), and its texts come from a matching downloadable
// message table, copied into the play data so that they travel with saves.
//
// A file is a data-file stream whose plain content is a save-archive
// stream (data-file flag clear): a 16-byte magic ("ZORA26I_V1", "ZORA26TC_V1"
// or "ZORA26TO_V1" padded with spaces to 16 bytes), an int32 version flag
// (non-zero: archive version 239; zero: 201 for treasures, 190 for tactics
// and traits), then the record (treasures in their save form, tactics and
// traits in their fixed-data form). A record that does not validate after
// reading (table position, id, its message table) is reset to empty.

#include <cstdint>

class kahou;
class senpou;
class tokusei;

constexpr int32_t kMagicBytes = 16;
extern const char kKahouFileMagic[kMagicBytes + 1];
extern const char kSenpouFileMagic[kMagicBytes + 1];
extern const char kTokuseiFileMagic[kMagicBytes + 1];

// The new-game set-up runs traits, tactics, then treasures.
void LoadKahouDataFiles();   // treasure records 180-199 from files 0-19
void LoadSenpouDataFiles();  // tactic records 190-239 from files 0-49
void LoadTokuseiDataFiles(); // trait records 180-254 from files 0-74

// 0 when the path cannot be built, the file does not open or its magic
// differs; else 1 (also when the archive or the magic cannot be read, and
// then the record is left as it was).
int32_t LoadKahouDataFile(kahou* record, int32_t n);
int32_t LoadSenpouDataFile(senpou* record, int32_t n);
// The same for one trait file.
int32_t LoadTokuseiDataFile(tokusei* record, int32_t n);
// The same from a file's plain content held in memory (as the stream
// gives it, unscrambled); an empty content reads as an unreadable file.
int32_t LoadKahouData(kahou* record, const uint8_t* data, uint32_t size);
int32_t LoadSenpouData(senpou* record, const uint8_t* data, uint32_t size);
int32_t LoadTokuseiData(tokusei* record, const uint8_t* data, uint32_t size);

// The trait's texts (rows 0-2 of its message table) into the play data;
// false (nothing copied) unless the record is valid, its table position
// and id lie in 180-254 and the table loads.
bool LoadTokuseiTexts(tokusei* record);

// The tactic's position in its table; -1 outside it.
int32_t GetRecordIndex40(const senpou* tactic);
