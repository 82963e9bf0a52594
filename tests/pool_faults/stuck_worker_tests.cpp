// A worker stuck in its job when the surface is destroyed: after the stop time-out it is
// terminated with a report, and the pool still lets go of everything. Where a thread cannot
// be terminated (the native stand-in), the worker must keep what it runs on until it ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_surface.h"
#include "tests/pool_faults/resource_watch.h"
#include "tests/pool_faults/test_transforms.h"
#include "tests/support/message_box_capture.h"

namespace {

constexpr int kBlockSamples = 64;
constexpr DWORD kHeldLimitMs = 10000;

#ifdef _WIN32
constexpr bool kThreadsCanBeTerminated = true;
#else
constexpr bool kThreadsCanBeTerminated = false;
#endif

std::string SystemText(DWORD error) {
  char text[1024] = "";
  if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text, sizeof text, nullptr) ==
      0) {
    text[0] = '\0';
  }
  return text;
}

// The report of a worker stopped while it held its lock in a job.
std::string TerminationReport() {
  const std::string outcome =
      kThreadsCanBeTerminated ? "Terminate OK" : SystemText(ERROR_CALL_NOT_IMPLEMENTED);
  return "Thread ( IDCT Thread ) terminated with status:\n Pending 0\nExiting 0\nExited 0\n"
         "Idle 0\nLocked 1\nwith result :" +
         outcome;
}

TEST(StuckWorker, IsTerminatedWithTheReportAndThePoolStillLetsGoOfEverything) {
  MakeLastingObjects();
  transform_gate::close();
  ResourceWatch watch;
  InstalledTransform gated(GatedTransform);
  std::vector<int16_t> input(kBlockSamples);
  std::vector<int32_t> output(kBlockSamples);
  std::unique_ptr<GraphicsSurface> surface(new GraphicsSurface);
  surface->startIdctPool();
  ASSERT_TRUE(surface->idctPoolStarted);
  watch.track(*surface);
  surface->acquireIdleWorker();  // worker 0: taken, never given a job
  IdctWorker* stuck = surface->acquireIdleWorker();
  const HANDLE stuckThread = stuck->thread;
  stuck->outputBlocks = output.data();
  stuck->inputBlocks = input.data();
  stuck->blockCount = 1;
  SetEvent(stuck->workEvent);
  ASSERT_TRUE(transform_gate::waitUntilHeld(1, kHeldLimitMs));

  MessageBoxCapture capture;
  surface->stopIdctPool();
  EXPECT_FALSE(surface->idctPoolStarted);
  surface->stopIdctPool();
  surface.reset();
  const std::vector<CapturedBox> boxes = capture.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_EQ(boxes[0].text, TerminationReport());
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));

  if (!kThreadsCanBeTerminated) {
    // Still inside its job: letting it go on would touch whatever was freed under it, so
    // on failure it stays held for the rest of the run.
    ASSERT_EQ(WaitForSingleObject(stuckThread, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the pool let go of the handles and record of a worker that still runs";
  }
  transform_gate::open();
  // A worker that could not be terminated has its record and handles freed once it ends.
  EXPECT_EQ(watch.leftBehind(), "");
}

}  // namespace
