#pragma once
// The sound library's manager, as the application base calls it.

class SoundManager {
 public:
  // Resets the audio output (after a change to a remote session).
  static void ResetOutput();
};
