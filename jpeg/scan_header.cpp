// The scan header (SOS): scan components, their tables, and the decoding of the scan.
#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"

namespace {

// A table slot, or none for a selector that names no slot (4 to 15): such a slot counts
// as not loaded.
const JpegHuffmanTable* tableSlot(const JpegHuffmanTable (&slots)[JpegDecoder::kTableSlots],
                                  int32_t selector) {
  return selector < JpegDecoder::kTableSlots ? &slots[selector] : nullptr;
}

bool isLoaded(const JpegHuffmanTable* table) { return table != nullptr && table->isDefined(); }

// A scan may pass over every block of the frame without reading a bit (end-of-band runs), so
// the scans of an image are limited, which bounds its decoding time by its frame. Encoders
// write far fewer: libjpeg's progressive script has 10 scans; a script with a scan for each
// AC coefficient of each of three components has 192.
constexpr int32_t kMaxScansPerImage = 256;

}  // namespace

void JpegDecoder::readScanHeader(JpegInputFileStream& stream) {
  if (!frameDefined) throw JpegBadStream("Scan found before frame defined");
  if (scanNumber >= kMaxScansPerImage) throw JpegBadStream("Too Many Scans");
  stream.readWord();
  const int32_t count = stream.readByte();
  if (count < 1 || count > kMaxComponents) throw JpegBadStream("Invalid component count in scan");
  scanComponentCount = count;
  for (int32_t i = 0; i < count; ++i) {
    JpegComponent& component = components[stream.readByte()];
    scanComponents[i] = &component;
    if (component.hSampling == 0) throw JpegBadStream("Component Not Defined");
    const uint8_t selectors = stream.readByte();
    component.dcTable = tableSlot(dcTables, selectors >> 4);
    component.acTable = tableSlot(acTables, selectors & 0x0F);
  }
  ScanParameters scan;
  scan.ss = stream.readByte();
  scan.se = stream.readByte();
  const uint8_t approximation = stream.readByte();
  scan.ah = approximation >> 4;
  scan.al = approximation & 0x0F;
  for (int32_t i = 0; i < count; ++i) {
    checkScanTables(*scanComponents[i], scan);
    prepareComponentStorage(*scanComponents[i]);
  }
  ++scanNumber;
  stream.enterBitMode();
  if (progressive) {
    decodeProgressiveScan(stream, scan);
  } else {
    surface->resetJobs();
    decodeSequentialScan(stream);
  }
  stream.exitBitMode();
}

void JpegDecoder::checkScanTables(const JpegComponent& component,
                                  const ScanParameters& scan) const {
  if (component.quantTable == nullptr) {
    throw JpegError("INTERNAL ERROR - Quantization Table Not Assigned");
  }
  if (!component.quantTable->defined) throw JpegBadStream("Quantization Table Not Defined");
  const bool needsDc = !progressive || scan.ss == 0;
  const bool needsAc = !progressive || scan.ss != 0;
  if (needsDc && !isLoaded(component.dcTable)) throw JpegError("DC Table Not Defined");
  if (needsAc && !isLoaded(component.acTable)) throw JpegBadStream("AC Table Not Defined");
}
