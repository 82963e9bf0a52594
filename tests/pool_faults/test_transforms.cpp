/*
 * Puts test functions in place of the global idctTransform and lets a test follow their progress
 * from its own thread. GatedTransform counts itself in, then blocks on an event until the gate
 * opens; SlowTransform records its output pointer under a lock, sleeps, then counts itself
 * finished. Neither writes its output block. The event, the counters and the set belong to the
 * process, so a test calls close() or reset() before it hands out work.
 */
#include "tests/pool_faults/test_transforms.h"

#include <atomic>
#include <set>

#include "runtime/section_lock.h"

namespace {

std::atomic<int> heldCalls{0};
SectionLock slowLock;
std::set<const int32_t*> slowBegun;
std::atomic<int> slowFinished{0};

HANDLE GateEvent() {
  // Manual-reset, so one open() releases all held calls, and signalled at first, so calls pass
  // until close().
  static const HANDLE event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  return event;
}

}  // namespace

InstalledTransform::InstalledTransform(IdctTransform transform) : previous_(idctTransform) {
  idctTransform = transform;
}

InstalledTransform::~InstalledTransform() { idctTransform = previous_; }

namespace transform_gate {

void close() {
  ResetEvent(GateEvent());
  heldCalls.store(0);  // a worker terminated at the gate never leaves it
}

void open() { SetEvent(GateEvent()); }

bool waitUntilHeld(int count, DWORD limitMs) {
  // The unsigned difference stays right when the tick count wraps.
  const DWORD start = GetTickCount();
  while (heldCalls.load() < count) {
    if (GetTickCount() - start >= limitMs) return false;
    Sleep(1);
  }
  return true;
}

}  // namespace transform_gate

void GatedTransform(int32_t*, const int16_t*, const JpegQuantTable*) {
  heldCalls.fetch_add(1);
  WaitForSingleObject(GateEvent(), INFINITE);
  heldCalls.fetch_sub(1);
}

void SlowTransform(int32_t* outputBlock, const int16_t*, const JpegQuantTable*) {
  {
    std::lock_guard<SectionLock> lock(slowLock);
    slowBegun.insert(outputBlock);
  }
  Sleep(kSlowTransformMs);
  slowFinished.fetch_add(1);
}

namespace slow_transform {

void reset() {
  std::lock_guard<SectionLock> lock(slowLock);
  slowBegun.clear();
  slowFinished.store(0);
}

int finishedBlocks() { return slowFinished.load(); }

bool waitUntilBegun(const int32_t* outputBlock, DWORD limitMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    {
      std::lock_guard<SectionLock> lock(slowLock);
      if (slowBegun.count(outputBlock) != 0) return true;
    }
    if (GetTickCount() - start >= limitMs) return false;
    Sleep(1);
  }
}

}  // namespace slow_transform
