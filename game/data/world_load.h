#pragma once
// The steps of the read frame that the save-data and refresh code supply:
// the fixed data, the scenario and save readers, the post-load fix-up and
// refresh, and the route graphs.

#include <cstdint>

// The read or write context of one load or save.
struct LoadContext {
  int32_t mode = 1;  // 1 read
  int32_t version = 239;
  int32_t result = 0;
};

// The fixed-data file into the type tables; 0 or more on success.
int32_t LoadFixedData(LoadContext* context);
// A scenario file into the tables; negative on failure.
int32_t ReadScenario(LoadContext* context, int32_t scenario);
// A save slot or a named save file into the tables; negative on failure.
int32_t ReadSave(LoadContext* context, int32_t slot, const char* fileName);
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
