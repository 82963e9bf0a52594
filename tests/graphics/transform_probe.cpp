/*
 * Stands in for the pool's transform: it logs each call and, while holding is on, parks it until
 * its output block or everything is let go. Workers and tests share one State guarded by its
 * mutex. One condition variable serves both directions, telling tests that calls are held and
 * workers that they may go on. A call checks holding once, on entry, so holdJobs must come before
 * the hand-out.
 */
#include "tests/graphics/transform_probe.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace transform_probe {
namespace {

// Bounds both waits, so a failed test cannot hang for good.
constexpr auto kSafetyLimit = std::chrono::seconds(20);

struct State {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<TransformCall> calls;
  // Keyed by output block, so a held job of several blocks stops again at its next one unless
  // allLetGo is set.
  std::set<const int32_t*> letGo;
  bool holding = false;
  bool allLetGo = false;
  int held = 0;
};

// Never destroyed: a worker ended by force may still count as waiting on its condition.
State& state() {
  static State* probe = new State;
  return *probe;
}

void probeTransform(int32_t* output, const int16_t* input, const JpegQuantTable* quantTable) {
  State& probe = state();
  std::unique_lock lock(probe.mutex);
  probe.calls.push_back({output, input, quantTable, std::this_thread::get_id()});
  if (!probe.holding) return;
  ++probe.held;
  probe.changed.notify_all();
  probe.changed.wait_for(lock, kSafetyLimit,
                         [&] { return probe.allLetGo || probe.letGo.count(output) != 0; });
  --probe.held;
}

}  // namespace

Installed::Installed() : previous(idctTransform) {
  State& probe = state();
  std::lock_guard lock(probe.mutex);
  probe.calls.clear();
  probe.letGo.clear();
  probe.holding = false;
  probe.allLetGo = false;
  probe.held = 0;  // a worker ended by force never leaves its call
  idctTransform = probeTransform;
}

Installed::~Installed() {
  letAllGo();
  idctTransform = previous;
}

void holdJobs() {
  std::lock_guard lock(state().mutex);
  state().holding = true;
}

void letGo(const int32_t* output) {
  std::lock_guard lock(state().mutex);
  state().letGo.insert(output);
  state().changed.notify_all();
}

void letAllGo() {
  std::lock_guard lock(state().mutex);
  state().allLetGo = true;
  state().changed.notify_all();
}

bool waitUntilHeld(int count) {
  State& probe = state();
  std::unique_lock lock(probe.mutex);
  return probe.changed.wait_for(lock, kSafetyLimit, [&] { return probe.held >= count; });
}

std::vector<TransformCall> calls() {
  std::lock_guard lock(state().mutex);
  return state().calls;
}

}  // namespace transform_probe
