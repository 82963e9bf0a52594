#pragma once
// Decoding JPEG bytes as the about box does: into a GraphicsSurface, through loadJpeg on a
// ByteBuffer that borrows the bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics_surface.h"
#include "tools/zedo-jpeg/picture_writers.h"

// True when the decoder returned normally; otherwise problem holds its message.
bool decodeIntoSurface(GraphicsSurface& surface, const std::vector<uint8_t>& bytes,
                       std::string& problem);

// The picture's own size: the last frame header's width and height, as far as the surface
// holds them (the surface is never smaller than 8 x 8, nor larger than it could be made); the
// surface's size when no frame header was read.
PictureSize decodedPictureSize(const GraphicsSurface& surface);
