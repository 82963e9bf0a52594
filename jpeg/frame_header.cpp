// The frame header (SOF0, SOF1, SOF2): frame geometry, component sampling and table links.
#include <algorithm>

#include "graphics/graphics_surface.h"
#include "jpeg/block_geometry.h"
#include "jpeg/jpeg_decoder.h"
#include "jpeg/jpeg_markers.h"

// A frame header as read, checked in full before the decoder takes it over.
struct JpegDecoder::FrameHeader {
  bool progressive = false;
  int32_t height = 0;
  int32_t width = 0;
  int32_t componentCount = 0;
  int32_t ids[kMaxComponents] = {};
  int32_t hSampling[kMaxComponents] = {};
  int32_t vSampling[kMaxComponents] = {};
  int32_t quantSelectors[kMaxComponents] = {};
  int32_t hMax = 0;
  int32_t vMax = 0;
};

namespace {

constexpr int32_t kMaxSamplingFactor = 4;
// An image has one frame header; a later one is taken over as well, but each may replace
// the surface's pixel memory, so their number is limited.
constexpr int32_t kMaxFrameHeadersPerImage = 16;

bool isValidSamplingFactor(int32_t factor) { return factor >= 1 && factor <= kMaxSamplingFactor; }

}  // namespace

void JpegDecoder::readFrameHeader(JpegInputFileStream& stream, uint8_t marker) {
  if (frameHeaderCount >= kMaxFrameHeadersPerImage) throw JpegBadStream("Too Many Frame Headers");
  ++frameHeaderCount;
  FrameHeader frame;
  frame.progressive = marker == jpeg_marker::kSof2;
  const int32_t length = stream.readWord();
  if (stream.readByte() != 8) throw JpegBadStream("Only 8-bit data supported");
  frame.height = stream.readWord();
  frame.width = stream.readWord();
  frame.componentCount = stream.readByte();
  if (frame.componentCount != 1 && frame.componentCount != 3) {
    throw JpegBadStream("JFIF only supports 1 and 3 component streams");
  }
  if (length != 8 + 3 * frame.componentCount) throw JpegBadStream("Invalid Frame Size");
  for (int32_t k = 0; k < frame.componentCount; ++k) {
    frame.ids[k] = stream.readByte();
    const uint8_t sampling = stream.readByte();
    frame.hSampling[k] = sampling >> 4;
    frame.vSampling[k] = sampling & 0x0F;
    frame.quantSelectors[k] = stream.readByte();
    if (frame.quantSelectors[k] >= kTableSlots) throw JpegBadStream("Bad Quantization Table Index");
    if (!isValidSamplingFactor(frame.hSampling[k]) || !isValidSamplingFactor(frame.vSampling[k])) {
      throw JpegBadStream("Bad Sampling Factor");
    }
    frame.hMax = std::max(frame.hMax, frame.hSampling[k]);
    frame.vMax = std::max(frame.vMax, frame.vSampling[k]);
  }
  // Upsampling replicates whole samples, so every factor must divide the largest one.
  for (int32_t k = 0; k < frame.componentCount; ++k) {
    if (frame.hMax % frame.hSampling[k] != 0 || frame.vMax % frame.vSampling[k] != 0) {
      throw JpegBadStream("Unsupported Sampling Factors");
    }
  }
  if (frame.width == 0 || frame.height == 0) throw JpegBadStream("Image Width or Height is Zero");
  if (int64_t{frame.width} * frame.height > kMaxImagePixels) throw JpegBadStream("Image Too Large");
  commitFrame(frame);
}

// A new frame starts from empty components: storage and sampling factors of an earlier
// frame never meet the geometry of this one.
void JpegDecoder::commitFrame(const FrameHeader& frame) {
  freeImageData();
  for (JpegComponent& component : components) {
    component.hSampling = 0;
    component.vSampling = 0;
  }
  progressive = frame.progressive;
  height = frame.height;
  width = frame.width;
  frameComponentCount = frame.componentCount;
  hMax = frame.hMax;
  vMax = frame.vMax;
  for (int32_t k = 0; k < frame.componentCount; ++k) {
    frameComponentIds[k] = frame.ids[k];
    JpegComponent& component = components[frame.ids[k]];
    component.hSampling = frame.hSampling[k];
    component.vSampling = frame.vSampling[k];
    component.quantTable = &quantTables[frame.quantSelectors[k]];
  }
  computeMcuGeometry();
  surface->resize(width, height);
  frameDefined = true;
}

void JpegDecoder::computeMcuGeometry() {
  mcuRows = divideRoundingUp(height, 8 * vMax);
  mcuCols = divideRoundingUp(width, 8 * hMax);
}
