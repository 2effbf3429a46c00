#pragma once
// The engine's reference-counted base objects.

#include <cstdint>

namespace engine {

class QvglObject {
 public:
  QvglObject() = default;
  QvglObject(const QvglObject&) = delete;
  QvglObject& operator=(const QvglObject&) = delete;

  // Never frees memory itself: Delete does that.
  virtual ~QvglObject() = default;
  virtual bool IsThreadSafe() { return false; }
  // Count - 1; at zero calls Delete. Returns the new count.
  virtual int32_t Release();
  // Destroys the object and returns its memory.
  virtual void Delete() = 0;

  // Under the engine system's global lock.
  int32_t AddRefLocked();
  int32_t ReleaseLocked();
  // What game code calls to drop a shared object.
  int32_t ReleaseFromSystem() { return ReleaseLocked(); }
  int32_t AddRef() { return ++refCount_; }

  int32_t RefCount() const { return refCount_; }

 protected:
  int32_t refCount_ = 0;
};

// A shared object counts under the global lock.
class QvglSharedObject : public QvglObject {
 public:
  // Like the base's, frees nothing.
  ~QvglSharedObject() override = default;
  bool IsThreadSafe() override { return true; }
  int32_t Release() override { return ReleaseLocked(); }
};

}  // namespace engine
