#include "kernel_objects.h"

#include <atomic>
#include <unordered_map>

#include "thread_object.h"

namespace platform {

namespace {

// Process-wide state is made once and never destroyed: detached threads may still use it
// while the process exits.
using HandleTable = std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>>;

HandleTable& Handles() {
  static HandleTable* const handles = new HandleTable;
  return *handles;
}

}  // namespace

std::mutex& KernelMutex() {
  static std::mutex* const mutex = new std::mutex;
  return *mutex;
}

std::condition_variable& KernelStateChanged() {
  static std::condition_variable* const condition = new std::condition_variable;
  return *condition;
}

uintptr_t NextHandleValue() {
  // Multiples of 4 like Win32 handles, starting clear of null and small integers.
  static std::atomic<uintptr_t> counter{0};
  return 0x1000 + 4 * counter.fetch_add(1, std::memory_order_relaxed);
}

HANDLE InsertHandle(std::shared_ptr<KernelObject> object) {
  const uintptr_t value = NextHandleValue();
  Handles().emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> FindObject(HANDLE handle) {
  if (handle == GetCurrentThread()) return CurrentThreadObject();
  const auto found = Handles().find(reinterpret_cast<uintptr_t>(handle));
  return found == Handles().end() ? nullptr : found->second;
}

std::shared_ptr<KernelObject> FindObjectOfType(HANDLE handle, KernelObjectType type) {
  std::shared_ptr<KernelObject> object = FindObject(handle);
  if (object && object->type == type) return object;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

bool RemoveHandle(HANDLE handle) {
  return Handles().erase(reinterpret_cast<uintptr_t>(handle)) == 1;
}

}  // namespace platform

// Win32's pseudo handle for the calling thread.
HANDLE WINAPI GetCurrentThread(void) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }

BOOL WINAPI CloseHandle(HANDLE hObject) {
  if (hObject == GetCurrentThread()) return TRUE;
  std::shared_ptr<platform::KernelObject> closed;  // destroyed after the lock is released
  {
    std::lock_guard<std::mutex> lock(platform::KernelMutex());
    closed = platform::FindObject(hObject);
    if (closed) platform::RemoveHandle(hObject);
  }
  if (closed) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}
