// Storage ownership of a component.
#include "jpeg/jpeg_component.h"

#include "runtime/aligned_memory.h"

JpegComponent::~JpegComponent() { releaseStorage(); }

void JpegComponent::releaseStorage() {
  AlignedFree(sampleBlocks);
  AlignedFree(upsampledPlane);
  AlignedFree(coefficients);
  sampleBlocks = nullptr;
  upsampledPlane = nullptr;
  coefficients = nullptr;
  transformed = false;
}
