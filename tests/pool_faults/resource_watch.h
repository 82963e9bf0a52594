#pragma once
// What a test leaves behind of the surfaces it made: the threads and kernel objects of their
// IDCT workers, and GDI objects.
//
// Kernel handles are not counted for the whole process: the thread and C++ runtimes (the
// MinGW thread library's own list lock, say) make the wait event of a lock that lives as long
// as the process on its first contention, and whether that falls inside a test depends on
// how its threads happen to meet. So the workers' own objects are watched one by one: under
// Windows through duplicates of their handles (an object whose only handle left is the
// duplicate has been let go of); natively, where a handle value is never handed out again,
// through the handles themselves.

#include <windows.h>

#include <string>
#include <vector>

#include "graphics/graphics_surface.h"
#include "runtime/section_lock.h"

// The first surface, the first message box and the first thread of a process make objects
// that last as long as the process (under Windows: fonts, the desktop's DC cache, window
// classes). Makes them, once, before anything is counted.
void MakeLastingObjects();

class ResourceWatch {
 public:
  // Notes the process's GDI objects (natively: its threads).
  ResourceWatch();
  ~ResourceWatch();
  ResourceWatch(const ResourceWatch&) = delete;
  ResourceWatch& operator=(const ResourceWatch&) = delete;

  // Watches the threads and events of the surface's workers; may be called from any thread.
  void track(const GraphicsSurface& surface);

  // What is left once every watched worker thread has ended; empty when nothing is.
  std::string leftBehind() const;

 private:
  size_t before_;  // GDI objects under Windows, threads natively
  mutable SectionLock lock_;
  std::vector<HANDLE> threads_;  // Windows only: waited for
  std::vector<HANDLE> objects_;  // the threads and events
};
