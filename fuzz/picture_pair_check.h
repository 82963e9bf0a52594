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

// Loads the pictures of the input into a surface one after the other, the second with the
// decoder that the first load made (reused after success or failure) and with the paths for
// processors without SSE2 (cpuInfo.hasSse2 false while it runs). Every load must end with a
// picture or one of the decoder's messages, with the surface at the frame's size (at least
// 8 x 8) and no image storage in use after a picture. The same loads run once with the
// decoder's fast paths into `fast` and once with the plain code into `plain`, and must give
// the same messages, sizes and pixels. The surfaces are new ones, or ones whose decoder has
// been deleted. Returns an empty text, or a description of the first fault.
std::string checkPicturePair(GraphicsSurface& fast, GraphicsSurface& plain, const uint8_t* data,
                             size_t size);
