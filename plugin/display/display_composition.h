#pragma once
// Turning the display's text mask into its picture: pixel arithmetic only, no GDI.

#include <cstdint>

#include "plugin/display/display_layout.h"

// The panel's colour (0xRRGGBB) and its opacity out of 255.
constexpr uint32_t kPanelColour = 0x14161C;
constexpr uint32_t kPanelOpacity = 208;
// The bar track's brightness out of 255, drawn in white over the panel.
constexpr uint32_t kBarTrackLevel = 72;

// pixels: width x height top-down rows of 0xAARRGGBB, on entry the text drawn white (any
// brightness) on black; on return the premultiplied picture: the rounded panel of
// layout.cornerRadius, the text in white over it, and, where layout.bar is not empty, the bar
// filled to barPercent (0 to 100) of its track. Outside the rounded corners everything is clear.
void ComposeDisplay(uint32_t* pixels, int32_t width, int32_t height, const DisplayLayout& layout,
                    int barPercent);
