// The program's global allocation functions, served by the engine heap's
// default pool. Linked into the game executable only (never into libraries
// or test programs), so every container and object the game creates with
// new lives in the default pool.
//
// An exhausted pool throws std::bad_alloc after the out-of-memory hook has
// run: a null from new would be dereferenced by the first caller that does
// not check, which is almost all of them.

#include <cstddef>
#include <new>

#include "engine/system/engine_heap.h"

namespace {

void* Allocate(std::size_t size, std::size_t align) {
  void* p = engine::DefaultHeapAlloc(size, align);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// The heap is set up before every other static object of the program, so
// that its exit routine, which returns the heap's block, runs after every
// static destructor that may still touch memory of it.
struct HeapFirst {
  HeapFirst() { engine::DefaultHeapFree(engine::DefaultHeapAlloc(16, 0)); }
};
__attribute__((init_priority(101))) HeapFirst g_heapFirst;

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t al) { return Allocate(size, static_cast<std::size_t>(al)); }
void* operator new[](std::size_t size, std::align_val_t al) { return Allocate(size, static_cast<std::size_t>(al)); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return engine::DefaultHeapAlloc(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return engine::DefaultHeapAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return engine::DefaultHeapAlloc(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return engine::DefaultHeapAlloc(size, static_cast<std::size_t>(al));
}

void operator delete(void* p) noexcept { engine::DefaultHeapFree(p); }
void operator delete[](void* p) noexcept { engine::DefaultHeapFree(p); }
void operator delete(void* p, std::size_t) noexcept { engine::DefaultHeapFree(p); }
void operator delete[](void* p, std::size_t) noexcept { engine::DefaultHeapFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { engine::DefaultHeapFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { engine::DefaultHeapFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { engine::DefaultHeapFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { engine::DefaultHeapFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { engine::DefaultHeapFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { engine::DefaultHeapFree(p); }
