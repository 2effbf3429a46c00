#pragma once
// The language part of the names of save files, the system file and the
// play records.

// "TC" for traditional Chinese, "SC" for simplified Chinese, "" otherwise.
const char* GetSaveLanguageTag();
