#pragma once
// The switch between the decoder's fast paths and the straightforward code that they match
// bit for bit (the same pixels and the same error texts for every input).

#include <atomic>

// On from the module's load on; tests turn it off to decode with the straightforward code
// and compare. Read by the IDCT workers, so it is changed only between decodes.
extern std::atomic<bool> decoderFastPaths;

inline bool fastPathsEnabled() { return decoderFastPaths.load(std::memory_order_relaxed); }
