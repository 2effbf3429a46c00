// The game program's entry. Besides the game's own command-line options it
// takes the headless run's controls: --frames N (a close request after N
// presented frames; 0 runs without limit) and --input FILE (a script of
// keys, clicks and a close at given frames); the environment's
// ZORA26_FRAMES and ZORA26_INPUT do the same. A control without its value,
// or with a bad one, is refused.

#include <cstdio>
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
    if (arg == "--frames") {
      uint64_t n = 0;
      if (i + 1 >= argc || !gfx::HeadlessRun::ParseFrameCount(argv[++i], &n)) {
        std::fprintf(stderr, "ZORA26: --frames takes a frame count from 0 (no limit) to 1000000000\n");
        return 2;
      }
      gfx::HeadlessRun::SetFrameLimit(n);
    } else if (arg == "--input") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "ZORA26: --input takes a script file\n");
        return 2;
      }
      if (!gfx::HeadlessRun::LoadScriptFile(argv[++i], &error)) {
        std::fprintf(stderr, "ZORA26: %s\n", error.c_str());
        return 2;
      }
    }
  }
  return RunApplication(nullptr, win::GetCommandLineA());
}
