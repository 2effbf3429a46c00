#pragma once
// The steps of the read frame that the save-data and refresh code supply:
// the fixed data, the scenario and save readers, the post-load fix-up and
// refresh, and the route graphs.

#include <cstdint>
#include <string>

class SaveArchive;

// The read or write context of one load or save: the archive it owns, the
// file's version word, where the body begins, the slot number, the result
// and the save's comment and file name.
struct SaveGameJob {
  SaveGameJob() = default;
  ~SaveGameJob();
  SaveGameJob(const SaveGameJob&) = delete;
  SaveGameJob& operator=(const SaveGameJob&) = delete;

  // Sets the comment; null gives the empty text.
  void SetComment(const char16_t* text);
  // Closes and frees the archive when there is one.
  void CloseStreams();
  // Result 0, number set, the name set (the slot's file name when none is
  // given); -100 when remote storage has no such file.
  int32_t CheckRemoteSave(int32_t slot, const char* name);
  // The version word, the header and the whole game into the open
  // archive; -323 when the archive counted an error.
  int32_t WriteSave();

  int32_t mode = 1;  // 1 read
  int32_t version = 239;
  int32_t result = 0;
  SaveArchive* archive = nullptr;  // owned
  uint32_t header_bytes = 0;       // offset of the body
  int32_t number = 0;              // the slot number
  int32_t compressed = 1;
  std::u16string comment;
  std::string path;                // the bare file name
};

// The fixed-data file into the type tables; 0 or more on success.
int32_t LoadFixedData(SaveGameJob* context);
// A scenario file into the tables; negative on failure.
// The path is built from the number when none is given.
int32_t ReadScenario(SaveGameJob* context, int32_t scenario, const char* path = nullptr);
// The same from the file's bytes held in memory (the scenario's number
// names the file in log lines).
int32_t LoadFixedDataFromMemory(SaveGameJob* context, const uint8_t* data, uint32_t size);
int32_t ReadScenarioFromMemory(SaveGameJob* context, int32_t scenario, const uint8_t* data, uint32_t size);
// A save slot or a named save file into the tables; negative on failure.
int32_t ReadSave(SaveGameJob* context, int32_t slot, const char* fileName);
// The same from the archive the context already holds open for reading
// (a file, or a save in memory): the version word, the header, the body.
// The archive is closed at the end.
int32_t ReadSaveFromArchive(SaveGameJob* context);
// Recomputes derived state after a read (1 after a new game).
void RefreshWorld(int32_t afterNewGame);
void PrepareScenarioState();
// Gives every valid officer the face the face-edit pack records for him.
void ApplyFaceEditPack();
// Clears the selections of the command layer and the map HUD and the
// rules' date marker.
void ResetSelectionState();
void RepairPlayerCastleCorps();
// The two route graphs over the old provinces and the districts.
void CreateRouteGraphs();
void DestroyRouteGraphs();
