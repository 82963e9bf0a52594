#pragma once
// Stopping a worker thread with a time-out, and the texts of its reports.

#include <windows.h>

#include <atomic>
#include <cstdint>

// A worker's status words, written by the worker and shared with StopThread without a
// lock; each is read and written with relaxed order.
struct ThreadStatus {
  std::atomic<int32_t> locked;        // 1 while the worker holds its lock
  std::atomic<int32_t> pending;       // 1 while it waits to enter its lock
  std::atomic<int32_t> idle;          // 1 while it waits for a signal
  std::atomic<int32_t> exiting;       // 1 while it runs its exit steps
  std::atomic<int32_t> exited;        // 1 just before it ends
  std::atomic<int32_t> stopRequests;  // StopThread's count of stop requests
  std::atomic<int32_t> heartbeat;     // set by StopThread, cleared by the worker's wait time-out
};

// Results of StopThread.
constexpr int32_t kStopAlreadyRequested = 1;
constexpr int32_t kStopEnded = 2;
constexpr int32_t kStopTerminated = 3;
constexpr int32_t kStopTerminateFailed = 4;

// Signals stopEvent and waits until the thread ends; a busy worker (locked or pending)
// that stays busy for timeoutMs without clearing heartbeat is suspended and terminated.
// With report set, failures and forced ends are shown in message boxes. Closes nothing.
int32_t StopThread(HANDLE stopEvent, HANDLE thread, ThreadStatus* status, DWORD timeoutMs,
                   bool report, const char* name);

// The system's text for the calling thread's last error, in a module-wide buffer.
const char* LastErrorText();

// A modal box without owner window, caption "Message", OK button.
void ShowMessage(const char* text);

// Writes prefix (if any), value in decimal and suffix (if any) into out; returns out.
// out must hold the texts plus 12 characters.
char* ComposeNumber(char* out, const char* prefix, int32_t value, const char* suffix);
