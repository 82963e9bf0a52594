// Message boxes without a window: recorded, printed on stderr and answered with IDOK.

#include <windows.h>

#include <cstdio>
#include <mutex>

#include "zedo_platform_record.h"

namespace {

// Entries are only ever appended, so a count taken earlier stays valid as a starting index.
struct MessageBoxLog {
  std::mutex mutex;
  std::vector<RecordedMessageBox> boxes;
};

MessageBoxLog& Log() {
  static MessageBoxLog* const log = new MessageBoxLog;  // lives as long as any thread
  return *log;
}

}  // namespace

// Take this count before an action and pass it to RecordedMessageBoxesSince afterwards to get only
// the boxes shown in between.
size_t RecordedMessageBoxCount() {
  std::lock_guard<std::mutex> lock(Log().mutex);
  return Log().boxes.size();
}

std::vector<RecordedMessageBox> RecordedMessageBoxesSince(size_t first) {
  std::lock_guard<std::mutex> lock(Log().mutex);
  // Keeps the iterator below within the vector. With 3 boxes recorded, first = 1 copies the last
  // two, and first = 3 or more gives an empty result.
  if (first >= Log().boxes.size()) return {};
  return std::vector<RecordedMessageBox>(Log().boxes.begin() + static_cast<ptrdiff_t>(first),
                                         Log().boxes.end());
}

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  if (hWnd != nullptr && hWnd != GetDesktopWindow()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);  // no other windows exist
    return 0;
  }
  RecordedMessageBox box{GetCurrentThreadId(), lpCaption != nullptr ? lpCaption : "Error",
                         lpText != nullptr ? lpText : "", uType};
  // Printed before the box is moved into the log, and outside the lock.
  std::fprintf(stderr, "[MessageBoxA] %s (type 0x%X):\n%s\n", box.caption.c_str(), uType,
               box.text.c_str());
  std::lock_guard<std::mutex> lock(Log().mutex);
  Log().boxes.push_back(std::move(box));
  // The answer is the same whatever buttons uType asks for.
  return IDOK;
}
