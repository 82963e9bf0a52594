#pragma once
// A small walk over a JPEG file's markers that collects the frame and scan headers, for
// `zedo-jpeg info`. It decodes nothing and is independent of the decoder.

#include <cstdint>
#include <string>
#include <vector>

struct FrameComponent {
  int id = 0;
  int hSampling = 0;
  int vSampling = 0;
  int quantTable = 0;
};

struct ScanComponent {
  int id = 0;
  int dcTable = 0;
  int acTable = 0;
};

struct ScanHeader {
  std::vector<ScanComponent> components;
  int spectralStart = 0;
  int spectralEnd = 0;
  int approximationHigh = 0;
  int approximationLow = 0;
  int restartInterval = 0;  // in force for this scan
  int restartMarkers = 0;   // RSTn met in its entropy-coded data
};

struct JpegHeaders {
  bool jfif = false;
  int frameMarker = 0;  // 0 when no frame header was met
  int precision = 0;
  int width = 0;
  int height = 0;
  std::vector<FrameComponent> components;
  std::vector<ScanHeader> scans;
  bool endOfImage = false;
};

// Walks the markers; false with a problem when the data is not JPEG or ends inside a segment.
// What was read up to the problem is kept in headers.
bool walkJpegHeaders(const std::vector<uint8_t>& bytes, JpegHeaders& headers, std::string& problem);
