#pragma once
// The folder the game keeps the player's own files in: the documents
// folder, then the maker's folder, then the product folder of the running
// language ("Quorvane/ZORA26", "ZORA26_TC", "ZORA26_SC" or "ZORA26_EN").

#include <string>

// out := that folder (forward slashes, no trailing separator), created
// with its parents when missing. False (out unchanged) when no documents
// folder is known or the folder cannot be created.
bool GetUserFolderPath(std::string& out);
// The product folder's name of the running language (language 0 and any
// unknown one: "ZORA26").
const char* GetLanguageProductName();
