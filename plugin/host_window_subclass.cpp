// The host window's subclass: installed and removed with the functions of the window's
// character set, and left in place as a pass-through when a later subclass depends on it.
#include "plugin/host_window_subclass.h"

#include "plugin/plugin_lifecycle.h"

WNDPROC previousWindowProc = nullptr;

namespace {

bool unicodeWindow = false;
// The window whose chain still holds our procedure after a deactivation; null when none does.
HWND lingeringWindow = nullptr;

WNDPROC CurrentProcedure(HWND window) {
  return reinterpret_cast<WNDPROC>(unicodeWindow ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                                 : GetWindowLongPtrA(window, GWLP_WNDPROC));
}

WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure) {
  const auto value = reinterpret_cast<LONG_PTR>(procedure);
  return reinterpret_cast<WNDPROC>(unicodeWindow ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                                 : SetWindowLongPtrA(window, GWLP_WNDPROC, value));
}

// The module stays loaded until the process ends, whatever FreeLibrary calls follow.
void PinModule(WNDPROC procedure) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(procedure), &module);
}

}  // namespace

void SubclassHostWindow(HWND window, WNDPROC procedure) {
  if (window == lingeringWindow) {
    lingeringWindow = nullptr;
    return;
  }
  unicodeWindow = IsWindowUnicode(window) != FALSE;
  previousWindowProc = ReplaceProcedure(window, procedure);
}

void UnsubclassHostWindow(HWND window, WNDPROC procedure) {
  if (CurrentProcedure(window) == procedure) {
    ReplaceProcedure(window, previousWindowProc);
    return;
  }
  lingeringWindow = window;
  PinModule(procedure);
}

LRESULT CallPreviousProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return unicodeWindow ? CallWindowProcW(previousWindowProc, window, message, wParam, lParam)
                       : CallWindowProcA(previousWindowProc, window, message, wParam, lParam);
}

LRESULT SendToHostWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (pluginQuit) return 0;
  return unicodeWindow ? SendMessageW(window, message, wParam, lParam)
                       : SendMessageA(window, message, wParam, lParam);
}
