// zedo-jpeg bench IN.jpg [N]: N decodes into one surface; the best time and its throughput.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/zedo-jpeg/commands.h"
#include "tools/zedo-jpeg/file_bytes.h"
#include "tools/zedo-jpeg/surface_decode.h"

namespace {

constexpr long kDefaultRuns = 10;
constexpr long kMostRuns = 1000000;

// Takes the arguments from IN.jpg on, so a count of 1 means that no N was given and the default
// stands.
bool parseRuns(int argumentCount, char** arguments, long& runs) {
  runs = kDefaultRuns;
  if (argumentCount == 1) return true;
  if (argumentCount != 2) return false;
  char* end = nullptr;
  runs = std::strtol(arguments[1], &end, 10);
  // "12x" leaves end at the x and is refused; an empty N reads as 0 and an overflowing one as
  // LONG_MAX or LONG_MIN, which the range test refuses.
  return *end == '\0' && runs >= 1 && runs <= kMostRuns;
}

}  // namespace

int runBenchCommand(int argumentCount, char** arguments) {
  long runs = 0;
  if (argumentCount < 1 || !parseRuns(argumentCount, arguments, runs)) {
    std::fputs("usage: zedo-jpeg bench IN.jpg [N]   (N from 1 to 1000000, default 10)\n", stderr);
    return kExitFileOrUsage;
  }
  std::vector<uint8_t> bytes;
  std::string problem;
  if (!readFileBytes(arguments[0], bytes, problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kExitFileOrUsage;
  }
  GraphicsSurface surface;
  double bestMs = 0;
  for (long run = 0; run < runs; ++run) {
    // The clock starts after the file is in memory, so disk time is not counted.
    const auto start = std::chrono::steady_clock::now();
    const bool decoded = decodeIntoSurface(surface, bytes, problem);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    if (!decoded) {
      std::fprintf(stderr, "error: %s\n", problem.c_str());
      return kExitDecodeFailed;
    }
    std::printf("run %ld: %.3f ms\n", run + 1, elapsed.count());
    // The first run must set bestMs, since no time is below its initial 0.
    if (run == 0 || elapsed.count() < bestMs) bestMs = elapsed.count();
  }
  // This is the surface's size after the last run, not the size decodedPictureSize would give.
  const double megapixels = static_cast<double>(surface.width) * surface.height / 1e6;
  std::printf("size=%dx%d runs=%ld\n", surface.width, surface.height, runs);
  // For example, 2 megapixels at a best time of 8 ms make 2 / 0.008 = 250 mp_per_s.
  std::printf("best_ms=%.3f mp_per_s=%.2f\n", bestMs, megapixels / (bestMs / 1000.0));
  return kExitDone;
}
