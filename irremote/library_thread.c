/* Starting and stopping a thread of the library. */
#include "irremote/library_thread.h"

HANDLE StartLibraryThread(LPTHREAD_START_ROUTINE threadMain, void* parameter, HMODULE* module) {
  HANDLE thread;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCSTR)(void*)threadMain,
                          module)) {
    return NULL;
  }
  thread = CreateThread(NULL, 0, threadMain, parameter, 0, NULL);
  if (thread == NULL) FreeLibrary(*module);
  return thread;
}

void StopLibraryThread(HANDLE thread, HANDLE stopEvent, DWORD waitMs) {
  SetEvent(stopEvent);
  WaitForSingleObject(thread, waitMs);
  CloseHandle(thread);
}
