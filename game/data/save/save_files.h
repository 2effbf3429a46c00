#pragma once
// Save files and slots: the file names of the 50 save slots and the 20
// autosave slots, the write and read roads of a save file (version word,
// header, compressed whole-game body) with their result codes, and the
// autosave ring. Saves live only in the store's remote storage, under bare
// file names. The result codes: SaveResult (save_results.h).

#include <cstdint>

#include "game/data/save/save_results.h"

class CWorldDatabase;
struct SaveGameJob;
struct SaveHeader;

constexpr int32_t kSaveSlots = 50;
constexpr int32_t kFirstAutoSaveSlot = 255;
constexpr int32_t kLastAutoSaveSlot = 274;

// "svd%s%02d.z26" with the language tag and slot + 1; slots 255-275 take
// "auto%s%02d.z26" with slot - 254. A scratch buffer of the text ring.
const char* GetSaveFileName(int32_t slot);
// GetSaveFileName for 255-275, else that of 255.
const char* GetAutoSaveFileName(int32_t slot);

// The slot lists' reading of one slot file: 1 when it is a usable row (its
// header read, with the magic and play mode 0-2; the file name kept), 0
// when it exists but is unusable (the header marked so), -1 when there is
// no such file.
int32_t ReadSlotHeader(const char* name, SaveHeader& header);

// Compresses the written body when the context asks for it and writes the
// file to storage (-300 when it is refused), composes the save error text
// for a negative result, frees the archive and, unless it is the
// database's autosave context, the context. 0 or a negative code.
int32_t FinishSaveWrite(CWorldDatabase* database, SaveGameJob* context);
// Stores the code of a failed background save for the main thread.
void SetLastSaveError(CWorldDatabase* database, int32_t code);

// The first free autosave slot (255-274), else the one with the oldest
// save time.
int32_t PickFirstAutoSaveSlot();
// Whether the month change starts an autosave (option 66, the year, the
// play data's flag); 1 when one was started.
int32_t MonthlyAutoSave(int32_t unused);
// Writes an autosave into the next slot of the ring and leaves the
// compression and the write to the worker thread.
void StartAutoSave();
// Waits for pending save jobs, then frees the database's autosave context.
void ReleaseAutosaveContext(CWorldDatabase* database);
// Whether option 66 and the date allow an autosave this month.
bool AutoSaveDue(int32_t option66, int32_t year, int32_t month, bool flagBit2);

// Tests: the autosave ring back to "no slot chosen yet".
void ResetAutoSaveRingForTesting();
int32_t NextAutoSaveSlot();
