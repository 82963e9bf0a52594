// The stopwatch, the longest times and the poll tick hook (which also writes the ticks'
// events when asked).
#include "host/run_timing.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/event_log.h"
#include "plugin/host_contract.h"

namespace {

// Both maxima start at 0, so a run that notes no time reports 0.00.
double longestInitMs = 0;
double longestMessageMs = 0;

HHOOK tickHook = nullptr;
HWND tickWindow = nullptr;
// Has a meaning only while tickPending is set.
LARGE_INTEGER tickRetrieved = {};
bool tickPending = false;
bool writeTickEvents = false;

// Ticks times 1000 over ticks per second: 25000 ticks at 10 MHz are 2.5 ms.
double MillisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

// Only a removal counts: a loop that peeks with PM_NOREMOVE first would otherwise report the same
// tick twice.
LRESULT CALLBACK NoteRetrievedTick(int code, WPARAM removal, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && removal == PM_REMOVE && message->message == WM_TIMER &&
      message->wParam == kPollTimerId && message->hwnd == tickWindow) {
    QueryPerformanceCounter(&tickRetrieved);
    tickPending = true;
    if (writeTickEvents) WriteEvent("poll-tick");
  }
  return CallNextHookEx(tickHook, code, removal, lParam);
}

std::string Milliseconds(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ms);
  return text;
}

}  // namespace

Stopwatch::Stopwatch() { QueryPerformanceCounter(&start_); }

double Stopwatch::elapsedMs() const { return MillisecondsSince(start_); }

void NoteInitTime(double ms) { longestInitMs = std::max(longestInitMs, ms); }

void NoteMessageTime(double ms) { longestMessageMs = std::max(longestMessageMs, ms); }

void StartPollTickTiming(HWND window, bool writeEvents) {
  tickWindow = window;
  writeTickEvents = writeEvents;
  // A null module with the current thread's id limits the hook to this thread, so tick state needs
  // no lock.
  tickHook = SetWindowsHookExA(WH_GETMESSAGE, NoteRetrievedTick, nullptr, GetCurrentThreadId());
}

void StopPollTickTiming() {
  if (tickHook != nullptr) UnhookWindowsHookEx(tickHook);
  tickHook = nullptr;
  tickPending = false;
}

// Clearing the flag makes each retrieval count once; an arrival without a noted retrieval is
// ignored.
void PollTickArrived() {
  if (!tickPending) return;
  tickPending = false;
  NoteMessageTime(MillisecondsSince(tickRetrieved));
}

void WriteRunTimes() {
  WriteEvent("init-ms " + Milliseconds(longestInitMs));
  WriteEvent("longest-message-ms " + Milliseconds(longestMessageMs));
}
