/* Starting and stopping a thread of the library. */
#include "irremote/library_thread.h"

/* Runs a background thread that keeps its own module loaded, and lets its owner stop it or wake it
   through events. The reference is taken before the thread exists and given back here only if
   creation fails; otherwise the thread releases it on exit. */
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
  /* A timeout goes unreported, so the thread may still be running afterwards and its data must
     outlive this call. */
  WaitForSingleObject(thread, waitMs);
  CloseHandle(thread);
}

LibraryThreadWake AwaitNextLook(HANDLE stopEvent, HANDLE readEvent, DWORD intervalMs) {
  HANDLE events[2];
  events[0] = stopEvent;
  events[1] = readEvent;
  switch (WaitForMultipleObjects(2, events, FALSE, intervalMs)) {
    case WAIT_TIMEOUT:
      return WAKE_TO_LOOK;
    case WAIT_OBJECT_0 + 1:
      return WAKE_TO_READ;
    /* A failed wait also ends here, so the thread stops instead of spinning. */
    default:
      return WAKE_TO_STOP;
  }
}
