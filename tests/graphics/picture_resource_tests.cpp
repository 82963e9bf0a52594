// Loading a picture from a module's RT_RCDATA resource (graphics_test_pictures.dll).
#include <gtest/gtest.h>

#include "graphics/graphics_surface.h"
#include "runtime/byte_buffer.h"
#include "tests/graphics/test_picture.h"

namespace {

// Loads the picture DLL for each test. When that fails, the ASSERT in SetUp skips the test body
// but TearDown still runs, hence its null check.
class PictureResource : public testing::Test {
 protected:
  void SetUp() override {
    module = LoadLibraryA("graphics_test_pictures.dll");
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
  }
  void TearDown() override {
    if (module != nullptr) FreeLibrary(module);
  }

  HMODULE module = nullptr;
  GraphicsSurface surface;
};

TEST_F(PictureResource, GoodPictureLoads) {
  EXPECT_TRUE(surface.loadPicture(module, "GOOD_JPEG"));
  EXPECT_EQ(surface.errorText, nullptr);
  EXPECT_EQ(surface.width, kTestPictureWidth);
  EXPECT_EQ(surface.height, kTestPictureHeight);
  EXPECT_GE(testPicturePsnr(surface), 40.0);
}

TEST_F(PictureResource, ResourceThatIsNotJpegIsFoundButNotDecoded) {
  // The result tells only whether the resource was found. A decoding failure shows in errorText,
  // and the surface keeps its 8 by 8 size.
  EXPECT_TRUE(surface.loadPicture(module, "NOT_JPEG"));
  EXPECT_STREQ(surface.errorText, "Missing SOI Marker");
  EXPECT_EQ(surface.width, 8);
}

TEST_F(PictureResource, LoadJpegOnTheResourceBytesReportsFailure) {
  HRSRC found = FindResourceA(module, "NOT_JPEG", RT_RCDATA);
  ASSERT_NE(found, nullptr);
  // The bytes belong to the loaded module and stay valid until FreeLibrary, so there is nothing to
  // free here.
  const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
  ByteBuffer buffer(bytes, SizeofResource(module, found));
  EXPECT_FALSE(surface.loadJpeg(buffer));
  EXPECT_STREQ(surface.errorText, "Missing SOI Marker");
}

TEST_F(PictureResource, UnknownNameLeavesTheSurfaceUntouched) {
  EXPECT_FALSE(surface.loadPicture(module, "IMAGE1"));
  EXPECT_STREQ(surface.errorText, "Cannot Find Resource");
  EXPECT_EQ(surface.width, 8);
  EXPECT_EQ(surface.height, 8);
  // The lookup fails before anything is built: the pixels are still zero, and neither a decoder
  // nor the workers exist.
  for (const uint8_t* byte = surface.bits; byte < surface.bitsEnd; ++byte) ASSERT_EQ(*byte, 0);
  EXPECT_EQ(surface.decoder, nullptr);
  EXPECT_FALSE(surface.idctPoolStarted);
}

}  // namespace
