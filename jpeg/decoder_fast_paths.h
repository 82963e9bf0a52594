#pragma once
// The switch between the decoder's fast paths and the straightforward code that they match
// bit for bit (the same pixels and the same error texts for every input).

#include <atomic>

// On from the module's load on; tests turn it off to decode with the straightforward code
// and compare. Read when a decode starts, which chooses its routines by it.
extern std::atomic<bool> decoderFastPaths;

inline bool fastPathsEnabled() { return decoderFastPaths.load(std::memory_order_relaxed); }
