#include "tests/pool_faults/resource_watch.h"

#include <thread>

#include "tests/support/message_box_capture.h"

namespace {

void UseSurfaceAndBox() {
  auto* surface = new GraphicsSurface;
  surface->startIdctPool();
  delete surface;
  MessageBoxCapture capture;
  MessageBoxA(nullptr, "first box", "Message", MB_OK);
}

}  // namespace

void MakeLastingObjects() {
  static const bool made = [] {
    UseSurfaceAndBox();
    std::thread(UseSurfaceAndBox).join();
    return true;
  }();
  (void)made;
}

ResourceWatch::ResourceWatch() : before_(countNow()) {}

void ResourceWatch::track(const GraphicsSurface& surface) {
  std::lock_guard<SectionLock> lock(lock_);
  for (const IdctWorker* worker : surface.idctWorkers) {
    if (worker == nullptr) continue;
    tracked_.insert(tracked_.end(),
                    {worker->thread, worker->stopEvent, worker->workEvent, worker->doneEvent});
  }
}

std::string ResourceWatch::leftBehind(DWORD settleMs) const {
  const DWORD start = GetTickCount();
  for (;;) {
    const Counts now = countNow();
    const size_t openHandles = openTrackedHandles();
    const bool settled = now.threads <= before_.threads && now.handles <= before_.handles &&
                         now.gdiObjects <= before_.gdiObjects && openHandles == 0;
    if (settled) return "";
    if (GetTickCount() - start >= settleMs) {
      return "threads " + std::to_string(now.threads) + " (before " +
             std::to_string(before_.threads) + "), handles " + std::to_string(now.handles) +
             " (before " + std::to_string(before_.handles) + "), GDI objects " +
             std::to_string(now.gdiObjects) + " (before " + std::to_string(before_.gdiObjects) +
             "), worker handles still open " + std::to_string(openHandles);
    }
    Sleep(20);
  }
}
