/*
 * Turns collected JPEG headers into text, one piece at a time appended to a single string. The
 * frame comes first, then the first scan's restart interval, then one line for each scan. Nothing
 * is checked here: absent parts show as "none" or 0, so headers from a walk that stopped early can
 * be described too.
 */
#include "tools/zedo-jpeg/header_report.h"

#include <cstdio>

#include "jpeg/jpeg_markers.h"

namespace {

// The default text is right only for SOF13 to SOF15, so the marker must be a frame header's;
// describeFrame keeps 0 away.
const char* frameTypeName(int marker) {
  using namespace jpeg_marker;
  switch (marker) {
    case kSof0:
      return "baseline sequential, Huffman (SOF0)";
    case kSof1:
      return "extended sequential, Huffman (SOF1)";
    case kSof2:
      return "progressive, Huffman (SOF2)";
    case kSof3:
      return "lossless, Huffman (SOF3)";
    case kSof5:
      return "differential sequential, Huffman (SOF5)";
    case kSof6:
      return "differential progressive, Huffman (SOF6)";
    case kSof7:
      return "differential lossless, Huffman (SOF7)";
    case kSof9:
      return "extended sequential, arithmetic (SOF9)";
    case kSof10:
      return "progressive, arithmetic (SOF10)";
    case kSof11:
      return "lossless, arithmetic (SOF11)";
    default:
      return "differential, arithmetic (SOF13-15)";
  }
}

// The values go straight to snprintf, so their types must match the format; that is why sizes are
// cast to int for %d. Each call adds at most 255 characters, and longer text is cut.
template <typename... Values>
void appendFormatted(std::string& out, const char* format, Values... values) {
  char line[256];
  std::snprintf(line, sizeof(line), format, values...);
  out += line;
}

void describeFrame(const JpegHeaders& headers, std::string& out) {
  if (headers.frameMarker == 0) {
    out += "frame: none\n";
    return;
  }
  appendFormatted(out, "frame: %s, %d-bit samples\n", frameTypeName(headers.frameMarker),
                  headers.precision);
  appendFormatted(out, "size: %dx%d\n", headers.width, headers.height);
  appendFormatted(out, "components: %d\n", static_cast<int>(headers.components.size()));
  for (const FrameComponent& component : headers.components) {
    appendFormatted(out, "  component %d: sampling %dx%d, quantization table %d\n", component.id,
                    component.hSampling, component.vSampling, component.quantTable);
  }
}

// Builds one line from several calls, and only the last ends it: "scan 1: component 1 (DC table 0,
// AC table 0); Ss 0, Se 63, ...".
void describeScan(int number, const ScanHeader& scan, std::string& out) {
  appendFormatted(out, "scan %d:", number);
  for (const ScanComponent& component : scan.components) {
    appendFormatted(out, " component %d (DC table %d, AC table %d)", component.id,
                    component.dcTable, component.acTable);
  }
  appendFormatted(out, "; Ss %d, Se %d, Ah %d, Al %d; restart interval %d, %d RST markers\n",
                  scan.spectralStart, scan.spectralEnd, scan.approximationHigh,
                  scan.approximationLow, scan.restartInterval, scan.restartMarkers);
}

}  // namespace

std::string describeHeaders(const JpegHeaders& headers) {
  std::string out;
  appendFormatted(out, "JFIF APP0: %s\n", headers.jfif ? "yes" : "no");
  describeFrame(headers, out);
  // Later scans may run under another interval; describeScan shows each one's own.
  const int restartInterval = headers.scans.empty() ? 0 : headers.scans.front().restartInterval;
  appendFormatted(out, "restart interval: %d\n", restartInterval);
  const int scanCount = static_cast<int>(headers.scans.size());
  appendFormatted(out, "scans: %d\n", scanCount);
  for (int i = 0; i < scanCount; ++i) describeScan(i + 1, headers.scans[i], out);
  return out;
}
