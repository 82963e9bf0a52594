// Windows: the process's own counts of threads, kernel handles and GDI objects.
#include "host/process_counts.h"
#include "tests/pool_faults/resource_watch.h"

ResourceWatch::Counts ResourceWatch::countNow() {
  const ProcessCounts process = CountProcessResources();
  Counts counts;
  counts.threads = process.threads;
  counts.handles = process.kernelHandles;
  counts.gdiObjects = process.gdiObjects;
  return counts;
}

// Windows hands out closed handle values again, so a single handle proves nothing; the
// handle count stands for them.
size_t ResourceWatch::openTrackedHandles() const { return 0; }
