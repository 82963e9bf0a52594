#pragma once
// Native builds only: what the stand-in's MessageBoxA was asked to show. There is no window;
// every box is recorded here (and printed on stderr) and answered with IDOK at once.

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

struct RecordedMessageBox {
  DWORD threadId;  // the thread that showed the box
  std::string caption;
  std::string text;
  UINT type;
};

// Number of boxes shown in this process so far.
size_t RecordedMessageBoxCount();
// The boxes from index `first` on, oldest first.
std::vector<RecordedMessageBox> RecordedMessageBoxesSince(size_t first);
