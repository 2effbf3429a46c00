#pragma once
// The numbers of the sixteen game phases. The application owns the phases;
// the lower modules name a phase by its number when they ask the
// application (through the links it hands down) to show one, or test which
// one is current.

#include <cstdint>

namespace phase_id {
enum GamePhaseId : int32_t {
  kShutdown = 0,       // ends the program after the screen has been released
  kBoot = 1,           // the first phase; hands over to the title
  kTitle = 2,          // the title, the start menu and the new-game set-up
  kStrategy = 3,       // the strategy map's main UI
  kCommand = 4,        // command screens while game time stands still
  kInGame = 5,         // the game clock and the map
  kLoading = 6,        // loads a save or a scenario on a loader thread
  kSaving = 7,         // writes a save on a saver thread
  kOfficerEdit = 8,    // the officer editor
  kMenuLoop = 9,       // one start-menu window run until it answers
  kReturnToTitle = 10, // fade out and return to the title
  kTitleIntro = 11,    // the start-up windows before the title menu
  kEnding = 12,        // the ending
  kEndingRecord = 13,  // the ending's record
  kMenuWait = 14,      // a start-menu window, waited for
  kMenuDialog = 15,    // one start-menu dialog over the title scene
  kCount = 16,
};
}  // namespace phase_id
