#pragma once
// Another party holding the clipboard open, as a clipboard manager does for a moment: a thread
// of the host opens it and keeps it open for a while, or until it is told to let go.

#include <windows.h>

#include <cstdint>

class ClipboardHolder {
 public:
  // Opens the clipboard on a thread of its own and returns once it is open; holdMs 0 keeps it
  // open until release.
  explicit ClipboardHolder(uint32_t holdMs);
  ~ClipboardHolder();
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;

  // Lets go of the clipboard (at once, or when the hold time is up) and waits for the thread.
  void release();

 private:
  static DWORD WINAPI Hold(LPVOID self);

  uint32_t holdMs_;
  HANDLE opened_;
  HANDLE letGo_;
  HANDLE thread_;
};
