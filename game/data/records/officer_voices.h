#pragma once
// The voice an officer speaks with when an event or a rule names him: a
// fixed table of event keys, searched in order, gives a voice or a voice
// kind for named officers and for anyone, with other choices for a clan
// lord.

#include <cstdint>

class bushou;

// Event key, officer (-1 any), voice kind (-1 none), the kind for a clan
// lord (-1 none), voice id (-1 none), the voice id for a clan lord (-1
// none).
struct EventVoiceRow {
  int32_t key;
  int32_t officer;
  int32_t kind;
  int32_t lord_kind;
  int32_t voice;
  int32_t lord_voice;
};
inline constexpr int32_t kEventVoiceRows = 18;
extern const EventVoiceRow EventVoiceTable[kEventVoiceRows];

// Plays the officer's voice for the event key 0-254: the first row of the
// table for the key and him (or anyone); with no row, voice kind 72 for a
// clan lord, else 71. Nothing for a null officer or another key.
void PlayEventVoice(bushou* officer, int32_t key);
