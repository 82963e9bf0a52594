// The decoder's entry points, the stream header, the marker loop and the end of an image.
#include "jpeg/jpeg_decoder.h"

#include <exception>

#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_markers.h"
#include "jpeg/pixel_output.h"
#include "jpeg/upsampling.h"
#include "runtime/byte_buffer.h"

namespace {

constexpr uint8_t kJfifHeaderSize = 16;

// A byte of the stream header, or -1 when the input has ended: a missing byte is a wrong one.
int32_t readHeaderByte(JpegInputFileStream& stream) {
  return stream.hasMoreData() ? stream.readByte() : -1;
}

// A byte between segments; the end of the input there is a malformed stream.
uint8_t readMarkerByte(JpegInputFileStream& stream) {
  if (!stream.hasMoreData()) throw JpegBadStream(kUnexpectedEndOfFile);
  return stream.readByte();
}

// Consumes carriage returns and line feeds after EOI, and the first other byte.
void skipLineEnds(JpegInputFileStream& stream) {
  uint8_t byte = 0;
  do {
    if (stream.readBlock(&byte, 1) != 1) return;
  } while (byte == 0x0D || byte == 0x0A);
}

const char* unsupportedMarkerText(uint8_t code) {
  using namespace jpeg_marker;
  switch (code) {
    case kSof3:
      return "Lossless Huffman Coding Not Supported";
    case kSof5:
      return "Differential Sequential Huffman Coding Not Supported";
    case kSof6:
      return "Differential Progressive Huffman Coding Not Supported";
    case kSof7:
      return "Differential Lossless Huffman Coding Not Supported";
    case kSof9:
    case kSof10:
    case kSof11:
    case kSof13:
    case kSof14:
    case kSof15:
      return "Cannot read image - Arithmetic Coding covered by patents";
    case kDhp:
      return "DHP marker not supported";
    default:
      return "Unknown, unsupported, or reserved marker encountered";
  }
}

}  // namespace

JpegDecoder::JpegDecoder(GraphicsSurface* target)
    : routines(currentDecoderRoutines()), surface(target) {}

void JpegDecoder::readImage(ByteBuffer& buffer) {
  JpegInputFileStream stream;
  stream.attach(buffer);
  try {
    readImage(stream);
  } catch (const JpegInputFileStream::StreamError& error) {
    throw JpegError(error.what());
  }
}

// A decoder without a surface (after a failed decode) refuses at once, before it reads
// anything or touches storage.
void JpegDecoder::readImage(JpegInputFileStream& stream) {
  if (surface == nullptr) throw JpegError("Not reading an image");
  const ImageStorageScope storageScope(storageUser);
  routines = currentDecoderRoutines();
  scanNumber = 0;
  frameHeaderCount = 0;
  restartInterval = 0;
  eoiSeen = false;
  frameDefined = false;
  try {
    readStreamHeader(stream);
    runMarkerLoop(stream);
  } catch (...) {
    abandonImage();
    throw;
  }
  finishImage();
  if (!eoiSeen) throw JpegBadStream("End of Image Marker Not Found");
  skipLineEnds(stream);
  freeImageData();
}

void JpegDecoder::readStreamHeader(JpegInputFileStream& stream) {
  if (readHeaderByte(stream) != 0xFF || readHeaderByte(stream) != jpeg_marker::kSoi) {
    throw JpegBadStream("Missing SOI Marker");
  }
  if (readHeaderByte(stream) != 0xFF || readHeaderByte(stream) != jpeg_marker::kApp0) {
    throw JpegBadStream("Missing JFIF APP0 Marker");
  }
  uint8_t header[kJfifHeaderSize] = {};
  stream.readBlock(header, kJfifHeaderSize);
  if (header[2] != 'J' || header[3] != 'F' || header[4] != 'I' || header[5] != 'F') {
    throw JpegBadStream("Not a JFIF file");
  }
  const int32_t length = (header[0] << 8) | header[1];
  for (int32_t skipped = kJfifHeaderSize; skipped < length; ++skipped) stream.readByte();
}

// Bytes other than 0xFF between segments are passed over.
void JpegDecoder::runMarkerLoop(JpegInputFileStream& stream) {
  if (!stream.hasMoreData()) return;
  uint8_t byte = stream.readByte();
  while (stream.hasMoreData()) {
    if (byte == 0xFF) {
      processMarker(stream);
      if (eoiSeen) return;
    }
    byte = readMarkerByte(stream);
    if (!stream.hasMoreData()) throw JpegBadStream(kUnexpectedEndOfFile);
  }
}

void JpegDecoder::processMarker(JpegInputFileStream& stream) {
  uint8_t code = readMarkerByte(stream);
  while (code == 0xFF) code = readMarkerByte(stream);
  using namespace jpeg_marker;
  switch (code) {
    case kSof0:
    case kSof1:
    case kSof2:
      readFrameHeader(stream, code);
      return;
    case kDht:
      readHuffmanTables(stream);
      return;
    case kDqt:
      readQuantizationTables(stream);
      return;
    case kDri:
      readRestartInterval(stream);
      return;
    case kSos:
      readScanHeader(stream);
      return;
    case kSoi:
      return;
    case kEoi:
      eoiSeen = true;
      return;
    case kCom:
      skipSegment(stream);
      return;
    default:
      break;
  }
  if (isApplication(code)) {
    skipSegment(stream);
    return;
  }
  throw JpegBadStream(unsupportedMarkerText(code));
}

void JpegDecoder::skipSegment(JpegInputFileStream& stream) {
  const int32_t length = stream.readWord();
  for (int32_t skipped = 2; skipped < length; ++skipped) stream.readByte();
}

void JpegDecoder::readRestartInterval(JpegInputFileStream& stream) {
  stream.readWord();
  restartInterval = stream.readWord();
}

void JpegDecoder::finishImage() {
  if (surface == nullptr) throw JpegError("Not reading an image");
  if (scanNumber == 0) return;
  if (progressive) transformFrameComponents();
  drawFrame();
}

// Upsamples the frame components and writes them as grey or colour pixels.
void JpegDecoder::drawFrame() {
  JpegComponent* frameComponents[kMaxComponents] = {};
  for (int32_t k = 0; k < frameComponentCount; ++k) {
    frameComponents[k] = &components[frameComponentIds[k]];
    upsampleComponent(*frameComponents[k], routines.upsample);
  }
  if (frameComponentCount == 1) {
    writeGreyPixels(*frameComponents[0], *surface, routines.greyRow);
  } else {
    writeColourPixels(*frameComponents[0], *frameComponents[1], *frameComponents[2], *surface,
                      routines.colourVectors);
  }
}

void JpegDecoder::freeImageData() {
  for (JpegComponent& component : components) component.releaseStorage();
}

// After a failure the picture decoded so far is still drawn; a failure of that drawing
// must not hide the first one, which the caller rethrows.
void JpegDecoder::abandonImage() {
  try {
    finishImage();
  } catch (const std::exception&) {
  }
  freeImageData();
  surface = nullptr;
}
