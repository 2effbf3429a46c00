#pragma once
// The per-thread message queue: posted messages (window and thread
// messages), messages sent from other threads, thread and window timers,
// paint requests and the quit request. Peeking follows the platform's order:
// sent messages are handled first, then posted messages in order, then
// WM_QUIT, WM_PAINT and WM_TIMER are made up when due. A peek with removal
// updates the thread's key state (GetKeyState) from the key and mouse
// messages it takes.

#include <cstdint>

#include "platform/win/messages.h"

namespace win {

using TIMERPROC = void (*)(HWND, UINT, uint64_t idEvent, DWORD time);

// filterMin/filterMax 0/0: every message. hwnd null: every message of the
// thread; HWND_THREAD_ONLY: thread messages only; a window: that window's
// messages (WM_QUIT is only returned for the first two).
bool PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Waits for a message; false when it is WM_QUIT.
bool GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
bool PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
// On the window's thread calls the procedure directly; from another thread
// queues the message there and waits for its result (handling messages sent
// to the calling thread meanwhile).
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int32_t exitCode);
// Posts WM_CHAR for a key-down of a character key.
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

// hwnd null: a thread timer; the id is used when free, else a new one is
// made. Returns the timer id, 0 on failure.
uint64_t SetTimer(HWND hwnd, uint64_t id, UINT elapseMs, TIMERPROC proc);
bool KillTimer(HWND hwnd, uint64_t id);

// Bit 0x8000 (as a negative short) while the key is down, bit 1 toggled.
int16_t GetKeyState(int vk);
int16_t GetAsyncKeyState(int vk);

// Milliseconds of the last message taken from the queue.
DWORD GetMessageTime();

// Input as the platform's input devices produce it: key and mouse
// messages posted to a window with the physical key state updated.
void InjectKey(HWND hwnd, int vk, bool down, bool repeat = false);
void InjectMouseButton(HWND hwnd, int32_t x, int32_t y, int button /*0 left, 1 right, 2 middle*/, bool down);
void InjectMouseMove(HWND hwnd, int32_t x, int32_t y);

namespace testing_queue {
// Empties the calling thread's queue, timers, quit request and key state.
void ResetThread();
// Sets the calling thread's key state directly.
void SetKeyState(int vk, bool down);
// Number of messages waiting in the calling thread's queue.
int PendingCount();
}  // namespace testing_queue

}  // namespace win
