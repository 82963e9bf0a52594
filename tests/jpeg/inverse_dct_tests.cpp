// The inverse DCT: DC-only levels, rounding, clamping, separability, agreement with the formula.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "jpeg/decoder_routines.h"
#include "jpeg/jpeg_tables.h"

namespace {

// Runs the inverse DCT that the current routine choice selects and checks its 64 output samples.
// uniformTable builds the multipliers, each the quantizer times that position's prescale factor,
// and transform passes them with a coefficient block to the routine. Simple blocks have exact
// answers, random ones are compared with their transpose or with a double-precision formula, where
// a difference of one level is allowed for rounding.
JpegQuantTable uniformTable(float quantizer) {
  JpegQuantTable table;
  for (int i = 0; i < 64; ++i) table.multipliers[i] = quantizer * prescale[i];
  return table;
}

// Wraps the array so that transform can return it by value.
struct Samples {
  int32_t values[64];
};

// The transform a decode on this processor runs.
Samples transform(const int16_t (&block)[64], const JpegQuantTable& table) {
  Samples out{};
  // One routine gets tested per run, whichever is current, so the expected values below must suit
  // each variant that can be chosen.
  currentDecoderRoutines().inverseDct(out.values, block, &table);
  return out;
}

// The sample is floor(coefficient * quantizer / 8 + 128.5), clamped to 0..255.
struct DcCase {
  int16_t coefficient;
  float quantizer;
  int32_t sample;
};

class InverseDctDcOnly : public testing::TestWithParam<DcCase> {};

TEST_P(InverseDctDcOnly, GivesSixtyFourEqualSamples) {
  int16_t block[64] = {};
  block[0] = GetParam().coefficient;
  const Samples out = transform(block, uniformTable(GetParam().quantizer));
  for (int i = 0; i < 64; ++i) EXPECT_EQ(out.values[i], GetParam().sample) << "sample " << i;
}

// Coefficients 4 and 3 sit on either side of a rounding step: 4 / 8 + 128.5 is 129, but 3 / 8 +
// 128.5 is 128.875 and floors to 128. On the negative side -4 gives exactly 128 and -5 gives
// 127.875, so 127. The cases with 32767 and -32768 at quantizer 255 go far beyond the range and
// must still clamp, not wrap.
INSTANTIATE_TEST_SUITE_P(Levels, InverseDctDcOnly,
                         testing::Values(DcCase{0, 1, 128}, DcCase{16, 1, 130}, DcCase{4, 1, 129},
                                         DcCase{3, 1, 128}, DcCase{-4, 1, 128}, DcCase{-5, 1, 127},
                                         DcCase{-1024, 1, 0}, DcCase{1016, 1, 255},
                                         DcCase{1024, 1, 255}, DcCase{32767, 255, 255},
                                         DcCase{-32768, 255, 0}, DcCase{2, 16, 132}));

TEST(InverseDct, SingleHorizontalFrequencyGivesIdenticalRows) {
  int16_t block[64] = {};
  block[3] = 40;
  const Samples out = transform(block, uniformTable(2));
  for (int row = 1; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      EXPECT_EQ(out.values[8 * row + column], out.values[column]);
    }
  }
  // Rules out a flat block, which would pass the loop too. Frequency 3 is odd, so the first and
  // last columns lie on opposite sides of 128.
  EXPECT_NE(out.values[0], out.values[7]);
}

TEST(InverseDct, SingleVerticalFrequencyGivesIdenticalColumns) {
  int16_t block[64] = {};
  block[8 * 5] = -40;
  const Samples out = transform(block, uniformTable(2));
  for (int row = 0; row < 8; ++row) {
    for (int column = 1; column < 8; ++column) {
      EXPECT_EQ(out.values[8 * row + column], out.values[8 * row]);
    }
  }
  EXPECT_NE(out.values[0], out.values[8 * 7]);
}

TEST(InverseDct, TransposedCoefficientsGiveTheTransposedBlock) {
  // The seed fixes the generator, but the standard leaves the distribution's algorithm to the
  // library, so the coefficients can differ between standard libraries.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coefficient(-60, 60);
  int16_t block[64];
  int16_t transposed[64];
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < 8; ++u) {
      block[8 * v + u] = static_cast<int16_t>(coefficient(random));
      transposed[8 * u + v] = block[8 * v + u];
    }
  }
  const JpegQuantTable table = uniformTable(1);
  const Samples out = transform(block, table);
  const Samples outTransposed = transform(transposed, table);
  int32_t differences = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Rows and columns are handled in separate passes, so swapping them may round an
      // intermediate value differently. One level of difference is accepted, in at most 4 of the
      // 64 samples.
      EXPECT_LE(std::abs(out.values[8 * y + x] - outTransposed.values[8 * x + y]), 1);
      differences += out.values[8 * y + x] != outTransposed.values[8 * x + y];
    }
  }
  EXPECT_LE(differences, 4);
}

// f(y, x) = 1/4 sum C(v) C(u) F(v, u) cos((2x + 1) u pi / 16) cos((2y + 1) v pi / 16).
double referenceSample(const int16_t (&block)[64], float quantizer, int y, int x) {
  const double pi = std::acos(-1.0);
  double sum = 0;
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < 8; ++u) {
      // The factor 1 / sqrt(2) applies once per zero frequency. For a DC-only block both apply,
      // giving 1/2, and the final quarter makes it F / 8, the same division as in the DC cases.
      const double cv = v == 0 ? 1 / std::sqrt(2.0) : 1.0;
      const double cu = u == 0 ? 1 / std::sqrt(2.0) : 1.0;
      sum += cv * cu * block[8 * v + u] * quantizer * std::cos((2 * x + 1) * u * pi / 16) *
             std::cos((2 * y + 1) * v * pi / 16);
    }
  }
  return sum / 4;
}

TEST(InverseDct, AgreesWithTheFormulaWithinOneLevel) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coefficient(-30, 30);
  for (int trial = 0; trial < 200; ++trial) {
    int16_t block[64];
    for (int16_t& value : block) value = static_cast<int16_t>(coefficient(random));
    // Cycles through 1 to 5; trial 7, for example, uses 3.
    const float quantizer = static_cast<float>(1 + trial % 5);
    const Samples out = transform(block, uniformTable(quantizer));
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Adds 128 to bring signed values to the sample range and 0.5 so that floor rounds to the
        // nearest level.
        const double exact = std::floor(referenceSample(block, quantizer, y, x) + 128.5);
        const double expected = std::min(255.0, std::max(0.0, exact));
        EXPECT_LE(std::abs(out.values[8 * y + x] - expected), 1.0) << trial << " " << y << x;
      }
    }
  }
}

TEST(InverseDct, UsesEachPositionsOwnMultiplier) {
  int16_t block[64] = {};
  block[0] = 8;
  JpegQuantTable table = uniformTable(1);
  // With its own multiplier the DC term is 8 * 3 / 8 = 3, hence 131. Using a neighbour's quantizer
  // of 1 would give 129.
  table.multipliers[0] = 3 * prescale[0];
  const Samples out = transform(block, table);
  EXPECT_EQ(out.values[0], 131);
}

}  // namespace
