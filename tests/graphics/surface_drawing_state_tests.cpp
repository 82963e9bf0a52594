// The memory DC's font, colours, background mode, pen and brush.
#include <gtest/gtest.h>

#include <string>

#include "graphics/graphics_surface.h"

namespace {

TEST(SurfaceDrawingState, SameFontMakesNoNewFontButAppliesColoursAndMode) {
  GraphicsSurface surface;
  HFONT font = surface.font;
  // Face, height and style equal those a fresh surface already has, so the font is kept while the
  // colours and the mode still change.
  EXPECT_TRUE(surface.setFont("Verdana", 12, 0, 0, 0, 0x102030, 0x405060, OPAQUE));
  EXPECT_EQ(surface.font, font);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  // A COLORREF holds red in its low byte, so 0x102030 has its outer bytes swapped and becomes
  // 0x302010.
  EXPECT_EQ(GetTextColor(surface.memoryDC), 0x302010u);
  EXPECT_EQ(GetBkColor(surface.memoryDC), 0x605040u);
  EXPECT_EQ(GetBkMode(surface.memoryDC), OPAQUE);
  EXPECT_EQ(surface.backgroundMode, OPAQUE);
}

TEST(SurfaceDrawingState, ColoursGivenAsRgbReachTheDcAsColorRef) {
  GraphicsSurface surface;
  // Red and blue differ in both colours, so a missing swap would show: 0xFF0001 becomes 0x0100FF,
  // and 0x0200FE becomes 0xFE0002.
  surface.setFont("Verdana", 12, 0, 0, 0, 0xFF0001, 0x0200FE, TRANSPARENT);
  EXPECT_EQ(surface.textColor, 0x0100FFu);
  EXPECT_EQ(surface.backgroundColor, 0xFE0002u);
  EXPECT_EQ(GetTextColor(surface.memoryDC), 0x0100FFu);
  EXPECT_EQ(GetBkColor(surface.memoryDC), 0xFE0002u);
}

TEST(SurfaceDrawingState, PenAndBrushTakeTheirColourUnchanged) {
  GraphicsSurface surface;
  HPEN previousPen = surface.pen;
  HBRUSH previousBrush = surface.brush;
  // Unlike setFont, setPen and setBrush take a COLORREF, so 0x0000FF is red here and is not
  // swapped.
  surface.setPen(0x0000FF);
  surface.setBrush(0x00FF00);
  EXPECT_EQ(surface.penColor, 0x0000FFu);
  EXPECT_EQ(surface.brushColor, 0x00FF00u);
  LOGPEN pen{};
  ASSERT_NE(GetObjectA(surface.pen, sizeof(pen), &pen), 0);
  EXPECT_EQ(pen.lopnColor, 0x0000FFu);
  LOGBRUSH brush{};
  ASSERT_NE(GetObjectA(surface.brush, sizeof(brush), &brush), 0);
  EXPECT_EQ(brush.lbColor, 0x00FF00u);
  EXPECT_EQ(GetCurrentObject(surface.memoryDC, OBJ_PEN), surface.pen);
  EXPECT_EQ(GetCurrentObject(surface.memoryDC, OBJ_BRUSH), surface.brush);
  // GetObjectType gives 0 for a handle that no longer names an object. The old pen must be
  // selected out of the DC before it can be deleted.
  EXPECT_EQ(GetObjectType(previousPen), 0u);
  EXPECT_EQ(GetObjectType(previousBrush), 0u);
}

TEST(SurfaceDrawingState, NewFontReplacesAndDeletesTheOldOne) {
  GraphicsSurface surface;
  HFONT previous = surface.font;
  // Style bits 1 and 2 together give weight 700 and italic without underline. The negative height
  // asks for a character height of 20, and 900 tenths of a degree is a quarter turn.
  EXPECT_TRUE(surface.setFont("Arial", -20, 1 | 2, 0, 900, 0, 0xFFFFFF, TRANSPARENT));
  EXPECT_NE(surface.font, previous);
  EXPECT_EQ(GetObjectType(previous), 0u);
  EXPECT_EQ(GetCurrentObject(surface.memoryDC, OBJ_FONT), surface.font);
  EXPECT_STREQ(surface.fontFace, "Arial");
  EXPECT_EQ(surface.fontEscapement, 900);
  LOGFONTA font{};
  ASSERT_NE(GetObjectA(surface.font, sizeof(font), &font), 0);
  EXPECT_EQ(font.lfHeight, -20);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfUnderline, 0);
  EXPECT_EQ(font.lfEscapement, 900);
}

TEST(SurfaceDrawingState, LongFaceNameIsKeptCutToTheField) {
  GraphicsSurface surface;
  const std::string face(100, 'F');
  surface.setFont(face.c_str(), 12, 0, 0, 0, 0, 0xFFFFFF, TRANSPARENT);
  // One byte of the field is kept for the terminating zero, so at most sizeof - 1 characters
  // remain.
  EXPECT_EQ(std::string(surface.fontFace), face.substr(0, sizeof(surface.fontFace) - 1));
}

}  // namespace
