// The title round trip through the window's procedures.
#include "host/window_text_check.h"

#include "host/event_log.h"
#include "host/utf8_text.h"

// Mixes Polish, Japanese and accented Latin letters, which no single Western code page holds, so a
// conversion to ANSI on the way shows in the title read back.
const wchar_t* const kCheckedTitle = L"\u0141ukasz \u65E5\u672C\u8A9E \u00E9";

void WriteTitleCheck(HWND window, const std::string& when) {
  SetWindowTextW(window, kCheckedTitle);
  wchar_t text[256] = L"";
  GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  WriteEvent("title-" + when + " " + Utf8FromWide(text));
  WriteEvent("unicode-" + when + (IsWindowUnicode(window) ? " yes" : " no"));
}
