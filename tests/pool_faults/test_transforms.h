#pragma once
// Transforms that a test puts in place of the pool's inverse DCT: one that holds every call
// until the test opens its gate, one that takes its time over each block.

#include <windows.h>

#include "graphics/idct_worker_pool.h"

// Makes transform the pool's transform for the life of the object.
class InstalledTransform {
 public:
  explicit InstalledTransform(IdctTransform transform);
  ~InstalledTransform();
  InstalledTransform(const InstalledTransform&) = delete;
  InstalledTransform& operator=(const InstalledTransform&) = delete;

 private:
  IdctTransform previous_;
};

// The gate of GatedTransform. It waits on an event, so that a worker held there can be
// terminated cleanly. The event is made at the first call and lives as long as the process.
namespace transform_gate {

void close();
void open();
// Waits up to limitMs until count calls are held at the gate.
bool waitUntilHeld(int count, DWORD limitMs);

}  // namespace transform_gate

void GatedTransform(int32_t* outputBlock, const int16_t* inputBlock,
                    const JpegQuantTable* quantTable);

// Sleeps kSlowTransformMs over each block; counts the blocks begun and finished.
constexpr DWORD kSlowTransformMs = 20;
void SlowTransform(int32_t* outputBlock, const int16_t* inputBlock,
                   const JpegQuantTable* quantTable);

namespace slow_transform {

void reset();
int finishedBlocks();
// Waits up to limitMs until the block with this output has been begun.
bool waitUntilBegun(const int32_t* outputBlock, DWORD limitMs);

}  // namespace slow_transform
