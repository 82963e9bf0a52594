// Hands whole components to the surface's IDCT workers and waits for them.
#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"

// Without a worker (the pool was never started) the blocks are transformed on this thread.
void JpegDecoder::startComponentIdct(JpegComponent& component) {
  if (component.sampleBlocks == nullptr || component.coefficients == nullptr) return;
  component.transformed = true;
  IdctWorker* worker = component.surface->acquireIdleWorker();
  if (worker == nullptr) {
    for (int32_t block = 0; block < component.storedBlockCount(); ++block) {
      routines.inverseDct(component.sampleBlocks + 64 * block, component.coefficients + 64 * block,
                          component.quantTable);
    }
    return;
  }
  worker->outputBlocks = component.sampleBlocks;
  worker->blockCount = component.storedBlockCount();
  worker->inputBlocks = component.coefficients;
  worker->quantTable = component.quantTable;
  worker->transform = routines.inverseDct;
  SetEvent(worker->workEvent);
}

// Every frame component with storage, in frame order; a component that the frame header
// names twice is transformed once, so no two workers share its blocks.
void JpegDecoder::transformFrameComponents() {
  for (int32_t k = 0; k < frameComponentCount; ++k) {
    bool namedBefore = false;
    for (int32_t earlier = 0; earlier < k; ++earlier) {
      namedBefore = namedBefore || frameComponentIds[earlier] == frameComponentIds[k];
    }
    if (!namedBefore) startComponentIdct(components[frameComponentIds[k]]);
  }
  surface->waitAllIdle();
}
