#pragma once
// Writing decoded planes into the surface's 32-bit pixels (blue, green, red, fourth byte).

class GraphicsSurface;
class JpegComponent;

// Grey: the sample goes into blue, green and red; the fourth byte is left as it was.
void writeGreyPixels(const JpegComponent& component, GraphicsSurface& surface);

// Y, Cb and Cr planes converted to RGB; vector arithmetic on four pixels at a time when the
// processor has SSE2, integer tables otherwise and for the last width mod 4 pixels of a row.
void writeColourPixels(const JpegComponent& y, const JpegComponent& cb, const JpegComponent& cr,
                       GraphicsSurface& surface);
