#pragma once
// The process's command line and starting other programs.

#include <string>

namespace win {

// Kept by the program's entry: the arguments after the program name,
// joined by blanks (an argument holding a blank is quoted).
void SetCommandLineArgs(int argc, char** argv);
const char* GetCommandLineA();

// Opens an https address with the desktop's opener ("xdg-open", found on
// PATH), started directly with an argument vector: no shell ever reads the
// address. Only https addresses of printable ASCII without blanks or quotes
// are opened. True when the opener was started.
bool ShellOpenUrl(const std::string& url);

}  // namespace win
