// The surface's bitmap: a fresh surface, resizing, release.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/graphics_surface.h"

namespace {

// Checks the half-open range from bits to bitsEnd, so an empty range counts as a match.
bool allBytesAre(const GraphicsSurface& surface, uint8_t value) {
  for (const uint8_t* byte = surface.bits; byte < surface.bitsEnd; ++byte) {
    if (*byte != value) return false;
  }
  return true;
}

// Takes the length from the two pointers, so it follows the surface's current size and writes no
// byte at bitsEnd.
void fillWith(GraphicsSurface& surface, uint8_t value) {
  std::memset(surface.bits, value, surface.bitsEnd - surface.bits);
}

TEST(GraphicsSurface, FreshSurfaceIsAnEightByEightBlackPicture) {
  GraphicsSurface surface;
  ASSERT_NE(surface.memoryDC, nullptr);
  ASSERT_NE(surface.bitmap, nullptr);
  EXPECT_EQ(surface.width, 8);
  EXPECT_EQ(surface.height, 8);
  EXPECT_EQ(surface.stride, 32);
  // Each row takes 8 pixels * 4 bytes = 32 bytes, so the picture spans 256 bytes and bitsEnd
  // points just past them.
  EXPECT_EQ(surface.bitsEnd, surface.bits + 8 * 32);
  EXPECT_TRUE(allBytesAre(surface, 0));
  EXPECT_EQ(GetCurrentObject(surface.memoryDC, OBJ_BITMAP), surface.bitmap);
  EXPECT_EQ(surface.decoder, nullptr);
  EXPECT_FALSE(surface.idctPoolStarted);
  EXPECT_EQ(surface.errorText, nullptr);
}

TEST(GraphicsSurface, HeaderDescribesATopDown32BitSection) {
  GraphicsSurface surface;
  const BITMAPINFOHEADER& header = surface.bitmapInfo.bmiHeader;
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biWidth, 8);
  // A negative height makes the section top-down: row 0 is first in memory, which lets row y be
  // found at bits + y * stride.
  EXPECT_EQ(header.biHeight, -8);
  EXPECT_EQ(header.biPlanes, 1);
  EXPECT_EQ(header.biBitCount, 32);
  EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
  // Zero is allowed for uncompressed BI_RGB bitmaps.
  EXPECT_EQ(header.biSizeImage, 0u);
}

TEST(GraphicsSurface, SetupAppliesTheDrawingDefaults) {
  GraphicsSurface surface;
  EXPECT_STREQ(surface.fontFace, "Verdana");
  EXPECT_EQ(surface.fontHeight, 12);
  EXPECT_EQ(surface.fontStyle, 0);
  EXPECT_NE(surface.font, nullptr);
  EXPECT_TRUE(surface.fontOwned);
  EXPECT_EQ(GetCurrentObject(surface.memoryDC, OBJ_FONT), surface.font);
  EXPECT_EQ(GetGraphicsMode(surface.memoryDC), GM_ADVANCED);
  EXPECT_EQ(GetTextColor(surface.memoryDC), 0x000000u);
  EXPECT_EQ(GetBkColor(surface.memoryDC), 0xFFFFFFu);
  EXPECT_EQ(surface.backgroundMode, TRANSPARENT);
  EXPECT_EQ(GetBkMode(surface.memoryDC), TRANSPARENT);
  // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them with
  // their neighbours.
  EXPECT_EQ(GetStretchBltMode(surface.memoryDC), COLORONCOLOR);
  EXPECT_EQ(surface.penColor, 0x000000u);
  EXPECT_EQ(surface.brushColor, 0xFFFFFFu);
  EXPECT_EQ(GetCurrentObject(surface.memoryDC, OBJ_PEN), surface.pen);
  EXPECT_EQ(GetCurrentObject(surface.memoryDC, OBJ_BRUSH), surface.brush);
}

// A requested size with the size and stride it must lead to. Each side is at least 8 and a row
// takes 4 bytes a pixel, so 401 by -1 becomes 401 by 8 with stride 1604. A negative width is not
// mirrored: -20 gives 8, not 20.
struct ResizeCase {
  int32_t requestedWidth;
  int32_t requestedHeight;
  int32_t width;
  int32_t height;
  int32_t stride;
};

class SurfaceResize : public testing::TestWithParam<ResizeCase> {};

TEST_P(SurfaceResize, MakesAZeroedBitmapOfAtLeastEightByEight) {
  const ResizeCase& size = GetParam();
  GraphicsSurface surface;
  ASSERT_TRUE(surface.resize(33, 9));  // leave the fresh size, so every case makes a bitmap
  // Nonzero pixels in the old bitmap make sure that the zero check below cannot pass on leftovers.
  fillWith(surface, 0x5A);
  HBITMAP previous = surface.bitmap;
  ASSERT_TRUE(surface.resize(size.requestedWidth, size.requestedHeight));
  EXPECT_EQ(surface.width, size.width);
  EXPECT_EQ(surface.height, size.height);
  EXPECT_EQ(surface.stride, size.stride);
  EXPECT_EQ(surface.bitmapInfo.bmiHeader.biWidth, size.width);
  EXPECT_EQ(surface.bitmapInfo.bmiHeader.biHeight, -size.height);
  EXPECT_EQ(surface.bitsEnd, surface.bits + size.height * size.stride);
  EXPECT_TRUE(allBytesAre(surface, 0));
  EXPECT_EQ(GetCurrentObject(surface.memoryDC, OBJ_BITMAP), surface.bitmap);
  // The old bitmap must be selected out of the memory DC first, as GDI does not delete a selected
  // one.
  EXPECT_EQ(GetObjectType(previous), 0u) << "the replaced bitmap is deleted";
}

// No case may ask for 33 by 9, the size set beforehand, since resize would then return false and
// keep the bitmap.
INSTANTIATE_TEST_SUITE_P(Sizes, SurfaceResize,
                         testing::Values(ResizeCase{400, 449, 400, 449, 1600},
                                         ResizeCase{3, 5, 8, 8, 32}, ResizeCase{8, -8, 8, 8, 32},
                                         ResizeCase{401, -1, 401, 8, 1604},
                                         ResizeCase{1, 17, 8, 17, 32},
                                         ResizeCase{-20, 12, 8, 12, 32}));

TEST(GraphicsSurface, ResizeToTheCurrentSizeKeepsBitmapAndPixels) {
  GraphicsSurface surface;
  ASSERT_TRUE(surface.resize(400, 449));
  fillWith(surface, 0xA5);
  HBITMAP bitmap = surface.bitmap;
  // False here means that the size already fits and nothing was done, not that the resize failed.
  EXPECT_FALSE(surface.resize(400, 449));
  // The sign of the height is ignored, so -449 equals the current 449 and the filled pixels
  // survive.
  EXPECT_FALSE(surface.resize(400, -449));
  EXPECT_EQ(surface.bitmap, bitmap);
  EXPECT_EQ(surface.width, 400);
  EXPECT_EQ(surface.height, 449);
  EXPECT_TRUE(allBytesAre(surface, 0xA5));
}

TEST(GraphicsSurface, FreshSurfaceIsAlreadyEightByEight) {
  GraphicsSurface surface;
  HBITMAP bitmap = surface.bitmap;
  EXPECT_FALSE(surface.resize(8, -8));
  EXPECT_EQ(surface.bitmap, bitmap);
}

TEST(GraphicsSurface, ReleaseFreesEverythingAndResetsTheFields) {
  GraphicsSurface surface;
  surface.setErrorText("kept until release");
  // The handles are copied first because release clears the fields that hold them.
  const HGDIOBJ owned[] = {surface.bitmap, surface.font, surface.pen, surface.brush};
  HDC memoryDC = surface.memoryDC;
  surface.release();
  // Each own object was selected out before it was deleted, so each is gone.
  for (HGDIOBJ object : owned) EXPECT_EQ(GetObjectType(object), 0u);
  EXPECT_EQ(GetObjectType(memoryDC), 0u);
  EXPECT_EQ(surface.memoryDC, nullptr);
  EXPECT_EQ(surface.bitmap, nullptr);
  EXPECT_EQ(surface.bits, nullptr);
  EXPECT_EQ(surface.font, nullptr);
  EXPECT_EQ(surface.pen, nullptr);
  EXPECT_EQ(surface.brush, nullptr);
  EXPECT_EQ(surface.savedBitmap, nullptr);
  EXPECT_EQ(surface.savedFont, nullptr);
  EXPECT_EQ(surface.errorText, nullptr);
  EXPECT_EQ(surface.width, 0);
  EXPECT_EQ(surface.height, 0);
  EXPECT_STREQ(surface.fontFace, "");
  // The reset values are not those of a fresh surface: the mode is OPAQUE instead of TRANSPARENT,
  // and the width is 0 while the bitmap header goes back to 8 by -8.
  EXPECT_EQ(surface.backgroundMode, OPAQUE);
  EXPECT_EQ(surface.backgroundColor, 0xFFFFFFu);
  EXPECT_EQ(surface.bitmapInfo.bmiHeader.biWidth, 8);
  EXPECT_EQ(surface.bitmapInfo.bmiHeader.biHeight, -8);
}

TEST(GraphicsSurface, ReleaseTwiceFreesNothingTwice) {
  auto* surface = new GraphicsSurface;
  // With the workers running, release has to stop the pool as well; the second call then meets
  // cleared fields.
  surface->startIdctPool();
  surface->release();
  surface->release();
  EXPECT_EQ(surface->memoryDC, nullptr);
  EXPECT_FALSE(surface->idctPoolStarted);
  delete surface;  // the destructor releases a third time
}

TEST(GraphicsSurface, SecondErrorTextReplacesTheFirst) {
  GraphicsSurface surface;
  char first[] = "first";
  surface.setErrorText(first);
  EXPECT_NE(surface.errorText, first) << "a copy is kept";
  // Changing the caller's buffer afterwards must not reach the surface's text.
  first[0] = 'X';
  EXPECT_STREQ(surface.errorText, "first");
  // Longer than the first text, so storage sized for "first" would not hold it.
  surface.setErrorText("second, longer text");
  EXPECT_STREQ(surface.errorText, "second, longer text");
}

}  // namespace
