// Loading JPEG bytes into a surface: the picture and its size on success, the decoder's text
// on failure.
#include <gtest/gtest.h>

#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"
#include "tests/graphics/test_picture.h"

#ifdef ZEDO_HAVE_TEST_PICTURE
#include "test_picture_bytes.h"
#endif

namespace {

TEST(PictureLoading, BytesThatAreNotJpegKeepTheDecodersText) {
  GraphicsSurface surface;
  surface.setErrorText("an earlier error");
  const uint8_t bytes[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  ByteBuffer buffer(bytes, sizeof(bytes));
  EXPECT_FALSE(surface.loadJpeg(buffer));
  EXPECT_STREQ(surface.errorText, "Missing SOI Marker");
  EXPECT_NE(surface.decoder, nullptr);
  EXPECT_TRUE(surface.idctPoolStarted);
  EXPECT_EQ(surface.width, 8);
  EXPECT_EQ(surface.height, 8);
}

TEST(PictureLoading, SoiFollowedByAnotherSegmentIsNotJfif) {
  GraphicsSurface surface;
  const uint8_t bytes[] = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10};
  ByteBuffer buffer(bytes, sizeof(bytes));
  EXPECT_FALSE(surface.loadJpeg(buffer));
  EXPECT_STREQ(surface.errorText, "Missing JFIF APP0 Marker");
}

#ifdef ZEDO_HAVE_TEST_PICTURE

TEST(PictureLoading, GoodPictureSizesTheSurfaceAndFillsIt) {
  GraphicsSurface surface;
  ByteBuffer buffer(kTestPictureJpeg, sizeof(kTestPictureJpeg));
  ASSERT_TRUE(surface.loadJpeg(buffer)) << surface.errorText;
  EXPECT_EQ(surface.width, kTestPictureWidth);
  EXPECT_EQ(surface.height, kTestPictureHeight);
  EXPECT_EQ(surface.stride, 4 * kTestPictureWidth);
  EXPECT_EQ(surface.errorText, nullptr);
  EXPECT_GE(testPicturePsnr(surface), 40.0);
}

TEST(PictureLoading, LaterLoadsReuseTheDecoderAndTheWorkers) {
  GraphicsSurface surface;
  ByteBuffer buffer(kTestPictureJpeg, sizeof(kTestPictureJpeg));
  ASSERT_TRUE(surface.loadJpeg(buffer));
  JpegDecoder* decoder = surface.decoder;
  IdctWorker* worker = surface.idctWorkers[0];
  ASSERT_TRUE(surface.loadJpeg(buffer)) << surface.errorText;
  EXPECT_EQ(surface.decoder, decoder);
  EXPECT_EQ(surface.idctWorkers[0], worker);
  EXPECT_GE(testPicturePsnr(surface), 40.0);
}

// What a surface whose workers could not be made relies on: no worker is handed out, the
// waits return at once, and the decoder transforms on its own thread.
TEST(PictureLoading, WithoutWorkersTheDecoderTransformsOnItsOwnThread) {
  GraphicsSurface surface;
  surface.decoder = new JpegDecoder(&surface);  // owned by the surface from here on
  ByteBuffer buffer(kTestPictureJpeg, sizeof(kTestPictureJpeg));
  surface.decoder->readImage(buffer);
  EXPECT_FALSE(surface.idctPoolStarted);
  EXPECT_EQ(surface.width, kTestPictureWidth);
  EXPECT_GE(testPicturePsnr(surface), 40.0);
}

#endif

}  // namespace
