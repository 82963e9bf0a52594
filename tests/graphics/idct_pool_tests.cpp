// The surface's four IDCT workers: start, hand-out, parallel jobs, waits and stop.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "graphics/graphics_surface.h"
#include "tests/graphics/transform_probe.h"
#include "tests/support/message_box_capture.h"

namespace {

// Samples in one 8 by 8 JPEG block. Block n of a job starts n * 64 elements into its storage, so
// block 2 starts at element 128.
constexpr int kBlockSamples = 64;

// A zero time-out polls without blocking. The tests poll a done event and then still expect
// waitAllIdle to return at once, so the poll must not reset the event.
bool isSignalled(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

// Compares by address. A worker found in no slot gives -1, which equals no job number.
int workerIndex(const GraphicsSurface& surface, const IdctWorker* worker) {
  for (int i = 0; i < kIdctWorkerCount; ++i) {
    if (surface.idctWorkers[i] == worker) return i;
  }
  return -1;
}

// Blocks of one job: input and output storage for count blocks.
struct JobBlocks {
  // In the initialisers count names the parameter, so the sizes do not depend on member order.
  // Three blocks give 192 zeroed elements in each vector.
  explicit JobBlocks(int32_t count)
      : count(count), input(count * kBlockSamples), output(count * kBlockSamples) {}
  int32_t count;
  // Workers get raw pointers into both vectors, so neither may be resized while a job runs.
  std::vector<int16_t> input;
  std::vector<int32_t> output;
};

// Makes distinct addresses that serve as job labels. They point at plain ints, so a transform that
// reads its table must not be given one. Valid ids are 0 to 3.
const JpegQuantTable* fakeTable(int id) {
  static const int tables[4] = {};
  return reinterpret_cast<const JpegQuantTable*>(&tables[id]);
}

// Fills the job first and signals last, because the worker may start reading the record as soon as
// workEvent is set. The worker must come from acquireIdleWorker, and its transform field is left
// as it was.
void handOver(IdctWorker* worker, JobBlocks& blocks, const JpegQuantTable* table) {
  worker->outputBlocks = blocks.output.data();
  worker->blockCount = blocks.count;
  worker->inputBlocks = blocks.input.data();
  worker->quantTable = table;
  SetEvent(worker->workEvent);
}

// Runs the pool with the probe as its transform. The surface is destroyed before the probe lets
// held jobs go, so a test that calls holdJobs has to release them itself or the surface's stop
// waits for them.
class IdctPool : public testing::Test {
 protected:
  void SetUp() override {
    surface.startIdctPool();
    ASSERT_TRUE(surface.idctPoolStarted);
  }

  transform_probe::Installed probe;  // outlives the surface, so no job runs after it is gone
  GraphicsSurface surface;
};

TEST(IdctPoolStart, StartsFourIdleWorkersWithTheirOwnEvents) {
  GraphicsSurface surface;
  surface.startIdctPool();
  ASSERT_TRUE(surface.idctPoolStarted);
  std::set<HANDLE> handles;
  for (int i = 0; i < kIdctWorkerCount; ++i) {
    const IdctWorker* worker = surface.idctWorkers[i];
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(surface.idctDoneEvents[i], worker->doneEvent);
    EXPECT_TRUE(isSignalled(worker->doneEvent)) << "worker " << i << " is ready";
    EXPECT_NE(worker->scratch, nullptr);
    // Aligned 128-bit SIMD loads and stores need an address divisible by 16.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(worker->scratch) % 16, 0u);
    handles.insert({worker->stopEvent, worker->workEvent, worker->thread, worker->doneEvent});
  }
  // Four handles for each of four workers. The set drops duplicates, so 16 entries show that no
  // handle is shared.
  EXPECT_EQ(handles.size(), 16u);
  surface.waitAllIdle();  // returns at once: every worker signalled ready
}

// Every output sample of the block becomes its input coefficient 0 plus one.
void firstCoefficientPlusOne(int32_t* output, const int16_t* input, const JpegQuantTable*) {
  for (int i = 0; i < kBlockSamples; ++i) output[i] = input[0] + 1;
}

// Without a test's transform installed, a job runs the one the decoder gave it.
TEST(IdctPoolStart, AJobRunsTheTransformItIsGiven) {
  // This is a plain TEST, so no probe is in place. A probe left behind by an earlier test would
  // run instead of the worker's own transform.
  ASSERT_EQ(idctTransform, nullptr);
  GraphicsSurface surface;
  surface.startIdctPool();
  ASSERT_TRUE(surface.idctPoolStarted);
  JobBlocks blocks(2);
  blocks.input[0] = 4;
  blocks.input[kBlockSamples] = 9;
  IdctWorker* worker = surface.acquireIdleWorker();
  // Set before handOver, which does not touch this field and wakes the worker.
  worker->transform = firstCoefficientPlusOne;
  handOver(worker, blocks, nullptr);
  surface.waitAllIdle();
  // The last sample of each block is checked: element 63 holds 4 + 1 and element 127 holds 9 + 1,
  // so the worker moved both pointers on by 64 between the blocks.
  EXPECT_EQ(blocks.output[kBlockSamples - 1], 5);
  EXPECT_EQ(blocks.output[2 * kBlockSamples - 1], 10);
}

TEST_F(IdctPool, AcquireTakesTheLowestIdleWorkerAndMarksItBusy) {
  IdctWorker* first = surface.acquireIdleWorker();
  EXPECT_EQ(first, surface.idctWorkers[0]);
  EXPECT_FALSE(isSignalled(surface.idctDoneEvents[0]));
  // No job was handed to worker 0, yet it is passed over: acquiring alone marks a worker busy.
  EXPECT_EQ(surface.acquireIdleWorker(), surface.idctWorkers[1]);
  EXPECT_TRUE(isSignalled(surface.idctDoneEvents[2]));
}

TEST_F(IdctPool, ThreeJobsRunAtTheSameTimeOnWorkersZeroToTwo) {
  // Holding starts before the first hand-out. Otherwise worker 0 could finish early and be
  // acquired again for the second job.
  transform_probe::holdJobs();
  std::vector<JobBlocks> jobs = {JobBlocks(3), JobBlocks(2), JobBlocks(5)};
  for (size_t job = 0; job < jobs.size(); ++job) {
    IdctWorker* worker = surface.acquireIdleWorker();
    EXPECT_EQ(workerIndex(surface, worker), static_cast<int>(job));
    handOver(worker, jobs[job], fakeTable(static_cast<int>(job)));
  }
  // Each job blocks in its first block's call, so three held calls mean three workers are inside a
  // job.
  ASSERT_TRUE(transform_probe::waitUntilHeld(3)) << "the three jobs run in parallel";
  EXPECT_TRUE(isSignalled(surface.idctDoneEvents[3])) << "worker 3 stays idle";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(isSignalled(surface.idctDoneEvents[i]));
  transform_probe::letAllGo();
  surface.waitAllIdle();

  const std::vector<TransformCall> calls = transform_probe::calls();
  // One call for each block: 3 + 2 + 5.
  ASSERT_EQ(calls.size(), 10u);
  std::set<std::thread::id> threads;
  for (size_t job = 0; job < jobs.size(); ++job) {
    // Calls of different jobs may interleave in the log, so they are sorted out by table. Within
    // one job they stay in block order, as one thread makes them.
    std::vector<TransformCall> ofJob;
    for (const TransformCall& call : calls) {
      if (call.quantTable == fakeTable(static_cast<int>(job))) ofJob.push_back(call);
    }
    ASSERT_EQ(ofJob.size(), static_cast<size_t>(jobs[job].count));
    for (int32_t block = 0; block < jobs[job].count; ++block) {
      EXPECT_EQ(ofJob[block].output, jobs[job].output.data() + block * kBlockSamples);
      EXPECT_EQ(ofJob[block].input, jobs[job].input.data() + block * kBlockSamples);
      EXPECT_EQ(ofJob[block].thread, ofJob[0].thread) << "one job, one worker";
    }
    threads.insert(ofJob[0].thread);
  }
  EXPECT_EQ(threads.size(), 3u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST_F(IdctPool, FifthJobWaitsUntilAWorkerHasFinished) {
  transform_probe::holdJobs();
  // The vector copies its elements, so each job has its own output address and letGo can release
  // one alone.
  std::vector<JobBlocks> jobs(kIdctWorkerCount, JobBlocks(1));
  for (JobBlocks& job : jobs) handOver(surface.acquireIdleWorker(), job, fakeTable(0));
  ASSERT_TRUE(transform_probe::waitUntilHeld(kIdctWorkerCount));

  auto fifth = std::async(std::launch::async, [&] { return surface.acquireIdleWorker(); });
  EXPECT_EQ(fifth.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  // Worker 2 is the one that can become idle, so the blocked acquire has to return it and not the
  // lowest slot.
  transform_probe::letGo(jobs[2].output.data());
  EXPECT_EQ(fifth.get(), surface.idctWorkers[2]);
  // The other three jobs are still held and would delay the surface's destructor.
  transform_probe::letAllGo();
}

TEST_F(IdctPool, JobWithoutBlocksTransformsNothingAndStillEnds) {
  JobBlocks blocks(1);
  IdctWorker* worker = surface.acquireIdleWorker();
  // Filled by hand, since handOver would pass the storage's count of 1.
  worker->outputBlocks = blocks.output.data();
  worker->inputBlocks = blocks.input.data();
  worker->blockCount = 0;
  SetEvent(worker->workEvent);
  surface.waitAllIdle();
  EXPECT_TRUE(isSignalled(worker->doneEvent));
  EXPECT_TRUE(transform_probe::calls().empty());
}

TEST_F(IdctPool, ResetJobsLeavesOneTransformOfTheWorkersScratch) {
  surface.resetJobs();
  for (const IdctWorker* worker : surface.idctWorkers) {
    EXPECT_EQ(worker->blockCount, 1);
    EXPECT_EQ(worker->inputBlocks, nullptr);
  }
  JobBlocks blocks(1);
  IdctWorker* worker = surface.acquireIdleWorker();
  // Just the output is set. With a null input the worker transforms its scratch block, and the
  // count of 1 left by resetJobs makes that one call.
  worker->outputBlocks = blocks.output.data();
  SetEvent(worker->workEvent);
  surface.waitAllIdle();
  const std::vector<TransformCall> calls = transform_probe::calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].input, worker->scratch);
  EXPECT_EQ(calls[0].output, blocks.output.data());
}

TEST_F(IdctPool, StopFreesTheRecordsAndASecondStopDoesNothing) {
  const HANDLE thread = surface.idctWorkers[0]->thread;
  EXPECT_NE(thread, nullptr);
  surface.stopIdctPool();
  EXPECT_FALSE(surface.idctPoolStarted);
  for (const IdctWorker* worker : surface.idctWorkers) EXPECT_EQ(worker, nullptr);
  surface.stopIdctPool();
  EXPECT_FALSE(surface.idctPoolStarted);
}

TEST_F(IdctPool, StopWaitsForABusyWorkerToFinishItsJob) {
  transform_probe::holdJobs();
  JobBlocks blocks(2);
  IdctWorker* worker = surface.acquireIdleWorker();
  handOver(worker, blocks, fakeTable(1));
  ASSERT_TRUE(transform_probe::waitUntilHeld(1));
  auto stopping = std::async(std::launch::async, [&] { surface.stopIdctPool(); });
  // The stop time-out must be longer than these 200 ms, or the job would be ended by force here.
  EXPECT_EQ(stopping.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  transform_probe::letAllGo();
  stopping.get();
  // One call was held when the stop began. The second shows that the worker finishes its remaining
  // blocks before it obeys the stop.
  EXPECT_EQ(transform_probe::calls().size(), 2u) << "the job ran to its end";
  EXPECT_FALSE(surface.idctPoolStarted);
}

// A job that outlasts the stop time-out gets its worker ended by force, with the report; the
// record is freed only when the thread is known to have ended. (Natively threads cannot be
// terminated, and a closed handle value is never handed out again.)
TEST_F(IdctPool, JobPastTheStopTimeOutIsEndedByForce) {
  transform_probe::holdJobs();
  JobBlocks blocks(1);
  handOver(surface.acquireIdleWorker(), blocks, fakeTable(0));
  ASSERT_TRUE(transform_probe::waitUntilHeld(1));
  // Copied now, because the slot is cleared by the stop.
  const HANDLE thread = surface.idctWorkers[0]->thread;
  std::vector<CapturedBox> boxes;
  {
    MessageBoxCapture capture;
    // Blocks until the stop time-out passes. That time-out must be shorter than the probe's
    // 20-second limit, or the held call would return by itself and no box would appear.
    surface.stopIdctPool();
    boxes = capture.boxes();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Message");
  const std::string& text = boxes[0].text;
  // rfind from position 0 can match only at the start, so this is a prefix test; the result text
  // after it varies.
  EXPECT_EQ(text.rfind("Thread ( IDCT Thread ) terminated with status:\n Pending 0\nExiting 0\n"
                       "Exited 0\nIdle 0\nLocked 1\nwith result :",
                       0),
            0u)
      << text;
  EXPECT_FALSE(surface.idctPoolStarted);
  for (int i = 1; i < kIdctWorkerCount; ++i) EXPECT_EQ(surface.idctWorkers[i], nullptr);
  if (text.ends_with("Terminate OK")) {
    EXPECT_EQ(surface.idctWorkers[0], nullptr);
    return;
  }
  // Termination failed: the thread still runs its job on its record, which is freed (and
  // its handles closed) once the thread has ended.
  EXPECT_EQ(surface.idctWorkers[0], nullptr);
  // A time-out, unlike WAIT_FAILED, means that the handle is still open and the thread still runs.
  ASSERT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  transform_probe::letAllGo();
  // The unsigned difference of tick counts stays right when the counter wraps. The loop goes on
  // past the thread's end until its handle is closed, for at most 20 seconds.
  const DWORD start = GetTickCount();
  while (WaitForSingleObject(thread, 0) != WAIT_FAILED && GetTickCount() - start < 20000) Sleep(1);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED) << "the record was not freed";
}

TEST(IdctPoolNotStarted, OperationsDoNothing) {
  GraphicsSurface surface;
  surface.stopIdctPool();
  surface.waitAllIdle();
  surface.resetJobs();
  EXPECT_EQ(surface.acquireIdleWorker(), nullptr);
  EXPECT_FALSE(surface.idctPoolStarted);
}

TEST(IdctPoolNotStarted, StartingTwiceKeepsTheFirstWorkers) {
  GraphicsSurface surface;
  surface.startIdctPool();
  IdctWorker* first = surface.idctWorkers[0];
  surface.startIdctPool();
  // Filling the slots anew would lose the records of threads that are still running.
  EXPECT_EQ(surface.idctWorkers[0], first);
}

}  // namespace
