#pragma once
// Decoding of hostile bytes as the about box does, with the checks that every outcome must
// pass. Shared by the fuzzer and the regression tests.

#include <cstddef>
#include <cstdint>
#include <string>

class GraphicsSurface;

// Splits an input into two pictures: the bytes before the first occurrence of this token and
// the bytes after it. An input without the token is one picture, decoded twice.
inline constexpr char kPictureSeparator[] = "ZEDONEXT";

// Loads the pictures of the input into the surface one after the other, the second with the
// decoder that the first load made (reused after success or failure) and with the paths for
// processors without SSE2 (cpuInfo.hasSse2 false while it runs). Returns an empty text
// when every load ended with a picture or one of the decoder's messages, with the surface at
// the frame's size (at least 8 x 8) and no image storage left behind; otherwise a description
// of the fault.
std::string decodePicturePair(GraphicsSurface& surface, const uint8_t* data, size_t size);
