// zedo-jpeg as a user runs it: exit codes, the last line of its errors, the files it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/graphics_surface.h"
#include "runtime/byte_buffer.h"

namespace {

// Runs the tool through the shell in a scratch directory for each test, then judges it by its exit
// status, its captured output and the files it wrote. Pictures are made on the spot by cjpeg from
// computed pixels, and what needs one is skipped when cjpeg is absent. The pixel tests decode the
// same JPEG again in this process with GraphicsSurface and compare the bytes, so they test how the
// tool writes a picture rather than how it is decoded. SetUp has to make the directory before
// file() or run() is of use.
struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, so a missing output shows up as a wrong
// size or text.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> readBytes(const std::string& path) {
  const std::string text = readText(path);
  return {text.begin(), text.end()};
}

// Line ends at the close of the text are dropped first, or the result would be empty: "a\nb\n"
// gives "b". Text with no other line end is returned whole.
std::string lastLine(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
  const size_t start = trimmed.rfind('\n');
  return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

class ZedoJpegTool : public testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a '/': one directory level, removed whole.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps test programs that run side by side apart, and the test's name keeps
    // the tests of one program apart.
    directory = std::filesystem::path(testing::TempDir()) /
                ("zedo-jpeg-tool-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::create_directories(directory);
    // The unnamed stream closes at the end of this statement, so the text is on disk before a test
    // hands the file to the tool.
    std::ofstream(file("not.jpg")) << "these bytes are not a JPEG picture";
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  std::string file(const std::string& name) const { return (directory / name).string(); }

  // The shell splits the command, so the paths must hold no spaces or characters special to it.
  // Each run overwrites the two captured streams of the run before, which is why they are read
  // into the result here.
  ToolRun run(const std::string& arguments) const {
    const std::string command = std::string(ZEDO_JPEG_TOOL) + " " + arguments + " >" +
                                file("stdout.txt") + " 2>" + file("stderr.txt");
    const int status = std::system(command.c_str());
    // A status that is not a normal exit becomes -1, which no test expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(file("stdout.txt")),
            readText(file("stderr.txt"))};
  }

  // A width x height colour JPEG made by cjpeg with the options; false when cjpeg is absent.
  bool makeJpeg(int width, int height, const std::string& options, const std::string& name) {
    // An empty path or one that may not be executed counts as absent, before any file is written.
    if (std::string(ZEDO_CJPEG).empty() || access(ZEDO_CJPEG, X_OK) != 0) return false;
    std::ofstream ppm(file("in.ppm"), std::ios::binary);
    ppm << "P6\n" << width << " " << height << "\n255\n";
    // Each byte wraps at 256: pixel 60 is 300 - 256 = 44, then 180, then 195. Red and blue differ
    // from the first pixel on (0 and 255), so even a 1 x 1 picture tells them apart.
    for (int i = 0; i < width * height; ++i) ppm << char(i * 5) << char(i * 3) << char(255 - i);
    // The pixels may still sit in the stream's buffer; cjpeg must find the whole file.
    ppm.close();
    const std::string command =
        std::string(ZEDO_CJPEG) + " " + options + " -outfile " + file(name) + " " + file("in.ppm");
    return std::system(command.c_str()) == 0;
  }

  // A 29 x 19 progressive colour JPEG.
  bool makeGoodJpeg() { return makeJpeg(29, 19, "-progressive", "good.jpg"); }

  // The surface that loadJpeg makes of the file.
  static void decodeInProcess(const std::string& path, GraphicsSurface& surface) {
    const std::vector<uint8_t> bytes = readBytes(path);
    ByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // ASSERT_TRUE needs a function that returns void, so the surface comes back through the
    // reference.
    ASSERT_TRUE(surface.loadJpeg(buffer));
  }

  std::filesystem::path directory;
};

TEST_F(ZedoJpegTool, DecodeWritesThePixelsOfTheSurfaceAsPpm) {
  if (!makeGoodJpeg()) GTEST_SKIP() << "cjpeg is not installed";
  const ToolRun result = run("decode " + file("good.jpg") + " " + file("out.ppm"));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string ppm = readText(file("out.ppm"));
  const std::string header = "P6\n29 19\n255\n";
  // The header is 13 bytes and the pixels 29 * 19 * 3 = 1653, 1666 in all. The size is asserted,
  // not just expected, because the loop below indexes up to it.
  ASSERT_EQ(ppm.size(), header.size() + 29 * 19 * 3);
  EXPECT_EQ(ppm.substr(0, header.size()), header);

  GraphicsSurface surface;
  decodeInProcess(file("good.jpg"), surface);
  for (int pixel = 0; pixel < 29 * 19; ++pixel) {
    // This index leaves out the stride, so it relies on surface rows of exactly 29 * 4 = 116
    // bytes.
    const uint8_t* bgrx = surface.bits + pixel * 4;
    const char* rgb = ppm.data() + header.size() + pixel * 3;
    // The surface keeps blue first and PPM red first, so bytes 0 and 2 trade places. The surface's
    // fourth byte has no counterpart in the file.
    ASSERT_EQ(uint8_t(rgb[0]), bgrx[2]) << pixel;
    ASSERT_EQ(uint8_t(rgb[1]), bgrx[1]) << pixel;
    ASSERT_EQ(uint8_t(rgb[2]), bgrx[0]) << pixel;
  }
}

TEST_F(ZedoJpegTool, DecodeWritesATopDown32BitBmp) {
  if (!makeGoodJpeg()) GTEST_SKIP() << "cjpeg is not installed";
  // The upper-case extension also shows that the format is chosen without regard to case.
  ASSERT_EQ(run("decode " + file("good.jpg") + " " + file("out.BMP")).exitCode, 0);
  const std::vector<uint8_t> bmp = readBytes(file("out.BMP"));
  const auto word = [&](size_t at) {
    // BMP numbers are little-endian. The top byte is made unsigned before its shift, since 128 or
    // more shifted by 24 does not fit an int; the bytes ED FF FF FF give -19.
    return int32_t(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | uint32_t(bmp[at + 3]) << 24);
  };
  // The 54 bytes are the 14-byte file header and the 40-byte info header; 29 * 19 * 4 = 2204 bytes
  // of pixels follow. Rows of 32-bit pixels need no padding.
  ASSERT_EQ(bmp.size(), 54u + 29 * 19 * 4);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(word(2), static_cast<int32_t>(bmp.size()));
  EXPECT_EQ(word(10), 54);
  EXPECT_EQ(word(18), 29);
  // In a BMP a negative height says that the top row is stored first.
  EXPECT_EQ(word(22), -19);
  EXPECT_EQ(bmp[28], 32);
}

TEST_F(ZedoJpegTool, DecoderFailureEndsWithItsMessageAndExitCodeOne) {
  const ToolRun result = run("decode " + file("not.jpg") + " " + file("out.ppm"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(lastLine(result.err), "error: Missing SOI Marker");
  // Without --partial a failed decode must leave no output file behind.
  EXPECT_FALSE(std::filesystem::exists(file("out.ppm")));
}

TEST_F(ZedoJpegTool, PartialWritesWhatWasDrawnBeforeTheFailure) {
  if (!makeGoodJpeg()) GTEST_SKIP() << "cjpeg is not installed";
  std::vector<uint8_t> bytes = readBytes(file("good.jpg"));
  // The frame header lies in the part that is kept, so the picture's size is known when the data
  // runs out.
  bytes.resize(bytes.size() * 2 / 3);
  std::ofstream(file("cut.jpg"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const ToolRun result = run("decode --partial " + file("cut.jpg") + " " + file("out.ppm"));
  EXPECT_EQ(result.exitCode, 1);
  // A search back from position 0 can match only at the start, so the line has to begin with the
  // prefix.
  EXPECT_EQ(lastLine(result.err).rfind("error: ", 0), 0u) << result.err;
  // The first 12 characters are 3 for "P6" and its line end, 6 for the size line and 3 for "255".
  // The pixels are not compared, as they depend on where the cut fell.
  EXPECT_EQ(readText(file("out.ppm")).substr(0, 12), "P6\n29 19\n255");
}

TEST_F(ZedoJpegTool, FilesThatCannotBeReadOrWrittenExitWithTwo) {
  const ToolRun missing = run("decode " + file("absent.jpg") + " " + file("out.ppm"));
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("absent.jpg"), std::string::npos) << missing.err;
  // The prefix belongs to decoder failures, which exit with 1; a file that cannot be read must not
  // look like one.
  EXPECT_EQ(missing.err.find("error: "), std::string::npos);

  // The checks above need no picture, so they have run even where the rest is skipped.
  if (!makeGoodJpeg()) GTEST_SKIP() << "cjpeg is not installed";
  const ToolRun unwritable = run("decode " + file("good.jpg") + " " + file("no/such/dir/out.ppm"));
  EXPECT_EQ(unwritable.exitCode, 2);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

TEST_F(ZedoJpegTool, MisuseExitsWithTwo) {
  // In turn: no command, an unknown command, no output, an extension that is not supported, and a
  // count that is not a number. The file not.jpg exists but does not decode, which would end with
  // 1, so a 2 shows that the arguments are refused first.
  EXPECT_EQ(run("").exitCode, 2);
  EXPECT_EQ(run("paint x.jpg").exitCode, 2);
  EXPECT_EQ(run("decode " + file("not.jpg")).exitCode, 2);
  EXPECT_EQ(run("decode " + file("not.jpg") + " " + file("out.png")).exitCode, 2);
  EXPECT_EQ(run("bench " + file("not.jpg") + " zero").exitCode, 2);
}

TEST_F(ZedoJpegTool, InfoDescribesFrameComponentsAndScans) {
  if (!makeGoodJpeg()) GTEST_SKIP() << "cjpeg is not installed";
  const ToolRun result = run("info " + file("good.jpg"));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("frame: progressive, Huffman (SOF2), 8-bit samples"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("size: 29x19"), std::string::npos);
  // By default cjpeg halves the two colour components in both directions, hence 2x2 for the first
  // component and 1x1 for the others, which share the second quantization table.
  EXPECT_NE(result.out.find("component 1: sampling 2x2, quantization table 0"), std::string::npos);
  EXPECT_NE(result.out.find("component 2: sampling 1x1, quantization table 1"), std::string::npos);
  EXPECT_NE(result.out.find("restart interval: 0"), std::string::npos);
  // The standard progressive script for a colour picture has 10 scans, and its first holds the DC
  // values of all components together.
  EXPECT_NE(result.out.find("scans: 10"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("scan 1: component 1 (DC table 0, AC table 0) component 2"),
            std::string::npos);
}

TEST_F(ZedoJpegTool, BenchEndsWithBestTimeAndThroughput) {
  if (!makeGoodJpeg()) GTEST_SKIP() << "cjpeg is not installed";
  const ToolRun result = run("bench " + file("good.jpg") + " 3");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  double bestMs = 0;
  double megapixelsPerSecond = 0;
  int consumed = 0;
  const std::string last = lastLine(result.out);
  // The %n conversion is not counted in the result, so 2 means that both numbers were read. It
  // stores how far the reading came, and the check against the line's length below shows that
  // nothing follows the throughput.
  ASSERT_EQ(std::sscanf(last.c_str(), "best_ms=%lf mp_per_s=%lf%n", &bestMs, &megapixelsPerSecond,
                        &consumed),
            2)
      << result.out;
  EXPECT_EQ(static_cast<size_t>(consumed), last.size());
  EXPECT_GT(bestMs, 0);
  EXPECT_GT(megapixelsPerSecond, 0);
  EXPECT_EQ(run("bench " + file("not.jpg")).exitCode, 1);
}

// One case of the size test. The extension includes its dot; it names the output file and tells
// layoutOf how to read it.
struct TinyPicture {
  int width;
  int height;
  const char* extension;
};

class ZedoJpegToolTinyPictures : public ZedoJpegTool,
                                 public testing::WithParamInterface<TinyPicture> {
 protected:
  // Width, height and the pixels' first byte in the written file, and the bytes per pixel.
  struct Layout {
    int width;
    int height;
    size_t pixelsAt;
    int pixelBytes;
  };

  // Takes the size from the written file, not from the test case, so that the tool's own header is
  // put to the test.
  static Layout layoutOf(const std::vector<uint8_t>& written, const std::string& extension) {
    if (extension == ".bmp") {
      const auto word = [&](size_t at) {
        return int32_t(written[at] | written[at + 1] << 8 | written[at + 2] << 16 |
                       uint32_t(written[at + 3]) << 24);
      };
      // The height is stored negative for rows from the top down, so -9 is turned back into 9.
      return {word(18), -word(22), 54, 4};
    }
    // "P6\n<width> <height>\n255\n": the pixels follow the third line end.
    size_t pixelsAt = 0;
    // Stops one byte past the third line end: 3 + 4 + 4 = 11 for a 7 x 9 picture. It must not look
    // further, since a pixel byte may also have the value of a line end. A file with fewer line
    // ends stops the loop at its end.
    for (int lineEnds = 0; lineEnds < 3 && pixelsAt < written.size(); ++pixelsAt) {
      lineEnds += written[pixelsAt] == '\n' ? 1 : 0;
    }
    int width = 0;
    int height = 0;
    const std::string header(written.begin(), written.begin() + pixelsAt);
    // Both stay 0 when the header does not match, and the test's size checks then fail.
    std::sscanf(header.c_str(), "P6 %d %d 255", &width, &height);
    return {width, height, pixelsAt, 3};
  }
};

// The file holds the frame's own size, however small, and the surface's pixels there; the
// surface itself is never smaller than 8 x 8.
TEST_P(ZedoJpegToolTinyPictures, DecodeWritesExactlyTheFrameSize) {
  const TinyPicture picture = GetParam();
  // With 2x2 sampling the JPEG is coded in units of 16 x 16 pixels. No width or height used here
  // is a multiple of 16, so each picture has coded padding that must not reach the file.
  if (!makeJpeg(picture.width, picture.height, "-sample 2x2", "tiny.jpg")) {
    GTEST_SKIP() << "cjpeg is not installed";
  }
  const std::string output = file(std::string("out") + picture.extension);
  const ToolRun result = run("decode " + file("tiny.jpg") + " " + output);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<uint8_t> written = readBytes(output);
  const Layout layout = layoutOf(written, picture.extension);
  ASSERT_EQ(layout.width, picture.width);
  ASSERT_EQ(layout.height, picture.height);
  ASSERT_EQ(written.size(),
            layout.pixelsAt + size_t(layout.pixelBytes) * picture.width * picture.height);

  GraphicsSurface surface;
  decodeInProcess(file("tiny.jpg"), surface);
  EXPECT_GE(surface.width, 8);
  EXPECT_GE(surface.height, 8);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // A small picture lies in a larger surface, so surface rows are found by the stride, while
      // the file's rows follow each other without a gap. In a 7 x 9 PPM, the pixel at x = 2, y = 1
      // starts at byte 11 + 3 * (7 + 2) = 38.
      const uint8_t* bgrx = surface.bits + y * surface.stride + 4 * x;
      const uint8_t* stored = written.data() + layout.pixelsAt +
                              size_t(layout.pixelBytes) * (size_t(y) * picture.width + x);
      const bool isBmp = layout.pixelBytes == 4;
      // BMP keeps the surface's order with blue first; PPM swaps the outer two bytes.
      ASSERT_EQ(stored[0], isBmp ? bgrx[0] : bgrx[2]) << x << "," << y;
      ASSERT_EQ(stored[1], bgrx[1]) << x << "," << y;
      ASSERT_EQ(stored[2], isBmp ? bgrx[2] : bgrx[0]) << x << "," << y;
    }
  }
}

// The sizes lie below, at and just above the surface's minimum of 8, and 17 just passes a 16-pixel
// unit. The pairs 7 x 9 and 9 x 7 pass 8 in one direction only, which would reveal width and
// height mixed up.
INSTANTIATE_TEST_SUITE_P(SizesAndFormats, ZedoJpegToolTinyPictures,
                         testing::Values(TinyPicture{1, 1, ".ppm"}, TinyPicture{1, 1, ".bmp"},
                                         TinyPicture{7, 9, ".ppm"}, TinyPicture{7, 9, ".bmp"},
                                         TinyPicture{9, 7, ".ppm"}, TinyPicture{9, 7, ".bmp"},
                                         TinyPicture{3, 17, ".ppm"}, TinyPicture{17, 3, ".bmp"},
                                         TinyPicture{8, 8, ".ppm"}, TinyPicture{8, 8, ".bmp"}));

}  // namespace
