#pragma once
// The common base of every world record, and the weak reference that
// records keep to records whose table slots are handed out again.

#include <cstdint>

#include "game/base/small_utils.h"

class SaveArchive;

class CWorldObject {
 public:
  CWorldObject() = default;
  CWorldObject(const CWorldObject&) = delete;
  CWorldObject& operator=(const CWorldObject&) = delete;
  virtual ~CWorldObject() = default;

  // Release hook run before a table is torn down.
  virtual void Cleanup() {}
  // The kind number of the record's table.
  virtual int32_t GetKind() const = 0;
  // True while the record is in use.
  virtual bool IsValid() const = 0;
  // Run on every record after a load.
  virtual void PostLoad() = 0;
  // The pass of saves, scenario files and loads. True when the archive has
  // counted no error.
  virtual bool Serialize(SaveArchive& archive) = 0;
  // The pass over the fixed-data file.
  virtual bool SerializeFixedData(SaveArchive& archive) = 0;
  // The second post-load pass.
  virtual void PostLoadForward() = 0;
  // The display name, in a scratch buffer of the text ring (or a text of
  // the message tables); the empty text when there is none.
  virtual const char16_t* GetName() const = 0;

  // The shared body of a pass that moves nothing.
  static bool NoPass(SaveArchive& archive);
};

// True for a record that exists and passes its own validity test.
inline bool IsValidPtr(const CWorldObject* object) { return object != nullptr && object->IsValid(); }

// {object, serial}: alive while the object is set, the kept serial is not 0
// and the object still carries it.
template <class T>
struct WeakRef {
  T* object = nullptr;
  uint32_t serial = 0;

  bool IsAlive() const { return IsReferenceValid(object, serial); }
  // The object while the reference is alive, else null.
  T* Get() const { return IsAlive() ? object : nullptr; }
  // Points at the object with its current serial (serial 0 for null).
  void Set(T* target) {
    object = target;
    serial = GetObjectSerial(target);
  }
  void Clear() {
    object = nullptr;
    serial = 0;
  }
  bool operator==(const WeakRef& other) const { return object == other.object && serial == other.serial; }
};

// (EmptyName, the empty text every name lookup falls back on: small_utils.h.)
