// Natively: the workers' handles one by one, since a closed handle value is never handed out
// again; threads from /proc/self/task.
#include <filesystem>
#include <mutex>

#include "tests/pool_faults/resource_watch.h"

namespace {

// A thread leaves /proc/self/task a moment after the stand-in reports its end.
constexpr DWORD kEndLimitMs = 60000;

size_t Threads() {
  size_t threads = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    ++threads;
  }
  return threads;
}

size_t OpenHandles(const std::vector<HANDLE>& handles) {
  size_t open = 0;
  for (HANDLE handle : handles) {
    if (WaitForSingleObject(handle, 0) != WAIT_FAILED) ++open;
  }
  return open;
}

}  // namespace

ResourceWatch::ResourceWatch() : before_(Threads()) {}

ResourceWatch::~ResourceWatch() = default;

void ResourceWatch::track(const GraphicsSurface& surface) {
  std::lock_guard<SectionLock> lock(lock_);
  for (const IdctWorker* worker : surface.idctWorkers) {
    if (worker == nullptr) continue;
    objects_.insert(objects_.end(),
                    {worker->thread, worker->stopEvent, worker->workEvent, worker->doneEvent});
  }
}

std::string ResourceWatch::leftBehind() const {
  std::lock_guard<SectionLock> lock(lock_);
  const DWORD start = GetTickCount();
  size_t open = OpenHandles(objects_);
  size_t threads = Threads();
  while ((open != 0 || threads > before_) && GetTickCount() - start < kEndLimitMs) {
    Sleep(10);
    open = OpenHandles(objects_);
    threads = Threads();
  }
  if (open == 0 && threads <= before_) return "";
  return "worker threads and events still open " + std::to_string(open) + ", threads " +
         std::to_string(threads) + " (before " + std::to_string(before_) + ")";
}
