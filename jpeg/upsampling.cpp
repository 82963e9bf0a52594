// Upsampling: a component's 8x8 sample blocks become one row-major plane at full resolution.
#include "jpeg/upsampling.h"

#include <cstring>

#include "jpeg/image_storage.h"
#include "jpeg/jpeg_component.h"
#include "jpeg/upsampling_sse2.h"

namespace {

// Sample (row, column) of the component at its own resolution.
int32_t componentSample(const JpegComponent& component, int32_t row, int32_t column) {
  // Blocks are stored row by row, 64 samples each. With 4 stored blocks across, row 9, column 18
  // lies in block 1 * 4 + 2 = 6, at sample 6 * 64 + 8 + 2 = 394.
  const int32_t block = (row / 8) * component.storedBlockCols + column / 8;
  return component.sampleBlocks[block * 64 + (row % 8) * 8 + column % 8];
}

// Factors 1 x 1: each block line of 8 samples moves as it is.
void copyBlocks(const JpegComponent& component) {
  const int32_t planeWidth = component.planeWidth();
  for (int32_t blockRow = 0; blockRow < component.storedBlockRows; ++blockRow) {
    for (int32_t line = 0; line < 8; ++line) {
      // One plane row takes the same line from every block across, so the source jumps 64 samples
      // per block while the target moves 8.
      int32_t* planeRow = component.upsampledPlane + (blockRow * 8 + line) * planeWidth;
      for (int32_t blockCol = 0; blockCol < component.storedBlockCols; ++blockCol) {
        const int32_t* blockLine = component.sampleBlocks +
                                   (blockRow * component.storedBlockCols + blockCol) * 64 +
                                   line * 8;
        std::memcpy(planeRow + blockCol * 8, blockLine, 8 * sizeof(int32_t));
      }
    }
  }
}

// Any other factors: each sample is repeated hScale times along its row and each row
// vScale times.
void replicateSamples(const JpegComponent& component) {
  // Each component row is widened once into its first plane row, then that row is duplicated. With
  // both factors 2, sample (3, 5) lands in rows 6 and 7, columns 10 and 11.
  const int32_t planeWidth = component.planeWidth();
  const int32_t componentRows = component.storedBlockRows * 8;
  const int32_t componentCols = component.storedBlockCols * 8;
  for (int32_t row = 0; row < componentRows; ++row) {
    int32_t* firstCopy = component.upsampledPlane + row * component.vScale * planeWidth;
    for (int32_t column = 0; column < componentCols; ++column) {
      const int32_t sample = componentSample(component, row, column);
      for (int32_t repeat = 0; repeat < component.hScale; ++repeat) {
        firstCopy[column * component.hScale + repeat] = sample;
      }
    }
    // Starts at 1 because the first row is already in place; a vScale of 1 copies nothing.
    for (int32_t copy = 1; copy < component.vScale; ++copy) {
      std::memcpy(firstCopy + copy * planeWidth, firstCopy, planeWidth * sizeof(int32_t));
    }
  }
}

}  // namespace

void upsampleSamples(const JpegComponent& component) {
  if (component.hScale == 1 && component.vScale == 1) {
    copyBlocks(component);
  } else {
    replicateSamples(component);
  }
}

// The SSE2 routine returns false before writing anything when hScale is neither 1 nor 2, so the
// plain code then fills the whole plane.
void upsampleSamplesSse2(const JpegComponent& component) {
  if (!upsampleWithSse2(component)) upsampleSamples(component);
}

void upsampleComponent(JpegComponent& component, UpsampleRoutine upsample) {
  // Leaves upsampledPlane as it is; if it is still null, the pixel writers return without output.
  if (!component.transformed) return;
  // A plane from an earlier call is reused and overwritten, so repeated output does not allocate
  // again. This relies on the plane's dimensions staying the same while the pointer is set.
  if (component.upsampledPlane == nullptr) {
    const uint32_t samples = static_cast<uint32_t>(component.planeWidth()) *
                             static_cast<uint32_t>(component.planeHeight());
    component.upsampledPlane =
        static_cast<int32_t*>(allocateImageStorage(samples * sizeof(int32_t)));
  }
  upsample(component);
}
