// Surfaces made and destroyed while others decode, and surfaces destroyed while their
// workers still run jobs: every picture comes out whole and nothing is left behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "graphics/graphics_surface.h"
#include "runtime/byte_buffer.h"
#include "tests/pool_faults/help_card.h"
#include "tests/pool_faults/resource_watch.h"
#include "tests/pool_faults/test_transforms.h"
#include "tests/support/message_box_capture.h"

namespace {

constexpr int kBlockSamples = 64;
constexpr int kDecodingThreads = 2;
// Each round makes two surfaces, so 2 threads with 4 rounds make 16, as many as the churning
// thread makes in its 16 rounds.
constexpr int kDecodeRounds = 4;
constexpr int kChurnRounds = 16;

using Pixels = std::vector<uint8_t>;

// Copies row by row, 4 bytes a pixel, leaving out whatever the stride adds, so that comparing two
// results compares pixels alone. A picture of 400 x 449 gives 1600 bytes a row and 718400 in all.
Pixels PixelsOf(const GraphicsSurface& surface) {
  Pixels pixels;
  for (int32_t y = 0; y < surface.height; ++y) {
    const uint8_t* row = surface.bits + static_cast<size_t>(y) * surface.stride;
    pixels.insert(pixels.end(), row, row + static_cast<size_t>(surface.width) * 4);
  }
  return pixels;
}

bool Decode(GraphicsSurface& surface, const std::vector<uint8_t>& jpeg) {
  ByteBuffer buffer(jpeg.data(), static_cast<uint32_t>(jpeg.size()));
  return surface.loadJpeg(buffer);
}

// Problems seen on one thread, reported by the test's own thread.
using Problems = std::vector<std::string>;

void ExpectNoBoxes(const MessageBoxCapture& capture, Problems& problems) {
  for (const CapturedBox& box : capture.boxes()) problems.push_back("box: " + box.text);
}

// Decodes the whole picture and a cut-off copy of it into new surfaces, again and again.
Problems DecodeRepeatedly(const std::vector<uint8_t>& card, const Pixels& expected, int rounds,
                          ResourceWatch& watch) {
  // One capture spans all rounds, so a box put up by a cut-off decode is reported as a problem
  // too.
  MessageBoxCapture capture;
  Problems problems;
  // Multiplied before dividing, since 3 / 5 alone is zero in integers: 100000 bytes would be cut
  // to 60000.
  const std::vector<uint8_t> cutOff(card.begin(), card.begin() + card.size() * 3 / 5);
  for (int round = 0; round < rounds; ++round) {
    auto* surface = new GraphicsSurface;
    if (!Decode(*surface, card)) problems.push_back("the picture did not decode");
    if (PixelsOf(*surface) != expected) problems.push_back("the picture came out different");
    // Has to come before the delete, because the watch reads the workers' handles out of the
    // surface.
    watch.track(*surface);
    delete surface;
    surface = new GraphicsSurface;
    Decode(*surface, cutOff);  // fails part way, with jobs handed out before
    watch.track(*surface);
    delete surface;
  }
  ExpectNoBoxes(capture, problems);
  return problems;
}

// Starts pools and hands out a job without blocks, then destroys the surface at once.
Problems ChurnPools(int rounds, ResourceWatch& watch) {
  MessageBoxCapture capture;
  Problems problems;
  // Declared outside the loop so that they outlive each surface whose worker was given their
  // addresses.
  int16_t input[kBlockSamples] = {};
  int32_t output[kBlockSamples] = {};
  for (int round = 0; round < rounds; ++round) {
    auto* surface = new GraphicsSurface;
    surface->startIdctPool();
    if (!surface->idctPoolStarted) problems.push_back("a pool did not start");
    watch.track(*surface);
    if (IdctWorker* worker = surface->acquireIdleWorker()) {
      worker->outputBlocks = output;
      worker->inputBlocks = input;
      worker->blockCount = 0;
      // Set last: the worker may wake at once and must find its job filled in. Nobody waits for it
      // to finish, so the delete below can meet it waking, working or already idle.
      SetEvent(worker->workEvent);
    }
    delete surface;
  }
  ExpectNoBoxes(capture, problems);
  return problems;
}

// Two threads decode while a third makes and destroys pools; the test's own thread reports
// what they saw.
void Churn(const std::vector<uint8_t>& card, const Pixels& expected, int decodeRounds,
           int churnRounds, ResourceWatch& watch) {
  // One slot for each thread, sized before any of them starts, so each writes its own element
  // without a lock. The decoders use 0 and 1, the churning thread 2.
  std::vector<Problems> problems(kDecodingThreads + 1);
  std::vector<std::thread> threads;
  for (int i = 0; i < kDecodingThreads; ++i) {
    // The index is captured by value because it changes as the loop goes on; the references stay
    // valid since every thread is joined before the function returns.
    threads.emplace_back(
        [&, i] { problems[i] = DecodeRepeatedly(card, expected, decodeRounds, watch); });
  }
  threads.emplace_back([&] { problems[kDecodingThreads] = ChurnPools(churnRounds, watch); });
  for (std::thread& thread : threads) thread.join();
  for (const Problems& ofThread : problems) {
    for (const std::string& problem : ofThread) ADD_FAILURE() << problem;
  }
}

TEST(SurfaceChurn, SurfacesMadeAndDestroyedWhileOthersDecodeLeaveNothingBehind) {
  const std::vector<uint8_t> card = ReadHelpCard();
  ASSERT_FALSE(card.empty()) << "resources/help_card.jpg not found";
  Pixels expected;
  {
    // The scope ends the reference surface before the watch takes its count, so that its objects
    // are not part of the starting figure.
    GraphicsSurface reference;
    ASSERT_TRUE(Decode(reference, card)) << reference.errorText;
    ASSERT_EQ(reference.width, kHelpCardWidth);
    ASSERT_EQ(reference.height, kHelpCardHeight);
    expected = PixelsOf(reference);
  }
  // Before the watch, whose constructor notes the starting count; objects made for the first time
  // later would look left behind.
  MakeLastingObjects();
  ResourceWatch watch;
  Churn(card, expected, kDecodeRounds, kChurnRounds, watch);
  EXPECT_EQ(watch.leftBehind(), "");
}

// Ways to end a surface whose workers are all busy.
enum class Ending { kDelete, kStopTwiceReleaseTwiceThenDelete };

// Takes ownership of the surface. The longer ending checks that a second stop and a second release
// do no harm, and that the destructor copes with a surface already released.
void End(GraphicsSurface* surface, Ending ending) {
  if (ending == Ending::kStopTwiceReleaseTwiceThenDelete) {
    surface->stopIdctPool();
    surface->stopIdctPool();
    surface->release();
    surface->release();
  }
  delete surface;
}

class BusyWorkersAtTheEnd : public testing::TestWithParam<Ending> {};

TEST_P(BusyWorkersAtTheEnd, EveryJobRunsToItsEndAndNothingIsLeftBehind) {
  constexpr int kBlocksPerJob = 10;
  constexpr int kJobSamples = kBlocksPerJob * kBlockSamples;
  constexpr DWORD kBegunLimitMs = 10000;
  slow_transform::reset();
  MakeLastingObjects();
  ResourceWatch watch;
  InstalledTransform slow(SlowTransform);
  // Each job has its own 640 samples (10 blocks of 64), so job 2 starts at sample 1280 and no two
  // workers write to the same place. Both buffers are declared before the surface, so if an ASSERT
  // returns early they are destroyed after it.
  std::vector<int16_t> input(kIdctWorkerCount * kJobSamples);
  std::vector<int32_t> output(input.size());
  MessageBoxCapture capture;
  std::unique_ptr<GraphicsSurface> surface(new GraphicsSurface);
  surface->startIdctPool();
  ASSERT_TRUE(surface->idctPoolStarted);
  watch.track(*surface);
  for (int job = 0; job < kIdctWorkerCount; ++job) {
    IdctWorker* worker = surface->acquireIdleWorker();
    ASSERT_NE(worker, nullptr);
    worker->outputBlocks = output.data() + job * kJobSamples;
    worker->inputBlocks = input.data() + job * kJobSamples;
    worker->blockCount = kBlocksPerJob;
    SetEvent(worker->workEvent);
  }
  // Each job is known by the address of its first output block. Waiting for all of them makes sure
  // the ending meets workers in the middle of a job, not ones that have yet to wake.
  for (int job = 0; job < kIdctWorkerCount; ++job) {
    ASSERT_TRUE(slow_transform::waitUntilBegun(output.data() + job * kJobSamples, kBegunLimitMs));
  }
  // This release is the unique_ptr's, not the surface's own: it hands the bare pointer to End,
  // which deletes it.
  End(surface.release(), GetParam());
  // Read straight after End with no further wait, so it holds only if ending the surface waited
  // for every block of every job.
  EXPECT_EQ(slow_transform::finishedBlocks(), kIdctWorkerCount * kBlocksPerJob);
  EXPECT_TRUE(capture.boxes().empty());
  EXPECT_EQ(watch.leftBehind(), "");
}

INSTANTIATE_TEST_SUITE_P(Endings, BusyWorkersAtTheEnd,
                         testing::Values(Ending::kDelete, Ending::kStopTwiceReleaseTwiceThenDelete),
                         [](const testing::TestParamInfo<Ending>& info) {
                           // GoogleTest puts this string at the end of the test's name, which may
                           // hold only letters, digits and underscores.
                           return info.param == Ending::kDelete
                                      ? std::string("Delete")
                                      : std::string("StopTwiceReleaseTwiceThenDelete");
                         });

}  // namespace
