#include "game/data/world_database.h"

#include "platform/core/not_built_yet.h"

CWorldDatabase* GetWorldDatabase() {
  static CWorldDatabase* database = [] {
    // Only the play-data pointer exists so far: no tables, no game.
    NOT_BUILT_YET("CWorldDatabase::CreateInstance");
    return new CWorldDatabase;
  }();
  return database;
}
