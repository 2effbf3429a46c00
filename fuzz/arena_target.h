#pragma once
// Included by the one source of each fuzz target that builds the game
// arena. The arena is one block of 1.2 GB, almost all of it never touched;
// LeakSanitizer scans every byte of it for pointers at each leak check
// (libFuzzer runs one after many inputs) and at exit, seconds each time,
// which would leave such a target a few inputs a second. Leaks are found by
// the test suite, which runs under LeakSanitizer.
//
// libFuzzer is told as well (-detect_leaks=0): it otherwise runs every
// input that leaves more blocks allocated than it freed a second time, to
// look for a leak, and these targets keep state that grows between inputs.

#include <cstdlib>

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The flag goes after the caller's, so that one given on the command
  // line first is overridden: a leak check cannot find anything here.
  static char flag[] = "-detect_leaks=0";
  char** args = static_cast<char**>(std::calloc(static_cast<size_t>(*argc) + 2, sizeof(char*)));
  if (args == nullptr) return 0;
  for (int i = 0; i < *argc; ++i) args[i] = (*argv)[i];
  args[*argc] = flag;
  *argc += 1;
  *argv = args;
  return 0;
}
