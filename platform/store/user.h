#pragma once
// The store client's signed-in user. The local stand-in always has the same
// offline user.

#include <cstdint>

namespace store {

// The 64-bit id of the signed-in user.
uint64_t GetUserId();

}  // namespace store
