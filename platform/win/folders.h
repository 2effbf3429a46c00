#pragma once
// The folders the game lives in, mapped to this system:
//  - documents: $ZORA26_HOME, else $XDG_DOCUMENTS_DIR, else $HOME/Documents;
//  - configuration (the registry file): $ZORA26_HOME, else
//    $XDG_CONFIG_HOME/zora26, else $HOME/.config/zora26;
//  - data home (the store's remote storage): $ZORA26_HOME/remote, else
//    $XDG_DATA_HOME/zora26, else $HOME/.local/share/zora26.
// Paths are UTF-8 with '/' separators and no trailing separator.

#include <string>

#include "platform/win/types.h"

namespace win {

// ERROR_SUCCESS and the folder, or ERROR_FILE_NOT_FOUND when no home is
// known (out is left unchanged). The folder need not exist.
DWORD GetDocumentsFolder(std::string& out);

// "" when no home is known.
std::string GetConfigFolder();
std::string GetDataHomeFolder();

// Full path of the running executable ("" when it cannot be read).
std::string GetModuleFileName();

// Creates a folder and its parents; true when it exists afterwards.
bool CreateFolders(const std::string& path);

}  // namespace win
