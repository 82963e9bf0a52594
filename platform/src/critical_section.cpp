// Critical sections: recursive locks owned by the thread that entered them.

#include <windows.h>

#include <mutex>

namespace {

// The section must be between Initialize and Delete, since the pointer is followed unchecked.
std::recursive_mutex& LockOf(LPCRITICAL_SECTION section) {
  return *static_cast<std::recursive_mutex*>(section->lock);
}

}  // namespace

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // Initialise once per Delete; a second call would lose the first mutex.
  lpCriticalSection->lock = new std::recursive_mutex;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  LockOf(lpCriticalSection).lock();
}

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // Also succeeds for the thread already inside, and each success needs its own Leave.
  return LockOf(lpCriticalSection).try_lock() ? TRUE : FALSE;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  LockOf(lpCriticalSection).unlock();
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  delete &LockOf(lpCriticalSection);
  lpCriticalSection->lock = nullptr;
}
