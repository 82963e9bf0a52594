// decode_bench DIR [benchmark options]: decodes every DIR/*.jpg with our decoder,
// libjpeg-turbo (TurboJPEG, BGRX) and stb_image (4 channels) in one process, then
// prints megapixels per second and the ratios. Pictures named "about*" are decoded by
// us in a fresh surface each time, pool start included, as the about box does (its
// destruction when the box closes is not timed).
#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "bench/bench_decoders.h"
#include "bench/bench_report.h"
#include "runtime/cpu_routines.h"

namespace {

bool readPicture(const std::filesystem::path& path, Picture& picture) {
  std::ifstream file(path, std::ios::binary);
  picture.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  picture.name = path.stem().string();
  tjhandle handle = tjInitDecompress();
  int subsampling = 0;
  int colourspace = 0;
  const bool ok =
      tjDecompressHeader3(handle, picture.bytes.data(),
                          static_cast<unsigned long>(picture.bytes.size()), &picture.width,
                          &picture.height, &subsampling, &colourspace) == 0;
  tjDestroy(handle);
  return ok;
}

void failUnless(benchmark::State& state, bool ok) {
  if (!ok) state.SkipWithError("decode failed");
}

// The about box's case: a new surface, its pool started, the picture decoded, as the box
// shows it; the surface's destruction (when the box closes) is left out of the time.
void decodeInFreshSurfaces(benchmark::State& state, const Picture& picture) {
  for (auto _ : state) {
    auto fresh = std::make_unique<OurDecoder>();
    failUnless(state, fresh->decode(picture));
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
}

// Each decoder object serves every run of its benchmark, as a program decoding picture after
// picture would keep it: our surface with its running pool, libjpeg-turbo's handle.
void registerPicture(const Picture& picture) {
  const bool fresh = picture.name.rfind("about", 0) == 0;
  auto ours = std::make_shared<OurDecoder>();
  benchmark::RegisterBenchmark((picture.name + "/ours").c_str(),
                               [picture, fresh, ours](benchmark::State& state) {
                                 if (fresh) {
                                   decodeInFreshSurfaces(state, picture);
                                   return;
                                 }
                                 for (auto _ : state) failUnless(state, ours->decode(picture));
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  auto turbo = std::make_shared<TurboDecoder>();
  benchmark::RegisterBenchmark((picture.name + "/libjpeg-turbo").c_str(),
                               [picture, turbo](benchmark::State& state) {
                                 for (auto _ : state) failUnless(state, turbo->decode(picture));
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark((picture.name + "/stb_image").c_str(),
                               [picture](benchmark::State& state) {
                                 for (auto _ : state) failUnless(state, decodeWithStb(picture));
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: decode_bench DIR [benchmark options]\n");
    return 2;
  }
  SelectCpuRoutines();
  PrepareConstantTables();
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (entry.path().extension() == ".jpg") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  ThroughputReporter reporter;
  for (const auto& path : paths) {
    Picture picture;
    if (!readPicture(path, picture)) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 2;
    }
    reporter.setMegapixels(picture.name, picture.width * static_cast<double>(picture.height) / 1e6);
    registerPicture(picture);
  }
  argv[1] = argv[0];
  int benchmarkArgc = argc - 1;
  benchmark::Initialize(&benchmarkArgc, argv + 1);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%s", reporter.table().c_str());
  ReleaseConstantTables();
  return 0;
}
