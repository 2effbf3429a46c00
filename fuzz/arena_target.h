#pragma once
// Included by the one source of each fuzz target that builds the game
// arena. The arena is one block of 1.2 GB, almost all of it never touched;
// LeakSanitizer scans every byte of it for pointers at each leak check
// (libFuzzer runs one after many inputs) and at exit, seconds each time,
// which would leave such a target a few inputs a second. Leaks are found by
// the test suite, which runs under LeakSanitizer.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
