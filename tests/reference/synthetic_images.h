#pragma once
// Synthetic test pictures with the features that stress a decoder differently.

#include "tests/reference/netpbm.h"

enum class Pattern {
  kGradient,  // smooth ramps in every channel: mostly low frequencies
  kNoise,     // independent random samples: every coefficient in use, large chroma swings
  kEdges,     // hard-edged bars, a diagonal and a circle: ringing and saturated colours
};

Picture makePicture(Pattern pattern, int width, int height, int channels);

const char* patternName(Pattern pattern);
