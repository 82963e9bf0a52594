#include <windows.h>

#include "runtime/stop_thread.h"

namespace {

constexpr DWORD kLastErrorTextSize = 1024;
char lastErrorText[kLastErrorTextSize];

}  // namespace

const char* LastErrorText() {
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(), 0,
                                      lastErrorText, kLastErrorTextSize, nullptr);
  // A code without system text gives an empty text, never the previous one.
  if (length == 0) lastErrorText[0] = '\0';
  return lastErrorText;
}

void ShowMessage(const char* text) { MessageBoxA(nullptr, text, "Message", MB_OK); }
