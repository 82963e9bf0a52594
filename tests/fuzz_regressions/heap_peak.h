#pragma once
// The largest amount of heap memory in use during a stretch of a test, counted through the
// address sanitizer's allocation hooks. Other builds cannot count (available() is false).

#include <cstdint>

namespace heap_peak {

bool available();
// Starts a new stretch at the memory in use now.
void start();
// The most bytes in use at any moment since start(), above what was in use at start().
uint64_t growthSinceStart();

}  // namespace heap_peak
