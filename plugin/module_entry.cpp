// The module entry point: the IR library path is built once, when the process attaches,
// so that init never reads a path that another thread is rewriting.
#include <windows.h>

#include "plugin/ir_library/ir_library_binding.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) BuildIrLibraryPath();
  return TRUE;
}
