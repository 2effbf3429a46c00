#pragma once
// The loading phase's loader thread, as other code sees it.

// True while the loader thread's body runs (its loading flag).
bool IsLoadingInProgress();

// Closes the loader thread when it holds a thread that is no longer running
// and whose exit code can be read.
void ReapLoaderThread();
