#pragma once
// The save dialog's save thread, as other code sees it.

// The global saving flag: set for the whole run of the save thread; a quit
// request waits while it is set.
bool IsSaveThreadSaving();
