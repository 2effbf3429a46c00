#pragma once
// The event engine's state as the whole-game stream carries it.

class SaveArchive;

class EventEngine {
 public:
  // The engine; null while none exists.
  static EventEngine* GetInstance();
  // Writes or reads the engine's state; true when the archive counted no
  // error.
  bool Serialize(SaveArchive& archive);
};
