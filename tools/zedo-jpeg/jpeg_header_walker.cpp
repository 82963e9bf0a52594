/*
 * Walks a JPEG file marker by marker and gathers its frame and scan headers. One position moves
 * forward through the bytes: nextMarker finds a marker, readSegment checks the segment's length
 * and hands it to the reader for its kind, and after a scan header the entropy-coded data is
 * skipped. The walk succeeds only on reaching EOI.
 */
#include "tools/zedo-jpeg/jpeg_header_walker.h"

#include <cstring>

#include "jpeg/jpeg_markers.h"

namespace {

using namespace jpeg_marker;

// Markers without a length and a segment.
bool isStandalone(int marker) { return marker == kTem || isRestart(marker) || marker == kSoi; }

// Holds references to the caller's bytes and headers, so it must not outlive them; walkJpegHeaders
// makes one for a single walk.
class Walker {
 public:
  Walker(const std::vector<uint8_t>& bytes, JpegHeaders& headers)
      : bytes(bytes), headers(headers) {}

  bool walk(std::string& problem) {
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != kSoi) {
      problem = "not a JPEG file: it does not start with SOI";
      return false;
    }
    position = 2;
    while (!headers.endOfImage) {
      int marker = 0;
      if (!nextMarker(marker) || !readSegment(marker)) {
        problem = "the data ends inside a segment or before EOI";
        return false;
      }
    }
    return true;
  }

 private:
  // Skips bytes up to the next 0xFF and the fill bytes after it.
  bool nextMarker(int& marker) {
    while (position < bytes.size() && bytes[position] != 0xFF) ++position;
    while (position < bytes.size() && bytes[position] == 0xFF) ++position;
    if (position >= bytes.size()) return false;
    marker = bytes[position++];
    return true;
  }

  // Entered with position just after the marker byte, and left, on success, where the search for
  // the next marker may begin.
  bool readSegment(int marker) {
    if (marker == kEoi) {
      headers.endOfImage = true;
      return true;
    }
    if (isStandalone(marker)) return true;
    size_t length = 0;
    // The length counts its own two bytes, which readWord has already passed: a length of 16
    // leaves 14 bytes. Checking the end here lets the readers below index up to it.
    if (!readWord(length) || length < 2 || position + length - 2 > bytes.size()) return false;
    const size_t end = position + length - 2;
    if (marker == kApp0) readApp0(end);
    if (isFrameHeader(marker)) readFrameHeader(marker, end);
    // A length of 4 means the two bytes of the interval are present; 0x00 0x40 gives 64.
    if (marker == kDri && length >= 4) restartInterval = bytes[position] << 8 | bytes[position + 1];
    if (marker == kSos) {
      readScanHeader(end);
      position = end;
      skipEntropyData();
      return true;
    }
    position = end;
    return true;
  }

  bool readWord(size_t& value) {
    if (position + 2 > bytes.size()) return false;
    value = static_cast<size_t>(bytes[position]) << 8 | bytes[position + 1];
    position += 2;
    return true;
  }

  void readApp0(size_t end) {
    headers.jfif =
        headers.jfif || (end - position >= 4 && std::memcmp(&bytes[position], "JFIF", 4) == 0);
  }

  void readFrameHeader(int marker, size_t end) {
    // A frame header too short for its fixed six bytes is passed over without failing the walk.
    if (end - position < 6) return;
    const uint8_t* field = &bytes[position];
    // A later frame header replaces an earlier one, components included.
    headers.frameMarker = marker;
    headers.precision = field[0];
    headers.height = field[1] << 8 | field[2];
    headers.width = field[3] << 8 | field[4];
    headers.components.clear();
    const size_t count = field[5];
    // The count byte is not relied on: entries stop at the last whole three bytes inside the
    // segment.
    for (size_t i = 0; i < count && position + 6 + 3 * i + 3 <= end; ++i) {
      const uint8_t* component = field + 6 + 3 * i;
      // Sampling factors share a byte, horizontal in the high half: 0x21 is 2x1.
      headers.components.push_back(
          {component[0], component[1] >> 4, component[1] & 15, component[2]});
    }
  }

  void readScanHeader(size_t end) {
    if (end - position < 1) return;
    const uint8_t* field = &bytes[position];
    ScanHeader scan;
    const size_t count = field[0];
    // One count byte, two bytes for each component and three closing bytes: three components need
    // 10.
    if (end - position < 1 + 2 * count + 3) return;
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* component = field + 1 + 2 * i;
      scan.components.push_back({component[0], component[1] >> 4, component[1] & 15});
    }
    const uint8_t* tail = field + 1 + 2 * count;
    scan.spectralStart = tail[0];
    scan.spectralEnd = tail[1];
    scan.approximationHigh = tail[2] >> 4;
    scan.approximationLow = tail[2] & 15;
    // Copied into the scan, so a later DRI segment does not change what is reported for this one.
    scan.restartInterval = restartInterval;
    headers.scans.push_back(scan);
  }

  // Moves to the marker that ends the scan; stuffed zeros and RSTn belong to the data.
  void skipEntropyData() {
    while (position + 1 < bytes.size()) {
      // A 0xFF followed by another is a fill byte, so the loop steps on by one. On return position
      // is at the marker's own 0xFF, where nextMarker expects to find it.
      if (bytes[position] == 0xFF && bytes[position + 1] != 0 && bytes[position + 1] != 0xFF) {
        if (!isRestart(bytes[position + 1])) return;
        if (!headers.scans.empty()) ++headers.scans.back().restartMarkers;
        position += 2;
        continue;
      }
      ++position;
    }
    // No marker follows, so the next nextMarker call fails and the walk reports the missing end.
    position = bytes.size();
  }

  const std::vector<uint8_t>& bytes;
  JpegHeaders& headers;
  size_t position = 0;
  int restartInterval = 0;
};

}  // namespace

bool walkJpegHeaders(const std::vector<uint8_t>& bytes, JpegHeaders& headers,
                     std::string& problem) {
  return Walker(bytes, headers).walk(problem);
}
