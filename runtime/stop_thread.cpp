#include "runtime/stop_thread.h"

#include <string>

namespace {

constexpr DWORD kStillActive = STILL_ACTIVE;
// Holds the longest status line: "Exiting " + "-2147483648" + "\n" + terminator.
constexpr size_t kStatusLineSize = 32;

int32_t Load(const std::atomic<int32_t>& word) { return word.load(std::memory_order_relaxed); }

void Store(std::atomic<int32_t>& word, int32_t value) {
  word.store(value, std::memory_order_relaxed);
}

void ReportExitCodeFailure(const char* name) {
  const std::string error = LastErrorText();
  const std::string text =
      std::string("Thread ( ") + name + " ) error gettig exit code:\n " + "result :" + error;
  ShowMessage(text.c_str());
}

// Updates exitCode when the thread's exit code can be read; keeps it otherwise.
void ReadExitCode(HANDLE thread, DWORD& exitCode, bool report, const char* name) {
  DWORD code = 0;
  if (GetExitCodeThread(thread, &code)) {
    exitCode = code;
  } else if (report) {
    ReportExitCodeFailure(name);
  }
}

void AppendStatusLine(std::string& text, const char* label, const std::atomic<int32_t>& word) {
  char line[kStatusLineSize];
  text += ComposeNumber(line, label, Load(word), "\n");
}

void ReportTermination(const char* name, const ThreadStatus& status, bool terminated) {
  const std::string outcome = terminated ? "Terminate OK" : LastErrorText();
  std::string text = std::string("Thread ( ") + name + " ) terminated with status:\n ";
  AppendStatusLine(text, "Pending ", status.pending);
  AppendStatusLine(text, "Exiting ", status.exiting);
  AppendStatusLine(text, "Exited ", status.exited);
  AppendStatusLine(text, "Idle ", status.idle);
  AppendStatusLine(text, "Locked ", status.locked);
  text += "with result :" + outcome;
  ShowMessage(text.c_str());
}

int32_t ForceEnd(HANDLE thread, const ThreadStatus& status, bool report, const char* name) {
  SuspendThread(thread);
  const bool terminated = TerminateThread(thread, 0) != FALSE;
  if (report) ReportTermination(name, status, terminated);
  return terminated ? kStopTerminated : kStopTerminateFailed;
}

// A worker inside or entering its locked work: keeps asking it to stop until it ends, or
// until it has been busy for timeoutMs since the last heartbeat it cleared.
int32_t WaitForBusyWorker(HANDLE stopEvent, HANDLE thread, ThreadStatus& status, DWORD timeoutMs,
                          bool report, const char* name) {
  DWORD exitCode = kStillActive;
  DWORD start = GetTickCount();
  Store(status.heartbeat, 1);
  for (;;) {
    status.stopRequests.fetch_add(1, std::memory_order_relaxed);
    SetEvent(stopEvent);
    ReadExitCode(thread, exitCode, report, name);
    const DWORD now = GetTickCount();
    if (Load(status.heartbeat) == 0) {
      start = now;
      Store(status.heartbeat, 1);
    }
    // The time-out wins over an exit seen in the same pass.
    if (now - start >= timeoutMs) return ForceEnd(thread, status, report, name);
    if (exitCode != kStillActive) return kStopEnded;
  }
}

// A worker waiting for a signal ends once its stop event is seen; no time-out.
int32_t WaitForIdleWorker(HANDLE stopEvent, HANDLE thread, const ThreadStatus& status, bool report,
                          const char* name) {
  if (Load(status.exiting) == 0 && Load(status.exited) != 0) return kStopEnded;
  DWORD exitCode = kStillActive;
  do {
    SetEvent(stopEvent);
    ReadExitCode(thread, exitCode, report, name);
  } while (exitCode == kStillActive);
  return kStopEnded;
}

}  // namespace

int32_t StopThread(HANDLE stopEvent, HANDLE thread, ThreadStatus* status, DWORD timeoutMs,
                   bool report, const char* name) {
  if (Load(status->stopRequests) != 0) return kStopAlreadyRequested;
  Store(status->stopRequests, 1);
  SetEvent(stopEvent);
  if (Load(status->locked) == 0 && Load(status->pending) == 0) {
    return WaitForIdleWorker(stopEvent, thread, *status, report, name);
  }
  return WaitForBusyWorker(stopEvent, thread, *status, timeoutMs, report, name);
}
