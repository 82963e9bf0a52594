// Stream header, marker dispatch, segments, frame and scan headers, and the image's end.
#include <gtest/gtest.h>

#include "tests/jpeg/decoder_harness.h"
#include "tests/jpeg/jpeg_test_builders.h"

namespace {

// Drives the decoder with hand-made streams and checks the exception class and text, the geometry,
// the pixels and the state left behind. Table-driven cases cover stream starts, frame headers and
// scan headers, and the Headers fixture holds the tests that look into the decoder. Errors in
// headers are compared by class as well as by message, because the same text can come out as
// JpegBadStream or as JpegError. Later tests run several images through one harness to see what
// carries over between them.
struct HeaderCase {
  const char* name;
  Bytes bytes;
  DecodeOutcome outcome;
};

class WholeStream : public testing::TestWithParam<HeaderCase> {};

// Each case gets its own harness, because a failed decode can leave the decoder refusing further
// images.
TEST_P(WholeStream, DecodesToItsOutcome) {
  DecoderHarness harness;
  EXPECT_EQ(harness.decode(GetParam().bytes), GetParam().outcome);
}

Bytes withStart(std::initializer_list<uint8_t> rest) {
  return JpegBuilder().start().raw(rest).bytes;
}

// The five parameters are the identifier bytes. EOI follows at once, so an accepted identifier
// ends in success although no picture was defined.
Bytes app0WithIdentifier(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e) {
  return JpegBuilder()
      .soi()
      .raw({0xFF, 0xE0, 0x00, 0x10, a, b, c, d, e, 1, 1, 0, 0, 1, 0, 1, 0, 0})
      .eoi()
      .bytes;
}

// An APP0 with a 2 x 1 thumbnail whose bytes would be an unsupported marker if read.
Bytes app0WithThumbnail() {
  // The length 0x16 is 22: the usual 16 plus 2 * 1 thumbnail pixels of 3 bytes. Those six bytes
  // read as 0xC3 markers, so a decoder that ignored the thumbnail size would refuse the stream as
  // lossless.
  return JpegBuilder()
      .soi()
      .raw({0xFF, 0xE0, 0x00, 0x16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 2, 1})
      .raw({0xFF, 0xC3, 0xFF, 0xC3, 0xFF, 0xC3})
      .eoi()
      .bytes;
}

Bytes extraApplicationSegments() {
  JpegBuilder builder;
  builder.start();
  for (uint8_t marker : {0xE1, 0xED, 0xEE, 0xE0, 0xFE}) {
    // The length 6 covers itself and four payload bytes that look like an unsupported frame marker
    // and a scan marker. Success therefore means that the segment was skipped by length and not
    // searched. The 0xE0 entry is a second APP0 whose payload is no JFIF identifier, which must
    // not matter after the header.
    builder.raw({0xFF, marker}).word(6).raw({0xFF, 0xC3, 0xFF, 0xDA});
  }
  // Length 2 is the smallest legal one, a comment with no payload.
  return builder.raw({0xFF, 0xFE}).word(2).eoi().bytes;
}

// Several cases differ by a single byte on purpose. A lone 0xFF after the header counts as a
// missing EOI, while 0x00 0xFF gets as far as looking for a marker code and runs out of input. A
// stream that ends inside a segment gives the same text as JpegError instead of JpegBadStream.
// Fill bytes are accepted before EOI but not between SOI and APP0.
INSTANTIATE_TEST_SUITE_P(
    StreamHeader, WholeStream,
    testing::Values(
        HeaderCase{"Empty", {}, badStream("Missing SOI Marker")},
        HeaderCase{"OneByte", {0xFF}, badStream("Missing SOI Marker")},
        HeaderCase{"EoiFirst", {0xFF, 0xD9}, badStream("Missing SOI Marker")},
        HeaderCase{"App1AfterSoi",
                   {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10},
                   badStream("Missing JFIF APP0 Marker")},
        HeaderCase{"FillBeforeApp0",
                   {0xFF, 0xD8, 0xFF, 0xFF, 0xE0},
                   badStream("Missing JFIF APP0 Marker")},
        HeaderCase{"SoiOnly", {0xFF, 0xD8}, badStream("Missing JFIF APP0 Marker")},
        HeaderCase{"NotJfif", app0WithIdentifier('J', 'F', 'X', 'X', 0),
                   badStream("Not a JFIF file")},
        HeaderCase{"FifthIdentifierByteIgnored", app0WithIdentifier('J', 'F', 'I', 'F', 'X'),
                   success()},
        HeaderCase{"ThumbnailSkipped", app0WithThumbnail(), success()},
        HeaderCase{"ApplicationAndCommentSegmentsSkipped", extraApplicationSegments(), success()},
        HeaderCase{"NothingAfterHeader", withStart({}), badStream("End of Image Marker Not Found")},
        HeaderCase{"LoneFfAtTheEnd", withStart({0xFF}), badStream("End of Image Marker Not Found")},
        HeaderCase{"EndAfterByteBetweenSegments", withStart({0x00, 0xFF}),
                   badStream("Unexpected end of file")},
        HeaderCase{"EndInFillBytes", withStart({0xFF, 0xFF, 0xFF}),
                   badStream("Unexpected end of file")},
        HeaderCase{"FillBytesBeforeEoi", withStart({0xFF, 0xFF, 0xFF, 0xD9}), success()},
        HeaderCase{"JunkBetweenSegments", withStart({0x12, 0x34, 0xFF, 0xD9}), success()},
        HeaderCase{"SoiInsideIsIgnored", withStart({0xFF, 0xD8, 0xFF, 0xD9}), success()},
        HeaderCase{"TruncatedSegment", withStart({0xFF, 0xE5, 0x00, 0x20, 0x00}),
                   jpegError("Unexpected end of file")},
        HeaderCase{"RestartIntervalSegment",
                   withStart({0xFF, 0xDD, 0x00, 0x04, 0x00, 0x05, 0xFF, 0xD9}), success()}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

// The dispatch's refusals, written out from the list of marker codes.
const char* expectedRefusal(int code) {
  // Codes without a case of their own, among them 0xC8, 0xCC, 0x00 and the restart markers 0xD0 to
  // 0xD7, share the default text. Restart markers belong inside entropy-coded data, so the
  // dispatch refuses them between segments.
  switch (code) {
    case 0xC3:
      return "Lossless Huffman Coding Not Supported";
    case 0xC5:
      return "Differential Sequential Huffman Coding Not Supported";
    case 0xC6:
      return "Differential Progressive Huffman Coding Not Supported";
    case 0xC7:
      return "Differential Lossless Huffman Coding Not Supported";
    case 0xC9:
    case 0xCA:
    case 0xCB:
    case 0xCD:
    case 0xCE:
    case 0xCF:
      return "Cannot read image - Arithmetic Coding covered by patents";
    case 0xDE:
      return "DHP marker not supported";
    default:
      return "Unknown, unsupported, or reserved marker encountered";
  }
}

bool isHandledMarker(int code) {
  // Has to stay in step with the dispatch: a code that gains support must be added here, or the
  // loop below goes on expecting a refusal.
  return code == 0xC0 || code == 0xC1 || code == 0xC2 || code == 0xC4 || code == 0xDB ||
         code == 0xDD || code == 0xDA || code == 0xD8 || code == 0xD9 || code == 0xFE ||
         (code >= 0xE0 && code <= 0xEF);
}

TEST(MarkerDispatch, RefusesEveryCodeItDoesNotHandle) {
  GraphicsSurface surface;
  // Stops before 0xFF, which is a fill byte and not a marker code.
  for (int code = 0; code < 0xFF; ++code) {
    if (isHandledMarker(code)) continue;
    // A new decoder for each code, as a refusal leaves the old one unable to read another image.
    JpegDecoder decoder(&surface);
    const Bytes bytes = withStart({0xFF, static_cast<uint8_t>(code), 0x00, 0x04, 0x00, 0x00});
    ByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(outcomeOf([&] { decoder.readImage(buffer); }), badStream(expectedRefusal(code)))
        << "code " << code;
  }
}

// The harness is built anew for each test, but within a test it keeps its tables, frame and
// component storage from one feed or decode to the next.
class Headers : public testing::Test {
 protected:
  DecoderHarness harness;
};

// A frame header segment from raw fields.
Bytes frameSegment(uint8_t precision, uint16_t height, uint16_t width,
                   std::initializer_list<uint8_t> componentBytes, int lengthAdjustment = 0) {
  // The count comes from the bytes, three to a component. lengthAdjustment then makes the length
  // field disagree with it: three components with -1 declare 8 + 9 - 1 = 16.
  const int count = static_cast<int>(componentBytes.size()) / 3;
  JpegBuilder builder;
  builder.raw({0xFF, 0xC0}).word(static_cast<uint16_t>(8 + 3 * count + lengthAdjustment));
  builder.raw({precision}).word(height).word(width).raw({static_cast<uint8_t>(count)});
  return builder.raw(componentBytes).bytes;
}

// Holds just a message, as the test expects JpegBadStream for all of these.
struct FrameCase {
  const char* name;
  Bytes segment;
  const char* message;
};

class FrameHeaderErrors : public testing::TestWithParam<FrameCase> {};

// The surface must keep its 8 x 8 size. The cases that show this are those whose header asks for
// another size, such as TooManyPixels with 4097 x 4096.
TEST_P(FrameHeaderErrors, AreRefusedBeforeTheSurfaceChanges) {
  DecoderHarness harness;
  const Bytes bytes = startWithTables().append(GetParam().segment).eoi().bytes;
  EXPECT_EQ(harness.decode(bytes), badStream(GetParam().message));
  EXPECT_EQ(harness.surface->width, 8);
  EXPECT_EQ(harness.surface->height, 8);
}

// In frameSegment the height comes before the width, so (8, 8, 0) has width zero. In a sampling
// byte the high nibble is horizontal: 0x31 is 3 by 1, and next to 0x21 it is refused because 3 is
// no multiple of 2. TooManyPixels has 16,781,312 pixels. LargestSize has 4,294,836,225, more than
// a signed 32-bit product can hold, so the size check has to survive that multiplication.
INSTANTIATE_TEST_SUITE_P(
    Frame, FrameHeaderErrors,
    testing::Values(
        FrameCase{"Precision12", frameSegment(12, 8, 8, {1, 0x11, 0}), "Only 8-bit data supported"},
        FrameCase{"FourComponents",
                  frameSegment(8, 8, 8, {1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0, 4, 0x11, 0}),
                  "JFIF only supports 1 and 3 component streams"},
        FrameCase{"TwoComponents", frameSegment(8, 8, 8, {1, 0x11, 0, 2, 0x11, 0}),
                  "JFIF only supports 1 and 3 component streams"},
        FrameCase{"ThreeComponentsLength16",
                  frameSegment(8, 8, 8, {1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0}, -1),
                  "Invalid Frame Size"},
        FrameCase{"QuantizationSelector4", frameSegment(8, 8, 8, {1, 0x11, 4}),
                  "Bad Quantization Table Index"},
        FrameCase{"HorizontalFactor0", frameSegment(8, 8, 8, {1, 0x01, 0}), "Bad Sampling Factor"},
        FrameCase{"VerticalFactor0", frameSegment(8, 8, 8, {1, 0x10, 0}), "Bad Sampling Factor"},
        FrameCase{"HorizontalFactor5", frameSegment(8, 8, 8, {1, 0x51, 0}), "Bad Sampling Factor"},
        FrameCase{"VerticalFactor15", frameSegment(8, 8, 8, {1, 0x1F, 0}), "Bad Sampling Factor"},
        FrameCase{"FactorsThreeAndTwo", frameSegment(8, 8, 8, {1, 0x31, 0, 2, 0x21, 0, 3, 0x11, 0}),
                  "Unsupported Sampling Factors"},
        FrameCase{"VerticalFactorsFourAndThree",
                  frameSegment(8, 8, 8, {1, 0x14, 0, 2, 0x13, 0, 3, 0x11, 0}),
                  "Unsupported Sampling Factors"},
        FrameCase{"WidthZero", frameSegment(8, 8, 0, {1, 0x11, 0}),
                  "Image Width or Height is Zero"},
        FrameCase{"HeightZero", frameSegment(8, 0, 8, {1, 0x11, 0}),
                  "Image Width or Height is Zero"},
        FrameCase{"TooManyPixels", frameSegment(8, 4096, 4097, {1, 0x11, 0}), "Image Too Large"},
        FrameCase{"LargestSize", frameSegment(8, 65535, 65535, {1, 0x44, 0}), "Image Too Large"}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST_F(Headers, FrameHeaderSetsGeometryAndSizesTheSurface) {
  ASSERT_EQ(
      harness.feed(
          JpegBuilder().sof(0xC2, 400, 449, {{1, 1, 1, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}}).bytes),
      success());
  const JpegDecoder& decoder = *harness.decoder;
  EXPECT_TRUE(decoder.frameDefined);
  EXPECT_TRUE(decoder.progressive);
  // 400 / 8 is exactly 50, while 449 / 8 is 56.125 and rounds up to 57.
  EXPECT_EQ(decoder.mcuCols, 50);
  EXPECT_EQ(decoder.mcuRows, 57);
  EXPECT_EQ(decoder.frameComponentCount, 3);
  // Component 2 is tied to slot 1 although no DQT was fed. Whether the slot is loaded is checked
  // later, when a scan uses the component.
  EXPECT_EQ(decoder.components[2].quantTable, &decoder.quantTables[1]);
  EXPECT_EQ(harness.surface->width, 400);
  EXPECT_EQ(harness.surface->height, 449);
}

TEST_F(Headers, SubsampledComponentGrids) {
  ASSERT_EQ(
      harness.feed(
          JpegBuilder().sof(0xC0, 227, 149, {{1, 2, 2, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}}).bytes),
      success());
  JpegDecoder& decoder = *harness.decoder;
  // With 2 x 2 luma an MCU covers 16 x 16 pixels: 227 / 16 rounds up to 15 and 149 / 16 to 10.
  EXPECT_EQ(decoder.mcuCols, 15);
  EXPECT_EQ(decoder.mcuRows, 10);
  // No scan is fed here, so storage has to be prepared by hand before the grids can be read.
  decoder.prepareComponentStorage(decoder.components[1]);
  decoder.prepareComponentStorage(decoder.components[2]);
  const JpegComponent& luma = decoder.components[1];
  EXPECT_EQ(luma.hScale, 1);
  // Storage covers whole MCUs, 15 * 2 = 30 by 10 * 2 = 20 blocks. blockCols and blockRows cover
  // just the picture: 227 / 8 rounds up to 29 and 149 / 8 to 19. The two must not be mixed up, as
  // the row step in storage is the larger number.
  EXPECT_EQ(luma.storedBlockCols, 30);
  EXPECT_EQ(luma.storedBlockRows, 20);
  EXPECT_EQ(luma.blockCols, 29);
  EXPECT_EQ(luma.blockRows, 19);
  const JpegComponent& chroma = decoder.components[2];
  // The scale is the largest factor in the frame divided by the component's own, here 2 / 1.
  EXPECT_EQ(chroma.hScale, 2);
  EXPECT_EQ(chroma.vScale, 2);
  EXPECT_EQ(chroma.storedBlockCols, 15);
  EXPECT_EQ(chroma.storedBlockRows, 10);
  EXPECT_EQ(chroma.blockCols, 15);
  EXPECT_EQ(chroma.blockRows, 10);
  // The last coefficient of the last stored block: the storage must reach this far and start out
  // as zeros.
  EXPECT_EQ(chroma.coefficientBlock(9, 14)[63], 0);
}

// Carries a full outcome, because a missing DC table comes out as JpegError and a missing AC table
// as JpegBadStream.
struct ScanCase {
  const char* name;
  Bytes segments;
  DecodeOutcome outcome;
};

class ScanHeaderErrors : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanHeaderErrors, RaiseTheirMessage) {
  DecoderHarness harness;
  EXPECT_EQ(harness.feed(GetParam().segments), GetParam().outcome);
}

// Tables as startWithTables has them, a sequential or progressive 8 x 8 frame with
// components 1 to 3, and a scan header naming the given components.
JpegBuilder tablesAndFrame(uint8_t frameMarker) {
  JpegBuilder builder;
  builder.dqt(0, 1).dht(0, 0, flatDcTable()).dht(1, 0, flatAcTable());
  // Component 2 points at quantization slot 1, which is left empty; the case for a slot that is
  // not loaded depends on that.
  builder.sof(frameMarker, 8, 8, {{1, 1, 1, 0}, {2, 1, 1, 1}, {3, 1, 1, 0}});
  return builder;
}

Bytes scanOf(uint8_t frameMarker, const std::vector<ScanComponentFields>& components,
             uint8_t ss = 0, uint8_t se = 63) {
  // No entropy-coded data follows the header, so the expected message has to be raised before any
  // block is decoded.
  return tablesAndFrame(frameMarker).sos(components, ss, se).bytes;
}

Bytes scanWithCount(uint8_t count) {
  // The length 6 fits a header without components whatever the count says. With a count of 4 the
  // selectors are not there, so the count must be refused before they are read.
  return tablesAndFrame(0xC0).raw({0xFF, 0xDA}).word(6).raw({count, 0, 63, 0}).bytes;
}

// Selectors beyond the table slots, such as 7 or 9, must give the same message as an empty slot
// and not index past the tables. In progressive frames both selectors are 15, so the message shows
// which one was looked at: DC for a scan of coefficient 0, AC for 1 to 63. SecondComponentChecked
// has a valid first component, so checking that one alone would miss the error.
INSTANTIATE_TEST_SUITE_P(
    Scan, ScanHeaderErrors,
    testing::Values(
        ScanCase{"BeforeFrame", JpegBuilder().sos({{1, 0, 0}}).bytes,
                 badStream("Scan found before frame defined")},
        ScanCase{"NoComponents", scanWithCount(0), badStream("Invalid component count in scan")},
        ScanCase{"FourComponents", scanWithCount(4), badStream("Invalid component count in scan")},
        ScanCase{"UndefinedComponent", scanOf(0xC0, {{4, 0, 0}}),
                 badStream("Component Not Defined")},
        ScanCase{"QuantizationSlotNotLoaded", scanOf(0xC0, {{2, 0, 0}}),
                 badStream("Quantization Table Not Defined")},
        ScanCase{"DcSlotNotLoaded", scanOf(0xC0, {{1, 1, 0}}), jpegError("DC Table Not Defined")},
        ScanCase{"AcSlotNotLoaded", scanOf(0xC0, {{1, 0, 1}}), badStream("AC Table Not Defined")},
        ScanCase{"DcSelectorBeyondSlots", scanOf(0xC0, {{1, 7, 0}}),
                 jpegError("DC Table Not Defined")},
        ScanCase{"AcSelectorBeyondSlots", scanOf(0xC0, {{1, 0, 9}}),
                 badStream("AC Table Not Defined")},
        ScanCase{"ProgressiveDcScanChecksDc", scanOf(0xC2, {{1, 15, 15}}, 0, 0),
                 jpegError("DC Table Not Defined")},
        ScanCase{"ProgressiveAcScanChecksAc", scanOf(0xC2, {{1, 15, 15}}, 1, 63),
                 badStream("AC Table Not Defined")},
        ScanCase{"SecondComponentChecked", scanOf(0xC0, {{1, 0, 0}, {3, 0, 2}}),
                 badStream("AC Table Not Defined")}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST_F(Headers, ProgressiveScansNeedOnlyTheirOwnTable) {
  BitWriter dcBits;
  dcBits.dcDifference(0);
  EXPECT_EQ(
      harness.feed(
          JpegBuilder().append(scanOf(0xC2, {{1, 0, 12}}, 0, 0)).append(dcBits.finish()).bytes),
      success());
  BitWriter acBits;
  acBits.symbol(flatAcTable(), 0x00);
  EXPECT_EQ(harness.feed(JpegBuilder().sos({{1, 9, 0}}, 1, 63).append(acBits.finish()).bytes),
            success());
}

TEST_F(Headers, ComponentWithoutQuantizationLinkIsAnInternalError) {
  ASSERT_EQ(harness.feed(tablesAndFrame(0xC0).bytes), success());
  // A frame header always sets this link, so the test clears it directly to reach the check.
  harness.decoder->components[1].quantTable = nullptr;
  EXPECT_EQ(harness.feed(JpegBuilder().sos({{1, 0, 0}}).bytes),
            jpegError("INTERNAL ERROR - Quantization Table Not Assigned"));
}

TEST_F(Headers, RestartIntervalIsSetByDriAndClearedByEachImage) {
  ASSERT_EQ(harness.feed(JpegBuilder().dri(4).bytes), success());
  EXPECT_EQ(harness.decoder->restartInterval, 4);
  // This picture has no DRI segment, so the interval of 4 would still be there if a new image did
  // not reset it.
  ASSERT_EQ(harness.decode(greyPicture(8, 8, {0})), success());
  EXPECT_EQ(harness.decoder->restartInterval, 0);
}

// 255 is the largest identifier a byte can hold, so the component array needs an entry for it and
// no value can be kept aside as a marker for none. A DC of 80 gives 128 + 10 = 138, or 0x8A.
TEST_F(Headers, IdentifierTwoHundredFiftyFiveIsAComponentLikeAnyOther) {
  JpegBuilder builder = startWithTables();
  builder.sof(0xC0, 8, 8, {{255, 1, 1, 0}}).sos({{255, 0, 0}});
  BitWriter bits;
  bits.dcDifference(80).symbol(flatAcTable(), 0x00);
  ASSERT_EQ(harness.decode(builder.append(bits.finish()).eoi().bytes), success());
  EXPECT_EQ(harness.pixel(3, 3), 0x8A8A8Au);
}

TEST_F(Headers, ComponentsOfAnEarlierImageAreNotDefinedInTheNextOne) {
  ASSERT_EQ(harness.decode(greyPicture(8, 8, {0})), success());
  JpegBuilder builder = startWithTables();
  // The frame defines component 2 but the scan asks for 1, which the first image had defined. A
  // leftover definition would let this scan through.
  builder.sof(0xC0, 8, 8, {{2, 1, 1, 0}}).sos({{1, 0, 0}});
  EXPECT_EQ(harness.decode(builder.eoi().bytes), badStream("Component Not Defined"));
}

TEST_F(Headers, LineEndsAfterEoiAreConsumedAndOtherBytesLeft) {
  Bytes bytes = greyPicture(8, 8, {0});
  const ptrdiff_t end = static_cast<ptrdiff_t>(bytes.size());
  bytes.insert(bytes.end(), {0x0D, 0x0A, 0x0D, 0x0A, 'x', 'y', 'z'});
  StreamOver input(bytes);
  harness.decoder->readImage(input.stream);
  // Four line-end bytes and then 'x' have been passed: the byte that ends the run is read to find
  // that out and is not given back. 'y' and 'z' remain.
  EXPECT_EQ(input.offset(), end + 5);
}

TEST_F(Headers, EndAfterTheLastScanDrawsThePictureBeforeReporting) {
  Bytes bytes = greyPicture(16, 8, {80, -80});
  // Cuts off the two bytes of EOI, so the stream ends right after the scan's data.
  bytes.resize(bytes.size() - 2);
  EXPECT_EQ(harness.decode(bytes), badStream("Unexpected end of file"));
  // The picture is on the surface despite the error: 128 + 80 / 8 is 0x8A in the left block and
  // 128 - 80 / 8 is 0x76 in the right one.
  EXPECT_EQ(harness.pixel(0, 0), 0x8A8A8Au);
  EXPECT_EQ(harness.pixel(15, 7), 0x767676u);
}

TEST_F(Headers, MissingEoiKeepsTheDecoderBoundToItsSurface) {
  EXPECT_EQ(harness.decode(withStart({0x00})), badStream("End of Image Marker Not Found"));
  // Unlike a refused marker, a missing EOI leaves the decoder usable, and the next decode with the
  // same harness succeeds. Its lower block has a DC of 8, so 129 or 0x81.
  EXPECT_EQ(harness.decoder->surface, harness.surface.get());
  EXPECT_EQ(harness.decode(greyPicture(8, 16, {16, 8})), success());
  EXPECT_EQ(harness.pixel(0, 15), 0x818181u);
}

TEST_F(Headers, FailedDecodeLeavesADecoderThatRefusesAtOnce) {
  Bytes bytes = greyPicture(16, 8, {80, -80});
  // Puts the unsupported marker between the scan and EOI, so the picture has already been decoded
  // when the refusal comes.
  bytes.insert(bytes.end() - 2, {0xFF, 0xC3});
  EXPECT_EQ(harness.decode(bytes), badStream("Lossless Huffman Coding Not Supported"));
  EXPECT_EQ(harness.decoder->surface, nullptr);
  // What was decoded before the failure is still drawn.
  EXPECT_EQ(harness.pixel(0, 0), 0x8A8A8Au);
  // A value that the next picture would not leave there, as its pixels would be 0x80. Finding it
  // unchanged shows that the refused decode drew nothing.
  harness.surface->bits[0] = 0x55;
  EXPECT_EQ(harness.decode(greyPicture(8, 8, {0})), jpegError("Not reading an image"));
  EXPECT_EQ(harness.surface->bits[0], 0x55);
  // Failure must also release the storage of all components and clear the pointers, so that
  // nothing later uses or frees them again.
  for (const JpegComponent& component : harness.decoder->components) {
    EXPECT_EQ(component.coefficients, nullptr);
    EXPECT_EQ(component.sampleBlocks, nullptr);
  }
}

TEST_F(Headers, StreamErrorsComeOutAsDecoderErrors) {
  JpegBuilder builder = startWithTables();
  // A restart marker where the first block should begin, with no restart interval set. The entropy
  // decoder meets it inside the stream, and the result must be a JpegError, which outcomeOf tells
  // apart from StreamError.
  builder.sof(0xC0, 8, 8, {{1, 1, 1, 0}}).sos({{1, 0, 0}}).raw({0xFF, 0xD0});
  EXPECT_EQ(harness.decode(builder.bytes), jpegError("Invalid Marker in Compressed Data"));
}

TEST_F(Headers, SecondFrameHeaderWithOtherGeometryGetsFreshStorage) {
  JpegBuilder builder = startWithTables();
  builder.sof(0xC0, 8, 8, {{1, 1, 1, 0}}).sos({{1, 0, 0}});
  BitWriter small;
  small.dcDifference(8).symbol(flatAcTable(), 0x00);
  builder.append(small.finish());
  builder.sof(0xC0, 24, 16, {{1, 1, 1, 0}}).sos({{1, 0, 0}});
  BitWriter large;
  // Six blocks fill 24 x 16. Each adds 16 to the DC, which therefore runs 16, 32 and so on to 96,
  // giving 130 (0x82) in the first block and 140 (0x8C) in the last. A predictor carried over from
  // the small scan would start at 24 and give 131. The storage prepared for one block must not be
  // reused here.
  for (int block = 0; block < 6; ++block) large.dcDifference(16).symbol(flatAcTable(), 0x00);
  ASSERT_EQ(harness.decode(builder.append(large.finish()).eoi().bytes), success());
  EXPECT_EQ(harness.surface->width, 24);
  EXPECT_EQ(harness.pixel(0, 0), 0x828282u);
  EXPECT_EQ(harness.pixel(23, 15), 0x8C8C8Cu);
}

TEST_F(Headers, FrameNamingOneComponentThreeTimesDecodes) {
  JpegBuilder builder = startWithTables();
  // The three entries name the same component, so one scan with a single block supplies the whole
  // frame. DC 0 gives samples of 128, which is mid-grey as luma and neutral as chroma, hence
  // 0x808080.
  builder.sof(0xC0, 8, 8, {{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}}).sos({{1, 0, 0}});
  BitWriter bits;
  bits.dcDifference(0).symbol(flatAcTable(), 0x00);
  ASSERT_EQ(harness.decode(builder.append(bits.finish()).eoi().bytes), success());
  EXPECT_EQ(harness.pixel(4, 4), 0x808080u);
}

}  // namespace
