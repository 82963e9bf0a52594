#pragma once
// A lock over a Win32 critical section, usable with std::lock_guard. Unlike std::mutex of the
// MinGW runtime, it gives back everything it made (a wait event) when it is destroyed.

#include <windows.h>

class SectionLock {
 public:
  SectionLock() { InitializeCriticalSection(&section_); }
  ~SectionLock() { DeleteCriticalSection(&section_); }
  SectionLock(const SectionLock&) = delete;
  SectionLock& operator=(const SectionLock&) = delete;

  void lock() { EnterCriticalSection(&section_); }
  void unlock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};
