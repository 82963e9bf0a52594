// Storage ownership of a component.
#include "jpeg/jpeg_component.h"

#include "jpeg/image_storage.h"

// Destruction and explicit release share one path, which also nulls the pointers, so a repeated
// release never passes stale ones.
JpegComponent::~JpegComponent() { releaseStorage(); }

void JpegComponent::releaseStorage() {
  releaseImageStorage(sampleBlocks);
  releaseImageStorage(upsampledPlane);
  releaseImageStorage(coefficients);
  sampleBlocks = nullptr;
  upsampledPlane = nullptr;
  coefficients = nullptr;
  transformed = false;
}
