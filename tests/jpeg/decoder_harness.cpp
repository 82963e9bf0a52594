// Surface and decoder harness for the decoder tests.
#include "tests/jpeg/decoder_harness.h"

#include <ostream>

// Feeds fixture bytes to a JpegDecoder bound to a GraphicsSurface and reports the exception, if
// one comes out, as a comparable DecodeOutcome. decode runs readImage, while feed hunts for 0xFF
// itself and dispatches marker by marker, so decoder state survives between feeds. Pixels and
// coefficients are then read back.
std::ostream& operator<<(std::ostream& out, const DecodeOutcome& outcome) {
  return out << outcome.className << " \"" << outcome.text << "\"";
}

// Members initialize in declaration order, so bytes owns the content before buffer points into it.
StreamOver::StreamOver(Bytes content)
    : bytes(std::move(content)), buffer(bytes.data(), static_cast<uint32_t>(bytes.size())) {
  stream.attach(buffer);
}

DecoderHarness::DecoderHarness(bool withWorkers) : surface(std::make_unique<GraphicsSurface>()) {
  if (withWorkers) surface->startIdctPool();
  decoder = new JpegDecoder(surface.get());
  surface->decoder = decoder;
}

DecoderHarness::~DecoderHarness() = default;

DecodeOutcome DecoderHarness::decode(const Bytes& bytes) {
  ByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return outcomeOf([&] { decoder->readImage(buffer); });
}

DecodeOutcome DecoderHarness::feed(const Bytes& segments) {
  StreamOver input(segments);
  return outcomeOf([&] {
    while (input.stream.hasMoreData()) {
      // Skips other bytes; processMarker reads the code after 0xFF.
      if (input.stream.readByte() == 0xFF) decoder->processMarker(input.stream);
    }
  });
}

int16_t DecoderHarness::coefficient(int id, int blockRow, int blockCol, int position) const {
  return component(id).coefficientBlock(blockRow, blockCol)[position];
}

uint32_t DecoderHarness::pixel(int x, int y) const {
  const uint8_t* bytes = surface->bits + y * surface->stride + 4 * x;
  // Gives 0xRRGGBB, leaving out the fourth byte.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
}
