// Windows: the workers' threads and events through duplicates of their handles, which keep
// each object and show how many handles to it are left; GDI objects for the whole process.
#include <windows.h>
#include <winternl.h>

#include <mutex>

#include "host/process_counts.h"
#include "tests/pool_faults/resource_watch.h"

namespace {

// How long the watched threads may take to end, and a record that the pool frees on a
// thread of its own (a worker whose end it could not confirm in time) to be freed.
constexpr DWORD kEndLimitMs = 60000;

HANDLE Duplicate(HANDLE handle) {
  HANDLE duplicate = nullptr;
  DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &duplicate, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  return duplicate;
}

ULONG HandlesTo(HANDLE object) {
  PUBLIC_OBJECT_BASIC_INFORMATION information = {};
  if (NtQueryObject(object, ObjectBasicInformation, &information, sizeof information, nullptr) !=
      0) {
    return 0;
  }
  return information.HandleCount;
}

size_t ObjectsHeldElsewhere(const std::vector<HANDLE>& objects) {
  size_t held = 0;
  for (HANDLE object : objects) {
    if (HandlesTo(object) > 1) ++held;
  }
  return held;
}

DWORD Remaining(DWORD start) {
  const DWORD elapsed = GetTickCount() - start;
  return elapsed < kEndLimitMs ? kEndLimitMs - elapsed : 0;
}

size_t GdiObjects() { return CountProcessResources().gdiObjects; }

}  // namespace

ResourceWatch::ResourceWatch() : before_(GdiObjects()) {}

ResourceWatch::~ResourceWatch() {
  for (HANDLE object : objects_) CloseHandle(object);
}

void ResourceWatch::track(const GraphicsSurface& surface) {
  std::lock_guard<SectionLock> lock(lock_);
  for (const IdctWorker* worker : surface.idctWorkers) {
    if (worker == nullptr) continue;
    threads_.push_back(Duplicate(worker->thread));
    objects_.insert(objects_.end(), {threads_.back(), Duplicate(worker->stopEvent),
                                     Duplicate(worker->workEvent), Duplicate(worker->doneEvent)});
  }
}

std::string ResourceWatch::leftBehind() const {
  std::lock_guard<SectionLock> lock(lock_);
  const DWORD start = GetTickCount();
  size_t running = 0;
  for (HANDLE thread : threads_) {
    if (WaitForSingleObject(thread, Remaining(start)) != WAIT_OBJECT_0) ++running;
  }
  size_t held = ObjectsHeldElsewhere(objects_);
  while (held != 0 && running == 0 && Remaining(start) != 0) {
    Sleep(10);
    held = ObjectsHeldElsewhere(objects_);
  }
  const size_t gdiObjects = GdiObjects();
  if (running == 0 && held == 0 && gdiObjects <= before_) return "";
  return "worker threads still running " + std::to_string(running) +
         ", worker threads and events still held " + std::to_string(held) + ", GDI objects " +
         std::to_string(gdiObjects) + " (before " + std::to_string(before_) + ")";
}
