#pragma once
// Our pixels (red, green, blue) against a reference picture (grey or colour).

#include "tests/reference/netpbm.h"

// Peak signal-to-noise ratio in dB over all samples; a grey reference is compared with each
// of our three channels. Infinite for identical pictures.
double psnr(const Picture& ours, const Picture& reference);

int maxAbsDifference(const Picture& ours, const Picture& reference);
