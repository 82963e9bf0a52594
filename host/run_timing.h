#pragma once
// How long the plugin holds the host's thread: the longest init, and the longest handling of
// one message. The host's own loop times every dispatch except the one that runs config: that
// one lasts as long as the modal about box is open. While the box is open, the messages go
// through the dialog's loop instead; of those the poll ticks are timed, from their retrieval
// (seen by a WH_GETMESSAGE hook, whichever loop retrieves them) to their arrival at the host
// window's own procedure, which the plugin's procedure calls when it is done with the tick.

#include <windows.h>

class Stopwatch {
 public:
  Stopwatch();
  double elapsedMs() const;

 private:
  LARGE_INTEGER start_;
};

void NoteInitTime(double ms);
void NoteMessageTime(double ms);

// Times the poll ticks of window from now on, in every message loop of the calling thread;
// with writeEvents, each tick taken from the queue is written as "poll-tick" first.
void StartPollTickTiming(HWND window, bool writeEvents);
void StopPollTickTiming();
// The host window's own procedure received a poll tick.
void PollTickArrived();

// "init-ms MS" and "longest-message-ms MS", milliseconds with two decimals.
void WriteRunTimes();
