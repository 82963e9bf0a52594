#pragma once
// Closes a kernel handle at the end of a test, so a failing assertion leaks nothing.

#include <windows.h>

class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;

  HANDLE get() const { return handle_; }
  // Closes the handle now; the test then uses the stale value on purpose.
  BOOL close() {
    const HANDLE closed = handle_;
    handle_ = nullptr;
    return CloseHandle(closed);
  }

 private:
  HANDLE handle_;
};

inline HANDLE NewEvent(bool manualReset, bool signalled = false) {
  return CreateEventA(nullptr, manualReset ? TRUE : FALSE, signalled ? TRUE : FALSE, nullptr);
}
