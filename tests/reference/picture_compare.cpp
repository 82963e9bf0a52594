/*
 * Measures how far two pictures lie apart by visiting their differences sample by sample. The walk
 * covers the reference's width and height, so ours must have three channels and be at least that
 * large.
 */
#include "tests/reference/picture_compare.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// Calls visit(difference) for every sample pair.
void forEachDifference(const Picture& ours, const Picture& reference,
                       const std::function<void(int)>& visit) {
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        const int expected = reference.sample(x, y, reference.channels == 1 ? 0 : channel);
        visit(ours.sample(x, y, channel) - expected);
      }
    }
  }
}

}  // namespace

double psnr(const Picture& ours, const Picture& reference) {
  double squared = 0;
  forEachDifference(ours, reference, [&](int difference) { squared += difference * difference; });
  // The 3.0 makes the product a double, out of reach of int overflow.
  const double mean = squared / (3.0 * reference.width * reference.height);
  // If each sample is off by 1, mean is 1 and the result 10 * log10(65025), about 48.1 dB.
  return mean == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mean);
}

int maxAbsDifference(const Picture& ours, const Picture& reference) {
  int largest = 0;
  forEachDifference(ours, reference, [&](int difference) {
    if (std::abs(difference) > largest) largest = std::abs(difference);
  });
  return largest;
}
