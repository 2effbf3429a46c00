#pragma once
// The descriptors of the world's object-reference kinds (every kind but the
// field battle's 7 and 8 and the AI's 12), and the shape of the kinds whose
// payload is a record pointer stored as its table index, which the AI's
// proposal kind shares.

#include <cstdint>

#include "game/base/object_ref.h"
#include "game/base/save_archive.h"
#include "game/base/small_utils.h"
#include "game/data/database/record_index.h"
#include "game/data/records/world_object.h"

// Hands them down to the reference's value type (start-up, once).
void InstallObjectRefKinds();

namespace object_ref_kinds {

constexpr uint16_t kNoIndex = 0xFFFF;

template <class T>
T* Ptr(const ObjectRef& ref) {
  return static_cast<T*>(ref.target.pointer);
}

// Kinds whose payload is a record pointer stored as its table index.
template <class T>
class PointerKind : public ObjectRefKind {
 public:
  const char16_t* GetNameText(const ObjectRef& ref) const override {
    const T* object = Ptr<T>(ref);
    return object != nullptr ? object->GetName() : EmptyName();
  }
  int32_t GetId(const ObjectRef& ref) const override { return IndexOf(Ptr<T>(ref)); }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
  bool IsValid(const ObjectRef& ref) const override { return IsValidPtr(Ptr<T>(ref)); }

  void Serialize(ObjectRef& ref, SaveArchive& archive) const override {
    const int32_t kind = ref.kind;
    const int32_t index = IndexOf(Ptr<T>(ref));
    uint16_t stored = index < 0 ? kNoIndex : static_cast<uint16_t>(index);
    archive.Serialize(&stored, 2);
    if (!archive.IsReading()) return;
    ref.Clear();
    T* object = stored == kNoIndex ? nullptr : Resolve(stored);
    if (object != nullptr) {
      ref.kind = kind;
      ref.target.pointer = object;
    }
  }

 protected:
  virtual T* Resolve(int32_t index) const = 0;
};


}  // namespace object_ref_kinds
