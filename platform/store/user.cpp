#include "platform/store/user.h"

namespace store {

uint64_t GetUserId() {
  // An individual account in the public universe with account number 1.
  return 0x0110000100000001ull;
}

}  // namespace store
