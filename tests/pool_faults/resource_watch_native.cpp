// Natively: threads from /proc/self/task; handles one by one.
#include <filesystem>
#include <mutex>

#include "tests/pool_faults/resource_watch.h"

ResourceWatch::Counts ResourceWatch::countNow() {
  Counts counts;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    ++counts.threads;
  }
  return counts;
}

// A closed handle stays invalid, since its value is never handed out again.
size_t ResourceWatch::openTrackedHandles() const {
  std::lock_guard<SectionLock> lock(lock_);
  size_t open = 0;
  for (HANDLE handle : tracked_) {
    if (WaitForSingleObject(handle, 0) != WAIT_FAILED) ++open;
  }
  return open;
}
