#pragma once
// The system file: the saved options and a few values of SystemData, kept
// per language in the remote storage ("config" + language tag + ".z26").
// The serialiser and the load and save steps are SystemData's own
// (game_options.h).

#include <cstdint>
#include <string>

constexpr int32_t kSystemFileVersion = 13;
constexpr char kSystemFileMagic[] = "ZORAVELA26 CONFIG";

// The file name in the next wide scratch buffer.
const char16_t* GetSystemFileName();
// The same as the narrow name the remote storage takes.
std::string GetSystemFileNameNarrow();
