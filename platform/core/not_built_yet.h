#pragma once
// The one marker for a service whose subsystem is not built yet.
//
// A caller that needs such a service calls it through its real declaration;
// the body of that declaration, in the folder of the subsystem that owns the
// service, gives the "none" answer and says so once at run time with
// NOT_BUILT_YET("owner/Class::Method"), the owner being that folder
// (NOT_BUILT_YET("map/MapPieceManager::TakePiece")). The report goes to
// standard error as "[not built yet] owner/Class::Method", once per marker
// and process, unless ZORA26_QUIET_PENDING is set; NotBuiltYetReached
// answers it to tests. tools/pending lists every marker in the tree with
// the count per owner. The issue that builds the subsystem removes them.

#include <atomic>

namespace zora {

// Reports the service name to standard error the first time it is reached
// (thread-safe; silent with ZORA26_QUIET_PENDING set). Returns true the
// first time, false afterwards.
bool ReportNotBuiltYet(const char* service);

// Number of distinct markers reached so far in this process (tests use it).
int NotBuiltYetReachedCount();

// True once the named marker has been reached in this process.
bool NotBuiltYetReached(const char* service);

}  // namespace zora

// Each marker asks the process-wide registry only the first time it is
// reached: some stand in on hot paths (sorts, hourly walks), where a lock
// and a lookup per call would cost more than the real service will.
#define NOT_BUILT_YET(service)                                           \
  do {                                                                   \
    static ::std::atomic<bool> zoraMarkerReached_{false};                \
    if (!zoraMarkerReached_.load(::std::memory_order_relaxed) &&        \
        !zoraMarkerReached_.exchange(true, ::std::memory_order_relaxed))  \
      (void)::zora::ReportNotBuiltYet(service);                          \
  } while (0)
