/* A thread of the library that may outlive IR_Close: it holds a reference on this module, so
   that one stuck in a system call (a name lookup, a read of an unanswering file) still ends in
   code that is mapped, leaving through FreeLibraryAndExitThread with that reference. */
#ifndef ZEDO_IRREMOTE_LIBRARY_THREAD_H
#define ZEDO_IRREMOTE_LIBRARY_THREAD_H

#include <windows.h>

/* Takes a reference on this module into *module, then runs threadMain(parameter) on a new
   thread. The thread's handle, or NULL when the system refuses (then no reference is held). */
HANDLE StartLibraryThread(LPTHREAD_START_ROUTINE threadMain, void* parameter, HMODULE* module);

/* Sets stopEvent, waits at most waitMs for the thread to end and closes its handle. */
void StopLibraryThread(HANDLE thread, HANDLE stopEvent, DWORD waitMs);

/* How the wait of a watching thread between two looks at its file ended. */
typedef enum LibraryThreadWake {
  WAKE_TO_STOP,
  /* The interval passed: look whether the file changed. */
  WAKE_TO_LOOK,
  /* Asked to read the file now, changed or not. */
  WAKE_TO_READ
} LibraryThreadWake;

/* Waits intervalMs at most for stopEvent (which wins) or readEvent (auto-reset). */
LibraryThreadWake AwaitNextLook(HANDLE stopEvent, HANDLE readEvent, DWORD intervalMs);

#endif
