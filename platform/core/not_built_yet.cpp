#include "platform/core/not_built_yet.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace zora {
namespace {

struct Reached {
  std::mutex lock;
  std::set<std::string> names;
};

Reached& GetReached() {
  static Reached* reached = new Reached;  // lives to exit; markers may fire in exit paths
  return *reached;
}

}  // namespace

bool ReportNotBuiltYet(const char* service) {
  Reached& r = GetReached();
  {
    std::lock_guard<std::mutex> guard(r.lock);
    if (!r.names.insert(service).second) return false;
  }
  if (std::getenv("ZORA26_QUIET_PENDING") == nullptr) {
    std::fprintf(stderr, "[not built yet] %s\n", service);
  }
  return true;
}

int NotBuiltYetReachedCount() {
  Reached& r = GetReached();
  std::lock_guard<std::mutex> guard(r.lock);
  return static_cast<int>(r.names.size());
}

bool NotBuiltYetReached(const char* service) {
  Reached& r = GetReached();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.names.count(service) != 0;
}

}  // namespace zora
