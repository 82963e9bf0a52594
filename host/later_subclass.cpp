// The later subclass: a procedure that notes the probe and passes every message on.
#include "host/later_subclass.h"

#include "host/event_log.h"

namespace {

// Puts a procedure in front of the main window's current one, logs the probe there and forwards
// each message to the procedure it replaced; the install fixes the character set that the
// forwarding and the removal then use.
WNDPROC replacedProcedure = nullptr;
bool unicodeWindow = false;

LRESULT CALLBACK LaterSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kChainProbeMessage) WriteEvent("probe passed the later subclass");
  // CallWindowProc is needed because the stored value may be a handle rather than a plain function
  // address.
  return unicodeWindow ? CallWindowProcW(replacedProcedure, window, message, wParam, lParam)
                       : CallWindowProcA(replacedProcedure, window, message, wParam, lParam);
}

WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure) {
  const auto value = reinterpret_cast<LONG_PTR>(procedure);
  return reinterpret_cast<WNDPROC>(unicodeWindow ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                                 : SetWindowLongPtrA(window, GWLP_WNDPROC, value));
}

}  // namespace

void InstallLaterSubclass(HWND window) {
  unicodeWindow = IsWindowUnicode(window) != FALSE;
  replacedProcedure = ReplaceProcedure(window, LaterSubclassProc);
}

void RemoveLaterSubclass(HWND window) { ReplaceProcedure(window, replacedProcedure); }

void SendChainProbe(HWND window) { SendMessageW(window, kChainProbeMessage, 0, 0); }
