#include "tests/pool_faults/resource_watch.h"

#include <thread>

#include "tests/support/message_box_capture.h"

namespace {

// More desktop DCs than the tests' threads ever hold at once.
constexpr int kDesktopDcsAtOnce = 8;

void UseSurfaceAndBox() {
  auto* surface = new GraphicsSurface;
  surface->startIdctPool();
  delete surface;
  MessageBoxCapture capture;
  MessageBoxA(nullptr, "first box", "Message", MB_OK);
}

// Window DCs come from a cache that grows to the most held at the same time and keeps them;
// surfaces made on several threads at once hold the desktop's DC together.
void HoldDesktopDcsTogether() {
  HDC dcs[kDesktopDcsAtOnce];
  for (HDC& dc : dcs) dc = GetDC(GetDesktopWindow());
  for (HDC dc : dcs) ReleaseDC(GetDesktopWindow(), dc);
}

}  // namespace

void MakeLastingObjects() {
  static const bool made = [] {
    UseSurfaceAndBox();
    std::thread(UseSurfaceAndBox).join();
    HoldDesktopDcsTogether();
    return true;
  }();
  (void)made;
}
