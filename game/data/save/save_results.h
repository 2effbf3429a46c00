#pragma once
// The result codes of loading and saving: 0 when done, else one of these
// (the screens show the number with the error text, world_error_text.cpp).

#include <cstdint>

enum SaveResult : int32_t {
  kSaveDone = 0,
  // The file is not there (a save slot, a scenario or the fixed data).
  kSaveFileMissing = -100,
  // The fixed data's stream does not read back whole.
  kSaveFixedDataDamaged = -210,
  // The save cannot be opened or read.
  kSaveUnreadable = -212,
  // The scenario's stream does not read back whole.
  kSaveScenarioDamaged = -221,
  // The save's body does not read back whole (or a snapshot's stream).
  kSaveBodyDamaged = -222,
  // The storage refused the file.
  kSaveStorageRefused = -300,
  // The archive counted an error while writing.
  kSaveWriteError = -323,
  // The two codes of a full storage (the error text adds message 30010).
  kSaveStorageFull = -400,
  kSaveStorageFullToo = -402,
  // Downloadable content (or the scenario) the save needs is missing.
  kSaveContentMissing = -600,
  // Saved by a newer version.
  kSaveNewerVersion = -700,
  // Not a save file.
  kSaveNotASave = -900,
};
