#pragma once
// Our decoder as the about box uses it: a GraphicsSurface and loadJpeg on borrowed bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/reference/netpbm.h"

struct SurfaceDecode {
  bool decoded = false;
  std::string message;  // the surface's error text when not decoded
  Picture picture;      // the surface's pixels as red, green, blue
};

SurfaceDecode decodeWithSurface(const std::vector<uint8_t>& bytes);

// The same with the table colour path (cpuInfo.hasSse2 false for the decode).
SurfaceDecode decodeWithTablePath(const std::vector<uint8_t>& bytes);
