// Upsampling into planes and grey and colour output into the surface, on both colour paths.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/graphics_surface.h"
#include "jpeg/decoder_routines.h"
#include "jpeg/jpeg_component.h"
#include "jpeg/pixel_output.h"
#include "jpeg/upsampling.h"
#include "runtime/aligned_memory.h"
#include "runtime/cpu_info.h"

namespace {

// The routines of a decode with the fast paths on a processor with or without SSE2.
DecoderRoutines routinesWith(bool hasSse2) {
  // Everything but the SSE2 flag stays fixed, so a difference between two calls comes from that
  // flag alone.
  return chooseDecoderRoutines(CpuInfo{false, hasSse2}, false, true);
}

// A component of blockRows x blockCols stored blocks whose plane is filled with one value.
void giveFlatPlane(JpegComponent& component, int32_t blockRows, int32_t blockCols, int32_t value) {
  // With both scales at 1 the plane is blockCols * 8 samples wide and blockRows * 8 high. Filling
  // it directly lets the output tests run without the upsampling step.
  component.storedBlockRows = blockRows;
  component.storedBlockCols = blockCols;
  component.hScale = 1;
  component.vScale = 1;
  const int32_t samples = blockRows * blockCols * 64;
  // Each sample takes four bytes, and the 16-byte alignment suits SSE2 loads.
  component.upsampledPlane = static_cast<int32_t*>(AlignedAlloc(samples * 4, 16));
  for (int32_t i = 0; i < samples; ++i) component.upsampledPlane[i] = value;
}

// Reads the four bytes as one integer, so on little-endian x86 the first byte in memory is the
// lowest, blue, and the fourth is the top byte. There is no bounds check: x and y must lie inside
// the bitmap.
uint32_t pixelAt(const GraphicsSurface& surface, int x, int y) {
  uint32_t value;
  std::memcpy(&value, surface.bits + y * surface.stride + 4 * x, 4);
  return value;
}

// One YCbCr input with the RGB expected from each path. The two paths round differently, so they
// need separate expectations: for Y 255, Cb 128, Cr 255 green is 164 from the tables and 166 from
// the vectors.
struct ColourCase {
  int y, cb, cr;
  int tableRed, tableGreen, tableBlue;
  int vectorRed, vectorGreen, vectorBlue;
};

class ColourOutput : public testing::TestWithParam<ColourCase> {
 protected:
  // Writes flat planes into a surface whose bytes were all 0xEE; returns pixel (x, 0).
  uint32_t convert(bool hasSse2, int width, int x) {
    const ColourCase& colour = GetParam();
    GraphicsSurface surface;
    surface.resize(width, 8);
    std::memset(surface.bits, 0xEE, surface.height * surface.stride);
    // Rounds up to whole blocks, so the planes can be wider than the surface: width 401 gives 51
    // blocks, or 408 samples per row.
    const int blockCols = (width + 7) / 8;
    JpegComponent y, cb, cr;
    giveFlatPlane(y, 1, blockCols, colour.y);
    giveFlatPlane(cb, 1, blockCols, colour.cb);
    giveFlatPlane(cr, 1, blockCols, colour.cr);
    writeColourPixels(y, cb, cr, surface, routinesWith(hasSse2).colourVectors);
    // Row 7 is the last row of the block row, so a writer that stopped early would leave
    // 0xEEEEEEEE here.
    return pixelAt(surface, x, 7);
  }

  // The table path leaves the fourth byte alone, so the 0xEE fill shows through. The vector path
  // stores zero there. This tells the paths apart even where their colours agree.
  static uint32_t tablePixel(const ColourCase& c) {
    return 0xEE000000u | (c.tableRed << 16) | (c.tableGreen << 8) | c.tableBlue;
  }
  static uint32_t vectorPixel(const ColourCase& c) {
    return (c.vectorRed << 16) | (c.vectorGreen << 8) | c.vectorBlue;
  }
};

TEST_P(ColourOutput, TablePath) { EXPECT_EQ(convert(false, 8, 3), tablePixel(GetParam())); }

TEST_P(ColourOutput, VectorPath) { EXPECT_EQ(convert(true, 8, 3), vectorPixel(GetParam())); }

// The vector path handles pixels in groups of four and the tables finish the row. 401 is 100
// groups plus one, so pixel 399 is the last from the vectors and 400 comes from the tables. 11 is
// two groups plus three, so the change falls between pixels 7 and 8.
TEST_P(ColourOutput, LastWidthModFourPixelsTakeTheTablePath) {
  EXPECT_EQ(convert(true, 401, 399), vectorPixel(GetParam()));
  EXPECT_EQ(convert(true, 401, 400), tablePixel(GetParam()));
  EXPECT_EQ(convert(true, 11, 8), tablePixel(GetParam()));
  EXPECT_EQ(convert(true, 11, 7), vectorPixel(GetParam()));
}

// The neutral case gives the same colour on both paths, so only the top byte separates them there.
// The next three push at least one channel past 0 or 255 and so check clamping: Y 100 with Cr 50
// gives a red of about -9, stored as 0.
INSTANTIATE_TEST_SUITE_P(Values, ColourOutput,
                         testing::Values(ColourCase{128, 128, 128, 128, 128, 128, 128, 128, 128},
                                         ColourCase{255, 128, 255, 255, 164, 255, 255, 166, 255},
                                         ColourCase{0, 0, 0, 0, 135, 0, 0, 132, 0},
                                         ColourCase{100, 200, 50, 0, 131, 228, 0, 130, 224},
                                         ColourCase{60, 140, 90, 7, 83, 81, 7, 82, 80}));

TEST(PixelOutput, GreyWritesTheSampleIntoThreeBytesAndKeepsTheFourth) {
  for (bool hasSse2 : {false, true}) {
    GraphicsSurface surface;
    std::memset(surface.bits, 0xEE, surface.height * surface.stride);
    JpegComponent grey;
    giveFlatPlane(grey, 1, 1, 0);
    // A distinct value per position exposes swapped rows and columns. The largest, 3 * 63 = 189,
    // still fits in a byte, so clamping plays no part.
    for (int i = 0; i < 64; ++i) grey.upsampledPlane[i] = 3 * i;
    writeGreyPixels(grey, surface, routinesWith(hasSse2).greyRow);
    // Pixel (5, 2) is sample 2 * 8 + 5 = 21, hence 63. Multiplying by 0x010101 copies it into the
    // three colour bytes. Unlike colour output, both grey routines keep the fourth byte.
    EXPECT_EQ(pixelAt(surface, 5, 2), 0xEE000000u | (63u * 0x010101u)) << hasSse2;
    EXPECT_EQ(pixelAt(surface, 7, 7), 0xEE000000u | (189u * 0x010101u)) << hasSse2;
  }
}

TEST(PixelOutput, WritersWithoutAPlaneWriteNothing) {
  GraphicsSurface surface;
  std::memset(surface.bits, 0xEE, surface.height * surface.stride);
  JpegComponent withPlane, withoutPlane;
  giveFlatPlane(withPlane, 1, 1, 128);
  const DecoderRoutines routines = routinesWith(true);
  // Grey output lacks its single plane here; the colour calls then lack Cb and Cr in turn. One
  // missing chroma plane must stop the whole write, not just its own channel.
  writeGreyPixels(withoutPlane, surface, routines.greyRow);
  writeColourPixels(withPlane, withoutPlane, withPlane, surface, routines.colourVectors);
  writeColourPixels(withPlane, withPlane, withoutPlane, surface, routines.colourVectors);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixelAt(surface, x, y), 0xEEEEEEEEu);
  }
}

// A surface that could not be given the picture's size keeps a larger bitmap: only the
// pixels the planes cover are written.
TEST(PixelOutput, WritersStayInsideThePlanes) {
  for (bool hasSse2 : {false, true}) {
    GraphicsSurface surface;
    surface.resize(20, 12);
    std::memset(surface.bits, 0xEE, surface.height * surface.stride);
    JpegComponent y, cb, cr;
    // One row of two blocks covers 16 x 8 pixels of the 20 x 12 surface.
    giveFlatPlane(y, 1, 2, 90);
    giveFlatPlane(cb, 1, 2, 128);
    giveFlatPlane(cr, 1, 2, 128);
    const DecoderRoutines routines = routinesWith(hasSse2);
    writeColourPixels(y, cb, cr, surface, routines.colourVectors);
    // (15, 7) is the last covered pixel; neutral chroma turns luma 90 into 0x5A in each channel.
    // The mask drops the top byte, which differs between the paths. (16, 7) and (3, 8) lie just
    // past the right and bottom edges.
    EXPECT_EQ(pixelAt(surface, 15, 7) & 0xFFFFFF, 0x5A5A5Au);
    EXPECT_EQ(pixelAt(surface, 16, 7), 0xEEEEEEEEu);
    EXPECT_EQ(pixelAt(surface, 3, 8), 0xEEEEEEEEu);
    writeGreyPixels(y, surface, routines.greyRow);
    EXPECT_EQ(pixelAt(surface, 16, 0), 0xEEEEEEEEu);
  }
}

// A component with stored sample blocks whose sample (row, column) at its own resolution is
// row * 1000 + column.
class UpsamplingSource {
 public:
  // Fills the samples block by block, as upsampling expects them. With three block columns, row 9,
  // column 10 falls in block 1 * 3 + 1 = 4 at offset 1 * 8 + 2, and holds 9010. Values stay unique
  // while there are fewer than 1000 columns.
  UpsamplingSource(int32_t blockRows, int32_t blockCols, int32_t hScale, int32_t vScale) {
    component.storedBlockRows = blockRows;
    component.storedBlockCols = blockCols;
    component.hScale = hScale;
    component.vScale = vScale;
    // A block is 64 samples of four bytes, hence 256.
    component.sampleBlocks = static_cast<int32_t*>(AlignedAlloc(blockRows * blockCols * 256, 16));
    for (int32_t row = 0; row < blockRows * 8; ++row) {
      for (int32_t column = 0; column < blockCols * 8; ++column) {
        const int32_t block = (row / 8) * blockCols + column / 8;
        component.sampleBlocks[block * 64 + (row % 8) * 8 + column % 8] = row * 1000 + column;
      }
    }
    // Upsampling skips a component without this flag, whatever its sample blocks hold.
    component.transformed = true;
  }
  // The plane is stored in plain row order across its full width, unlike the sample blocks, so no
  // block arithmetic is needed.
  int32_t planeSample(int32_t row, int32_t column) const {
    return component.upsampledPlane[row * component.planeWidth() + column];
  }

  JpegComponent component;
};

struct Factors {
  int32_t h;
  int32_t v;
};

class Upsampling : public testing::TestWithParam<Factors> {};

// Dividing plane coordinates by the factors must lead back to the source sample. With factors 2
// and 1, plane column 5 repeats sample column 2. Both routines face the same expectation, so they
// must agree exactly.
TEST_P(Upsampling, EachSampleCoversAnHByVArea) {
  const Factors factors = GetParam();
  for (UpsampleRoutine upsample : {upsampleSamples, upsampleSamplesSse2}) {
    UpsamplingSource source(2, 3, factors.h, factors.v);
    upsampleComponent(source.component, upsample);
    ASSERT_NE(source.component.upsampledPlane, nullptr);
    EXPECT_EQ(source.component.planeWidth(), 24 * factors.h);
    EXPECT_EQ(source.component.planeHeight(), 16 * factors.v);
    for (int32_t y = 0; y < source.component.planeHeight(); ++y) {
      for (int32_t x = 0; x < source.component.planeWidth(); ++x) {
        ASSERT_EQ(source.planeSample(y, x), (y / factors.v) * 1000 + x / factors.h)
            << y << "," << x << (upsample == upsampleSamples ? " plain" : " SSE2");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Factors, Upsampling,
                         testing::Values(Factors{1, 1}, Factors{2, 1}, Factors{1, 2}, Factors{2, 2},
                                         Factors{4, 1}, Factors{3, 3}, Factors{4, 4}));

TEST(UpsamplingPlane, IsReusedWhenTheComponentIsUpsampledAgain) {
  UpsamplingSource source(1, 1, 2, 1);
  upsampleComponent(source.component, upsampleSamplesSse2);
  const int32_t* plane = source.component.upsampledPlane;
  // Sample 9 is row 1, column 1; doubled horizontally it fills plane columns 2 and 3 of row 1. The
  // equal pointer shows the buffer was kept, and the new values show it was written again.
  source.component.sampleBlocks[9] = -5;
  upsampleComponent(source.component, upsampleSamplesSse2);
  EXPECT_EQ(source.component.upsampledPlane, plane);
  EXPECT_EQ(source.planeSample(1, 2), -5);
  EXPECT_EQ(source.planeSample(1, 3), -5);
}

TEST(UpsamplingPlane, NotMadeForAComponentNeverTransformed) {
  UpsamplingSource source(1, 1, 1, 1);
  source.component.transformed = false;
  upsampleComponent(source.component, upsampleSamplesSse2);
  EXPECT_EQ(source.component.upsampledPlane, nullptr);
}

}  // namespace
