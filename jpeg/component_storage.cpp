// Geometry and storage of a component, made at the first scan of an image that names it.
#include "jpeg/block_geometry.h"
#include "jpeg/image_storage.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/cpu_routines.h"

namespace {

constexpr uint32_t kSampleBlockBytes = 64 * sizeof(int32_t);
constexpr uint32_t kCoefficientBlockBytes = 64 * sizeof(int16_t);

}  // namespace

// The frame header bounds the pixel count, so the block counts and byte sizes below stay
// far inside 32 bits.
void JpegDecoder::prepareComponentStorage(JpegComponent& component) {
  component.surface = surface;
  if (component.sampleBlocks == nullptr) {
    component.imageHeight = height;
    component.imageWidth = width;
    component.vScale = vMax / component.vSampling;
    component.hScale = hMax / component.hSampling;
    component.blockRows = divideRoundingUp(height, 8 * component.vScale);
    component.blockCols = divideRoundingUp(width, 8 * component.hScale);
    component.storedBlockRows = mcuRows * component.vSampling;
    component.storedBlockCols = mcuCols * component.hSampling;
    component.sampleBlocks = static_cast<int32_t*>(allocateImageStorage(
        static_cast<uint32_t>(component.storedBlockCount()) * kSampleBlockBytes));
  }
  if (component.coefficients == nullptr) {
    const uint32_t size =
        static_cast<uint32_t>(component.storedBlockCount()) * kCoefficientBlockBytes;
    component.coefficients = static_cast<int16_t*>(allocateImageStorage(size));
    ZeroBlock(component.coefficients, size);
  }
}
