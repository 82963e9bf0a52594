// Events and the waits on kernel objects.

#include <windows.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include "kernel_objects.h"

namespace platform {

namespace {

class EventObject : public KernelObject {
 public:
  EventObject(bool manual, bool initiallySignalled)
      : KernelObject(KernelObjectType::event), manualReset(manual), signalled(initiallySignalled) {}

  bool isSignalled() const override { return signalled; }
  void takeSignal() override {
    if (!manualReset) signalled = false;
  }

  const bool manualReset;
  bool signalled;  // guarded by KernelMutex()
};

using WaitObjects = std::array<std::shared_ptr<KernelObject>, MAXIMUM_WAIT_OBJECTS>;

// The result of a wait that is satisfied now, taking the signals it consumes.
std::optional<DWORD> TrySatisfy(const WaitObjects& objects, DWORD count, bool waitAll) {
  if (waitAll) {
    for (DWORD i = 0; i < count; ++i) {
      if (!objects[i]->isSignalled()) return std::nullopt;
    }
    for (DWORD i = 0; i < count; ++i) objects[i]->takeSignal();
    return WAIT_OBJECT_0;
  }
  for (DWORD i = 0; i < count; ++i) {
    if (objects[i]->isSignalled()) {
      objects[i]->takeSignal();
      return WAIT_OBJECT_0 + i;
    }
  }
  return std::nullopt;
}

DWORD WaitForObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::unique_lock<std::mutex> lock(KernelMutex());
  WaitObjects objects;
  for (DWORD i = 0; i < count; ++i) {
    objects[i] = FindObject(handles[i]);
    if (!objects[i]) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
  }
  for (;;) {
    if (const std::optional<DWORD> result = TrySatisfy(objects, count, waitAll)) return *result;
    if (milliseconds == INFINITE) {
      KernelStateChanged().wait(lock);
    } else if (KernelStateChanged().wait_until(lock, deadline) == std::cv_status::timeout) {
      return TrySatisfy(objects, count, waitAll).value_or(WAIT_TIMEOUT);
    }
  }
}

// Runs a change of an event's state under the kernel lock.
template <typename Change>
BOOL ChangeEvent(HANDLE hEvent, Change change) {
  std::lock_guard<std::mutex> lock(KernelMutex());
  const std::shared_ptr<KernelObject> object = FindObjectOfType(hEvent, KernelObjectType::event);
  if (!object) return FALSE;
  change(static_cast<EventObject&>(*object));
  return TRUE;
}

}  // namespace

}  // namespace platform

HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState,
                           LPCSTR lpName) {
  if (lpName != nullptr) {
    // Named events would be shared between processes; nothing here provides that.
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return nullptr;
  }
  auto event =
      std::make_shared<platform::EventObject>(bManualReset != FALSE, bInitialState != FALSE);
  std::lock_guard<std::mutex> lock(platform::KernelMutex());
  return platform::InsertHandle(std::move(event));
}

// Only an event that was not signalled can make a waiting thread's wait satisfiable, so
// setting a signalled one again wakes nobody (a stop loop sets it over and over).
BOOL WINAPI SetEvent(HANDLE hEvent) {
  bool becameSignalled = false;
  const BOOL result =
      platform::ChangeEvent(hEvent, [&becameSignalled](platform::EventObject& event) {
        becameSignalled = !event.signalled;
        event.signalled = true;
      });
  if (becameSignalled) platform::KernelStateChanged().notify_all();
  return result;
}

BOOL WINAPI ResetEvent(HANDLE hEvent) {
  return platform::ChangeEvent(hEvent,
                               [](platform::EventObject& event) { event.signalled = false; });
}

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  return platform::WaitForObjects(1, &hHandle, false, dwMilliseconds);
}

DWORD WINAPI WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll,
                                    DWORD dwMilliseconds) {
  return platform::WaitForObjects(nCount, lpHandles, bWaitAll != FALSE, dwMilliseconds);
}
