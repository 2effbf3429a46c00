#pragma once
// The world database: the single owner of every record of the game world and
// of the play data of the running game.

class play_data;

class CWorldDatabase {
 public:
  // The play-data record; null while no game is loaded.
  ::play_data* play_data = nullptr;
};

// The world database singleton, built on first use.
CWorldDatabase* GetWorldDatabase();
