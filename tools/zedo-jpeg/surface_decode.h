#pragma once
// Decoding JPEG bytes as the about box does: into a GraphicsSurface, through loadJpeg on a
// ByteBuffer that borrows the bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics_surface.h"

// True when the decoder returned normally; otherwise problem holds its message.
bool decodeIntoSurface(GraphicsSurface& surface, const std::vector<uint8_t>& bytes,
                       std::string& problem);
