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

#endif
