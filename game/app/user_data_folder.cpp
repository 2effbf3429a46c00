#include "game/app/user_data_folder.h"

#include "platform/win/folders.h"

bool GetUserFolderPath(std::string& out) {
  std::string folder;
  if (win::GetDocumentsFolder(folder) != win::ERROR_SUCCESS) return false;
  folder += "/Quorvane/";
  folder += GetLanguageProductName();
  if (!win::CreateFolders(folder)) return false;
  out = folder;
  return true;
}
