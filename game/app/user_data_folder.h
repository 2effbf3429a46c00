#pragma once
// The folder the game keeps the player's own files in: the documents
// folder, then the maker's folder, then the product's ("Quorvane/ZORA26",
// the folder the log file is written to as well).

#include <string>

// out := that folder (forward slashes, no trailing separator), created
// with its parents when missing. False (out unchanged) when no documents
// folder is known or the folder cannot be created.
bool GetUserDataFolder(std::string& out);
