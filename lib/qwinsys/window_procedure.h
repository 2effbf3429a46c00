#pragma once
// Process-wide flags of the main window procedure.

#include <cstdint>

// Set by the message pump when it takes a WM_CLOSE from the queue; such a
// close is accepted without asking.
void SetCloseSeen(bool seen);
bool CloseSeen();
// Set while a deactivation minimises the full-screen window.
bool IsMinimising();
// Set by that minimise, cleared by the next activation.
bool IsResumePending();
// The resume timer's id, 0 when none runs.
uint64_t ResumeTimerId();
// The id of the resume timer started on return from a minimised full screen.
constexpr uint64_t kResumeTimerId = 2020;
