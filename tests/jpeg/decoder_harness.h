#pragma once
// A surface with its decoder, and ways to run fixtures through them.

#include <memory>
#include <string>

#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"
#include "tests/jpeg/jpeg_test_builders.h"

// The class and text of an exception, or "none".
struct DecodeOutcome {
  std::string className;
  std::string text;
  bool operator==(const DecodeOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DecodeOutcome& outcome);

// A stream over its own copy of some bytes.
class StreamOver {
 public:
  explicit StreamOver(Bytes content);
  ptrdiff_t offset() const { return stream.cursor - bytes.data(); }

  Bytes bytes;
  ByteBuffer buffer;
  JpegInputFileStream stream;
};

class DecoderHarness {
 public:
  // withWorkers: start the surface's IDCT pool, as picture loading does.
  explicit DecoderHarness(bool withWorkers = true);
  ~DecoderHarness();

  // readImage on a ByteBuffer over the bytes.
  DecodeOutcome decode(const Bytes& bytes);
  // Runs segments (no SOI or APP0) through the marker dispatch, leaving the component
  // storage in place for inspection.
  DecodeOutcome feed(const Bytes& segments);

  const JpegComponent& component(int id) const { return decoder->components[id]; }
  // Coefficient (natural position) of a stored block of a component.
  int16_t coefficient(int id, int blockRow, int blockCol, int position) const;
  // Pixel (x, y) of the surface as blue, green, red bytes.
  uint32_t pixel(int x, int y) const;

  std::unique_ptr<GraphicsSurface> surface;
  JpegDecoder* decoder;
};

// Runs an action and reports which exception came out.
template <typename Action>
DecodeOutcome outcomeOf(Action action) {
  try {
    action();
  } catch (const JpegBadStream& error) {
    return {"JpegBadStream", error.what()};
  } catch (const JpegError& error) {
    return {"JpegError", error.what()};
  } catch (const JpegInputFileStream::StreamError& error) {
    return {"StreamError", error.what()};
  } catch (const std::exception& error) {
    return {"other", error.what()};
  }
  return {"none", ""};
}

inline DecodeOutcome badStream(const char* text) { return {"JpegBadStream", text}; }
inline DecodeOutcome jpegError(const char* text) { return {"JpegError", text}; }
inline DecodeOutcome success() { return {"none", ""}; }
