/*
 * Checks the GDI behaviour of memory DCs, 32-bit DIB sections, pens, brushes, fonts and BitBlt.
 * DibSection and MemoryDC own their GDI handles and release them at the end of a test. Tests that
 * use both declare the DibSection first, so the DC is destroyed before the bitmap that is selected
 * into it. The BitBlt tests write patterns straight into pixel memory, let GDI copy them and
 * compare each pixel with a computed expectation.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A 32-bit DIB section with access to its pixels by picture coordinates (row 0 at the top).
class DibSection {
 public:
  // If creation fails, bitmap_ and bits_ stay null, so a test has to check the handle or the
  // result of selecting it before touching pixels.
  DibSection(LONG width, LONG height, bool topDown)
      : width_(width), height_(height), topDown_(topDown) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height in the header asks for rows stored from the top down; a positive one
    // stores the bottom row first.
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // Without a file mapping, the system allocates the pixel memory itself and frees it when the
    // bitmap is deleted, so bits_ must not be used or freed after that.
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
  }
  ~DibSection() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
  }
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  // The coordinates must lie inside the picture. At 32 bits per pixel a row needs no padding, so
  // the width serves as the row step. In a bottom-up section 4 wide and 3 high, (1, 0) becomes row
  // 2 in memory and index 2 * 4 + 1 = 9.
  uint32_t& at(LONG x, LONG y) const {
    return bits_[(topDown_ ? y : height_ - 1 - y) * width_ + x];
  }
  // Goes through at(), so a pattern gives the same picture whichever way the rows are stored.
  void fill(uint32_t (*valueAt)(LONG x, LONG y)) const {
    for (LONG y = 0; y < height_; ++y) {
      for (LONG x = 0; x < width_; ++x) at(x, y) = valueAt(x, y);
    }
  }

  HBITMAP handle() const { return bitmap_; }
  uint32_t* bits() const { return bits_; }
  LONG width() const { return width_; }
  LONG height() const { return height_; }

 private:
  LONG width_;
  LONG height_;
  bool topDown_;
  HBITMAP bitmap_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// Owns a memory DC made to be compatible with the screen. Deleting it also frees a bitmap selected
// into it for use elsewhere.
class MemoryDC {
 public:
  MemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
  ~MemoryDC() {
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC get() const { return dc_; }
  // Deletes the DC now; the test then uses the stale value on purpose.
  BOOL remove() {
    const HDC removed = dc_;
    // Cleared so that the destructor does not delete the same DC again.
    dc_ = nullptr;
    return DeleteDC(removed);
  }

 private:
  HDC dc_;
};

// The parameter is true for top-down and false for bottom-up sections.
class DibSectionTest : public testing::TestWithParam<bool> {};

TEST_P(DibSectionTest, IsZeroedAndDescribedWithItsBits) {
  DibSection dib(13, 7, GetParam());
  ASSERT_NE(dib.handle(), nullptr);
  ASSERT_NE(dib.bits(), nullptr);
  int nonZero = 0;
  // Counts the non-zero pixels so that a failure gives one message instead of up to 91.
  for (int i = 0; i < 13 * 7; ++i) nonZero += dib.bits()[i] != 0;
  EXPECT_EQ(nonZero, 0);

  DIBSECTION description{};
  ASSERT_EQ(GetObjectA(dib.handle(), sizeof(description), &description),
            static_cast<int>(sizeof(DIBSECTION)));
  EXPECT_EQ(description.dsBm.bmWidth, 13);
  EXPECT_EQ(description.dsBm.bmHeight, 7);
  // 13 pixels of 4 bytes each make 52, already a multiple of four as DIB rows require.
  EXPECT_EQ(description.dsBm.bmWidthBytes, 52);
  EXPECT_EQ(description.dsBm.bmBitsPixel, 32);
  EXPECT_EQ(description.dsBm.bmBits, dib.bits());
  EXPECT_EQ(description.dsBmih.biHeight, 7);  // the row order is not reported
}

TEST_P(DibSectionTest, FirstRowInMemoryIsTopOnlyForTopDownSections) {
  DibSection dib(4, 3, GetParam());
  MemoryDC dc;
  ASSERT_NE(SelectObject(dc.get(), dib.handle()), nullptr);
  // Pixels in memory hold red in the third byte and blue in the lowest, while a COLORREF has them
  // the other way round. The value thus reads back as RGB(0x10, 0x20, 0x30).
  dib.bits()[1] = 0x00102030;  // second pixel of the first row in memory
  // The first row in memory is picture row 0 or, with three rows stored bottom-up, picture row 2.
  // The expression 2 - row below then names the opposite row, which must still be black.
  const int row = GetParam() ? 0 : 2;
  EXPECT_EQ(GetPixel(dc.get(), 1, row), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(GetPixel(dc.get(), 1, 2 - row), RGB(0, 0, 0));
  // Column 4 is just past the width of 4 and row -1 lies above the picture, so neither has a
  // colour.
  EXPECT_EQ(GetPixel(dc.get(), 4, 0), static_cast<COLORREF>(CLR_INVALID));
  EXPECT_EQ(GetPixel(dc.get(), 0, -1), static_cast<COLORREF>(CLR_INVALID));
}

INSTANTIATE_TEST_SUITE_P(Gdi, DibSectionTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           // Becomes the end of the test name in place of a plain index.
                           return info.param ? "TopDown" : "BottomUp";
                         });

TEST(Gdi, NewMemoryDCHoldsAOnePixelMonochromeBitmap) {
  DibSection dib(8, 8, true);
  MemoryDC dc;
  // The first selection hands back the bitmap the DC was created with, which is the one examined
  // here.
  const HGDIOBJ replaced = SelectObject(dc.get(), dib.handle());
  ASSERT_NE(replaced, nullptr);
  EXPECT_NE(replaced, static_cast<HGDIOBJ>(dib.handle()));
  EXPECT_EQ(GetObjectType(replaced), static_cast<DWORD>(OBJ_BITMAP));
  BITMAP description{};
  ASSERT_EQ(GetObjectA(replaced, sizeof(description), &description),
            static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(description.bmWidth, 1);
  EXPECT_EQ(description.bmHeight, 1);
  EXPECT_EQ(description.bmBitsPixel, 1);
  // Putting the default bitmap back returns the section, which proves that it had been selected
  // all along.
  EXPECT_EQ(SelectObject(dc.get(), replaced), static_cast<HGDIOBJ>(dib.handle()));
}

struct DrawingObjectCase {
  const char* name;
  // The lambdas below have no captures and so convert to this plain function pointer. Each casts
  // its result to HGDIOBJ because their return types must match it exactly.
  HGDIOBJ (*create)();
  // Index for GetStockObject of the object that a new DC starts with.
  int stockDefault;
};

class DrawingObjectTest : public testing::TestWithParam<DrawingObjectCase> {};

TEST_P(DrawingObjectTest, SelectReturnsTheObjectItReplaced) {
  MemoryDC dc;
  const HGDIOBJ created = GetParam().create();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(SelectObject(dc.get(), created), GetStockObject(GetParam().stockDefault));
  // GetObjectType returns the same constants that GetCurrentObject takes, so this line serves
  // pens, brushes and fonts alike.
  EXPECT_EQ(GetCurrentObject(dc.get(), GetObjectType(created)), created);
  // The stock object goes back in first, so the created one is no longer selected when it is
  // deleted.
  EXPECT_EQ(SelectObject(dc.get(), GetStockObject(GetParam().stockDefault)), created);
  EXPECT_TRUE(DeleteObject(created));
}

INSTANTIATE_TEST_SUITE_P(
    Gdi, DrawingObjectTest,
    testing::Values(
        DrawingObjectCase{"Pen", [] { return HGDIOBJ(CreatePen(PS_SOLID, 1, RGB(1, 2, 3))); },
                          BLACK_PEN},
        DrawingObjectCase{"Brush", [] { return HGDIOBJ(CreateSolidBrush(RGB(4, 5, 6))); },
                          WHITE_BRUSH},
        DrawingObjectCase{"Font",
                          [] {
                            return HGDIOBJ(CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                                       DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY,
                                                       VARIABLE_PITCH | FF_SWISS, "Verdana"));
                          },
                          SYSTEM_FONT}),
    [](const testing::TestParamInfo<DrawingObjectCase>& info) { return info.param.name; });

TEST(Gdi, BitmapIsSelectedIntoOneDCAtATime) {
  DibSection dib(8, 8, true);
  MemoryDC first;
  MemoryDC second;
  const HGDIOBJ firstDefault = SelectObject(first.get(), dib.handle());
  ASSERT_NE(firstDefault, nullptr);
  // The section is still selected into the first DC, so the second refuses it with null. Once the
  // first has its default bitmap back, the same call succeeds.
  EXPECT_EQ(SelectObject(second.get(), dib.handle()), nullptr);
  EXPECT_EQ(SelectObject(first.get(), firstDefault), static_cast<HGDIOBJ>(dib.handle()));
  EXPECT_NE(SelectObject(second.get(), dib.handle()), nullptr);
}

TEST(Gdi, DescriptionsKeepWhatTheObjectsWereMadeWith) {
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(10, 20, 30));
  LOGPEN penDescription{};
  ASSERT_EQ(GetObjectA(pen, sizeof(penDescription), &penDescription),
            static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(penDescription.lopnStyle, static_cast<UINT>(PS_SOLID));
  // The pen width is stored as a POINT, of which only x counts.
  EXPECT_EQ(penDescription.lopnWidth.x, 1);
  EXPECT_EQ(penDescription.lopnColor, RGB(10, 20, 30));

  const HBRUSH brush = CreateSolidBrush(RGB(40, 50, 60));
  LOGBRUSH brushDescription{};
  ASSERT_EQ(GetObjectA(brush, sizeof(brushDescription), &brushDescription),
            static_cast<int>(sizeof(LOGBRUSH)));
  EXPECT_EQ(brushDescription.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(brushDescription.lbColor, RGB(40, 50, 60));

  // Italic and strike-out are on and underline is off, so flags that got mixed up would show in
  // the checks below.
  const HFONT font = CreateFontA(12, 0, 0, 0, FW_BOLD, 1, 0, 1, DEFAULT_CHARSET, 0, 0,
                                 CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_SWISS, "Verdana");
  LOGFONTA fontDescription{};
  ASSERT_EQ(GetObjectA(font, sizeof(fontDescription), &fontDescription),
            static_cast<int>(sizeof(LOGFONTA)));
  // The description returns the height as requested, not the measurements of the font that was
  // finally matched.
  EXPECT_EQ(fontDescription.lfHeight, 12);
  EXPECT_EQ(fontDescription.lfWeight, FW_BOLD);
  EXPECT_EQ(fontDescription.lfItalic, 1);
  EXPECT_EQ(fontDescription.lfUnderline, 0);
  EXPECT_EQ(fontDescription.lfStrikeOut, 1);
  EXPECT_EQ(fontDescription.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(fontDescription.lfQuality, CLEARTYPE_QUALITY);
  EXPECT_EQ(fontDescription.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
  EXPECT_STREQ(fontDescription.lfFaceName, "Verdana");

  for (HGDIOBJ object : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font)}) {
    EXPECT_TRUE(DeleteObject(object));
  }
}

struct StateCase {
  const char* name;
  // DWORD is the common type for colours and modes; the lambdas cast where the GDI function works
  // with int.
  DWORD (*set)(HDC dc, DWORD value);
  DWORD (*get)(HDC dc);
  // The value a fresh DC must report. The changed value has to differ from it, or the test could
  // not tell old from new.
  DWORD initial;
  DWORD changed;
};

class DrawingStateTest : public testing::TestWithParam<StateCase> {};

TEST_P(DrawingStateTest, SetterReturnsThePreviousValue) {
  MemoryDC dc;
  EXPECT_EQ(GetParam().get(dc.get()), GetParam().initial);
  EXPECT_EQ(GetParam().set(dc.get(), GetParam().changed), GetParam().initial);
  EXPECT_EQ(GetParam().get(dc.get()), GetParam().changed);
  // Setting the initial value again returns the changed one, a second proof that it had been
  // stored.
  EXPECT_EQ(GetParam().set(dc.get(), GetParam().initial), GetParam().changed);
}

INSTANTIATE_TEST_SUITE_P(
    Gdi, DrawingStateTest,
    testing::Values(
        StateCase{"GraphicsMode",
                  [](HDC dc, DWORD mode) { return DWORD(SetGraphicsMode(dc, int(mode))); },
                  [](HDC dc) { return DWORD(GetGraphicsMode(dc)); }, GM_COMPATIBLE, GM_ADVANCED},
        StateCase{"TextColor", [](HDC dc, DWORD color) { return SetTextColor(dc, color); },
                  [](HDC dc) { return GetTextColor(dc); }, RGB(0, 0, 0), RGB(1, 2, 3)},
        StateCase{"BkColor", [](HDC dc, DWORD color) { return SetBkColor(dc, color); },
                  [](HDC dc) { return GetBkColor(dc); }, RGB(255, 255, 255), RGB(4, 5, 6)},
        StateCase{"BkMode", [](HDC dc, DWORD mode) { return DWORD(SetBkMode(dc, int(mode))); },
                  [](HDC dc) { return DWORD(GetBkMode(dc)); }, OPAQUE, TRANSPARENT},
        StateCase{"StretchBltMode",
                  [](HDC dc, DWORD mode) { return DWORD(SetStretchBltMode(dc, int(mode))); },
                  [](HDC dc) { return DWORD(GetStretchBltMode(dc)); }, BLACKONWHITE, COLORONCOLOR}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST(Gdi, DeletedObjectIsGone) {
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  EXPECT_TRUE(DeleteObject(pen));
  // A type of 0 means that the handle no longer names a GDI object, and a second delete is
  // refused.
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_FALSE(DeleteObject(pen));
}

TEST(Gdi, ObjectDeletedWhileSelectedGoesWhenItIsDeselected) {
  MemoryDC dc;
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
  const HGDIOBJ stockPen = SelectObject(dc.get(), pen);
  // Deleting reports success although the pen is still selected. The DC keeps it until another pen
  // replaces it, so the next call can still return it, and only then does its type become 0.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(dc.get(), stockPen), static_cast<HGDIOBJ>(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST(Gdi, DeleteDCLetsGoOfItsBitmap) {
  DibSection dib(8, 8, true);
  MemoryDC first;
  ASSERT_NE(SelectObject(first.get(), dib.handle()), nullptr);
  // Copied first, because remove() clears the handle inside the MemoryDC.
  const HDC stale = first.get();
  EXPECT_EQ(GetObjectType(stale), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_TRUE(first.remove());
  EXPECT_EQ(GetObjectType(stale), 0u);
  EXPECT_EQ(GetObjectType(dib.handle()), static_cast<DWORD>(OBJ_BITMAP));
  MemoryDC second;
  // The section survived its DC, and a second DC accepts it, which it would not do if the first
  // still held it.
  EXPECT_NE(SelectObject(second.get(), dib.handle()), nullptr);
}

TEST(Gdi, DesktopDCMakesCompatibleMemoryDCs) {
  const HDC screen = GetDC(GetDesktopWindow());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetObjectType(screen), static_cast<DWORD>(OBJ_DC));
  const HDC memory = CreateCompatibleDC(screen);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_TRUE(DeleteDC(memory));
  // A DC from GetDC is given back with ReleaseDC, while one from CreateCompatibleDC is destroyed
  // with DeleteDC.
  EXPECT_EQ(ReleaseDC(GetDesktopWindow(), screen), 1);
}

// BitBlt between two DIB sections, checked against a model of the clipped copy.
struct BlitCase {
  const char* name;
  // Handed to BitBlt in this order: the destination corner and extent, then the source corner.
  int x, y, cx, cy, x1, y1;
  bool sourceTopDown;
  bool destinationTopDown;
};

// Differs from every value of SourcePattern, so an untouched pixel cannot be taken for a copied
// one.
constexpr uint32_t kDestinationFill = 0x00C0FFEE;
constexpr LONG kSourceWidth = 7, kSourceHeight = 5;
constexpr LONG kDestinationWidth = 6, kDestinationHeight = 4;

// Puts x + 1 in the red byte and y + 1 in the green one, so each source pixel has its own colour:
// (2, 1) gives 0x00030207. A pixel copied from the wrong place is therefore noticed.
uint32_t SourcePattern(LONG x, LONG y) { return 0x00010000u * (x + 1) + 0x00000100u * (y + 1) + 7; }
uint32_t DestinationFill(LONG, LONG) { return kDestinationFill; }

// Works out a destination pixel without GDI: the pattern if the pixel lies in the target rectangle
// and its source position exists, the old fill otherwise. With x 5, cx -3 and x1 4, left is 5 - 3
// + 1 = 3 and the rectangle covers columns 3 to 5, which read source columns 2 to 4.
uint32_t ExpectedPixel(const BlitCase& blit, LONG x, LONG y) {
  // A negative extent runs backwards from the given corner and includes it.
  const int left = blit.cx < 0 ? blit.x + blit.cx + 1 : blit.x;
  const int top = blit.cy < 0 ? blit.y + blit.cy + 1 : blit.y;
  const int width = blit.cx < 0 ? -blit.cx : blit.cx;
  const int height = blit.cy < 0 ? -blit.cy : blit.cy;
  // The distance from the given corner is the same in source and destination, also for negative
  // extents, so pixels are shifted and never mirrored.
  const LONG sourceX = x - blit.x + blit.x1;
  const LONG sourceY = y - blit.y + blit.y1;
  const bool inRectangle = x >= left && x < left + width && y >= top && y < top + height;
  const bool inSource =
      sourceX >= 0 && sourceX < kSourceWidth && sourceY >= 0 && sourceY < kSourceHeight;
  return inRectangle && inSource ? SourcePattern(sourceX, sourceY) : kDestinationFill;
}

class BitBltTest : public testing::TestWithParam<BlitCase> {};

TEST_P(BitBltTest, CopiesTheRectangleClippedToBothBitmaps) {
  const BlitCase& blit = GetParam();
  DibSection source(kSourceWidth, kSourceHeight, blit.sourceTopDown);
  DibSection destination(kDestinationWidth, kDestinationHeight, blit.destinationTopDown);
  source.fill(SourcePattern);
  destination.fill(DestinationFill);
  MemoryDC sourceDC;
  MemoryDC destinationDC;
  ASSERT_NE(SelectObject(sourceDC.get(), source.handle()), nullptr);
  ASSERT_NE(SelectObject(destinationDC.get(), destination.handle()), nullptr);

  // The call has to report success even when clipping or a zero extent leaves little or nothing to
  // copy.
  EXPECT_TRUE(BitBlt(destinationDC.get(), blit.x, blit.y, blit.cx, blit.cy, sourceDC.get(), blit.x1,
                     blit.y1, SRCCOPY));

  for (LONG y = 0; y < kDestinationHeight; ++y) {
    for (LONG x = 0; x < kDestinationWidth; ++x) {
      // The top byte carries no colour in this format, so it is left out of the comparison.
      EXPECT_EQ(destination.at(x, y) & 0x00FFFFFF, ExpectedPixel(blit, x, y))
          << "at (" << x << ", " << y << ")";
    }
  }
}

// Even the first case is clipped, as a 7 by 5 source goes into a 6 by 4 destination. In
// PastSourceEdge, columns 0 to 3 ask for source columns 5 to 8, of which only 5 and 6 exist, so
// columns 2 and 3 keep the fill.
INSTANTIATE_TEST_SUITE_P(
    Gdi, BitBltTest,
    testing::Values(BlitCase{"Whole", 0, 0, 7, 5, 0, 0, true, true},
                    BlitCase{"Inner", 1, 1, 3, 2, 2, 1, true, true},
                    BlitCase{"PastDestinationEdge", 4, 2, 5, 5, 0, 0, true, true},
                    BlitCase{"PastSourceEdge", 0, 0, 4, 4, 5, 3, true, true},
                    BlitCase{"BeforeDestinationStart", -2, -1, 5, 4, 0, 0, true, true},
                    BlitCase{"BeforeSourceStart", 1, 1, 4, 3, -2, -1, true, true},
                    BlitCase{"FromBottomUp", 1, 0, 4, 3, 2, 1, false, true},
                    BlitCase{"IntoBottomUp", 1, 0, 4, 3, 2, 1, true, false},
                    BlitCase{"BothBottomUp", 0, 1, 5, 3, 1, 0, false, false},
                    BlitCase{"Empty", 1, 1, 0, 3, 0, 0, true, true},
                    BlitCase{"NegativeExtents", 5, 3, -3, -2, 4, 3, true, true}),
    [](const testing::TestParamInfo<BlitCase>& info) { return info.param.name; });

// Source and destination overlap here. A simple copy from the top left would overwrite pixels
// before reading them when shifting by 1, and one from the bottom right would do so for -1, so
// both directions are tried.
TEST(Gdi, BitBltWithinOneBitmapCopiesFromTheOriginalPixels) {
  for (const int shift : {1, -1}) {
    DibSection dib(kSourceWidth, kSourceHeight, true);
    dib.fill(SourcePattern);
    MemoryDC dc;
    ASSERT_NE(SelectObject(dc.get(), dib.handle()), nullptr);
    EXPECT_TRUE(
        BitBlt(dc.get(), shift, shift, kSourceWidth, kSourceHeight, dc.get(), 0, 0, SRCCOPY));
    for (LONG y = 0; y < kSourceHeight; ++y) {
      for (LONG x = 0; x < kSourceWidth; ++x) {
        const LONG fromX = x - shift, fromY = y - shift;
        const bool copied =
            fromX >= 0 && fromX < kSourceWidth && fromY >= 0 && fromY < kSourceHeight;
        // For a shift of 1, pixel (3, 2) must show what (2, 1) held before. Row 0 and column 0
        // have no source pixel and keep their own value.
        EXPECT_EQ(dib.at(x, y) & 0x00FFFFFF,
                  copied ? SourcePattern(fromX, fromY) : SourcePattern(x, y))
            << "shift " << shift << " at (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
