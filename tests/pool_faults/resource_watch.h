#pragma once
// Threads and kernel handles that a test leaves behind. Windows counts the process's own;
// the native stand-in has no handle count, but never hands out a handle value twice, so the
// handles of the workers seen are checked one by one.

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "graphics/graphics_surface.h"
#include "runtime/section_lock.h"

// The first surface, the first message box and the first thread of a process make objects
// that last as long as the process (under Windows: fonts, the desktop's DC, window classes,
// the thread library's own handles). Makes them, once, before anything is counted.
void MakeLastingObjects();

class ResourceWatch {
 public:
  // Notes what the process holds now.
  ResourceWatch();

  // Remembers the handles of the surface's workers; may be called from any thread.
  void track(const GraphicsSurface& surface);

  // What is held beyond the first note, once threads that have ended have had up to
  // settleMs to leave; empty when nothing is.
  std::string leftBehind(DWORD settleMs = 10000) const;

 private:
  struct Counts {
    size_t threads = 0;
    size_t handles = 0;
    size_t gdiObjects = 0;
  };
  static Counts countNow();
  size_t openTrackedHandles() const;

  Counts before_;
  mutable SectionLock lock_;
  std::vector<HANDLE> tracked_;
};
