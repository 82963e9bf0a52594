#pragma once
// Writing decoded planes into the surface's 32-bit pixels (blue, green, red, fourth byte).

#include <cstdint>

#include "jpeg/decoder_routines.h"

class GraphicsSurface;
class JpegComponent;

// Grey: the sample goes into blue, green and red, row by row with the routine; the fourth
// byte is left as it was.
void writeGreyPixels(const JpegComponent& component, GraphicsSurface& surface,
                     GreyRowRoutine greyRow);

// The grey row one pixel at a time.
void writeGreyRowPlain(const int32_t* samples, uint8_t* pixels, int32_t count);

// Y, Cb and Cr planes converted to RGB; with the vector routine on four pixels at a time when
// there is one, with integer tables otherwise and for the last width mod 4 pixels of a row.
void writeColourPixels(const JpegComponent& y, const JpegComponent& cb, const JpegComponent& cr,
                       GraphicsSurface& surface, ColourVectorRoutine vectors);
