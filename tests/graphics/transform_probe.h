#pragma once
// A stand-in for the pool's transform that records its calls and can hold jobs until the
// test lets them go, so tests can see which worker runs what, and when.

#include <cstdint>
#include <thread>
#include <vector>

#include "graphics/idct_worker_pool.h"

struct TransformCall {
  int32_t* output;
  const int16_t* input;
  const JpegQuantTable* quantTable;
  std::thread::id thread;
};

namespace transform_probe {

// Installs the probe as the pool's transform for the life of the object.
class Installed {
 public:
  Installed();
  ~Installed();
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

 private:
  IdctTransform previous;
};

// From now on, a call blocks until its output block is let go (or a long safety limit passes).
void holdJobs();
void letGo(const int32_t* output);
void letAllGo();

// Waits until count calls are blocked at the same time; false after a long safety limit.
bool waitUntilHeld(int count);

std::vector<TransformCall> calls();

}  // namespace transform_probe
