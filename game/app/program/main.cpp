// The game program's entry. Besides the game's own command-line options it
// takes the headless run's controls: --frames N (a close request after N
// presented frames) and --input FILE (a script of keys, clicks and a close
// at given frames); the environment's ZORA26_FRAMES and ZORA26_INPUT do the
// same.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/app/zora26app.h"
#include "platform/gfx/headless_run.h"
#include "platform/win/process.h"

int main(int argc, char** argv) {
  win::SetCommandLineArgs(argc, argv);
  std::string error;
  if (!gfx::HeadlessRun::ConfigureFromEnvironment(&error)) {
    std::fprintf(stderr, "ZORA26: %s\n", error.c_str());
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      unsigned long long n = std::strtoull(argv[++i], &end, 10);
      if (end == nullptr || *end != 0 || n > 1000000000ull) {
        std::fprintf(stderr, "ZORA26: --frames takes a frame count\n");
        return 2;
      }
      gfx::HeadlessRun::SetFrameLimit(n);
    } else if (arg == "--input" && i + 1 < argc) {
      if (!gfx::HeadlessRun::LoadScriptFile(argv[++i], &error)) {
        std::fprintf(stderr, "ZORA26: %s\n", error.c_str());
        return 2;
      }
    }
  }
  return RunApplication(nullptr, win::GetCommandLineA());
}
