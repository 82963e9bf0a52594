#pragma once
// Replacing a window's procedure: SetWindowLongA in the 32-bit product, the pointer-sized
// call in 64-bit builds.

#include <windows.h>

// Installs procedure on window and returns the procedure it replaces.
inline WNDPROC ReplaceWindowProcedure(HWND window, WNDPROC procedure) {
#if defined(_WIN64)
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
#else
  return reinterpret_cast<WNDPROC>(
      SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
#endif
}
