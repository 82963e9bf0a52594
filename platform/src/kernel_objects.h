#pragma once
// Kernel objects behind HANDLE values: a process-wide handle table and one lock that guards
// every object's state, so that a wait on several objects sees and changes them atomically.

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

enum class KernelObjectType { event, thread };

class KernelObject {
 public:
  explicit KernelObject(KernelObjectType objectType) : type(objectType) {}
  virtual ~KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;

  // Both are called with KernelMutex() held.
  virtual bool isSignalled() const = 0;
  // A satisfied wait takes the signal (auto-reset events clear themselves).
  virtual void takeSignal() {}

  const KernelObjectType type;
};

// Guards the handle table and the state of every kernel object.
std::mutex& KernelMutex();
// Notified whenever an object may have become signalled or a thread may resume.
std::condition_variable& KernelStateChanged();

// A fresh handle value, never handed out before (shared by kernel, GDI and DC handles).
uintptr_t NextHandleValue();

// Handle table operations; callers hold KernelMutex().
HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
// The object behind a handle (or pseudo handle), or null when the handle is not valid.
std::shared_ptr<KernelObject> FindObject(HANDLE handle);
// The object when it exists and has the given type; otherwise sets ERROR_INVALID_HANDLE.
std::shared_ptr<KernelObject> FindObjectOfType(HANDLE handle, KernelObjectType type);
bool RemoveHandle(HANDLE handle);

}  // namespace platform
