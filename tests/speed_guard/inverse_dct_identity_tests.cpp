// The SSE2 and AVX2 inverse DCTs against the scalar kernel: bit for bit the same samples on
// millions of random blocks, with coefficients over the whole 16-bit range and in typical
// ranges.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>

#include "jpeg/inverse_dct.h"
#include "jpeg/inverse_dct_avx2.h"
#include "jpeg/inverse_dct_sse2.h"
#include "jpeg/jpeg_tables.h"

namespace {

using Random = std::mt19937;

// Multipliers as a DQT segment makes them: a quantizer from 1 to 255 times the prescale.
void randomQuantizers(JpegQuantTable& table, Random& random) {
  std::uniform_int_distribution<int> quantizer(1, 255);
  for (int i = 0; i < 64; ++i)
    table.multipliers[i] = static_cast<float>(quantizer(random)) * prescale[i];
}

// Any positive multipliers, not only those of 8-bit quantizers.
void randomMultipliers(JpegQuantTable& table, Random& random) {
  std::uniform_real_distribution<float> multiplier(0.001f, 500.0f);
  for (float& value : table.multipliers) value = multiplier(random);
}

void fullRange(int16_t* block, Random& random) {
  std::uniform_int_distribution<int> value(-32768, 32767);
  for (int i = 0; i < 64; ++i) block[i] = static_cast<int16_t>(value(random));
}

// A photo's block: a DC level, a few low-frequency terms, mostly zeros.
void typical(int16_t* block, Random& random) {
  std::uniform_int_distribution<int> dc(-1024, 1023);
  std::uniform_int_distribution<int> ac(-60, 60);
  std::uniform_int_distribution<int> keep(0, 63);
  block[0] = static_cast<int16_t>(dc(random));
  for (int i = 1; i < 64; ++i)
    block[i] = keep(random) < 64 - i ? static_cast<int16_t>(ac(random) / (1 + i / 8)) : 0;
}

// Only the DC coefficient, or the DC and one AC coefficient: the blocks the fast path treats
// apart, and their nearest neighbours.
void sparse(int16_t* block, Random& random) {
  std::uniform_int_distribution<int> value(-32768, 32767);
  std::uniform_int_distribution<int> position(0, 64);
  std::memset(block, 0, 64 * sizeof(int16_t));
  block[0] = static_cast<int16_t>(value(random));
  const int extra = position(random);
  if (extra > 0 && extra < 64) block[extra] = static_cast<int16_t>(value(random) % 8);
}

using BlockMaker = void (*)(int16_t*, Random&);
using TableMaker = void (*)(JpegQuantTable&, Random&);

struct IdentityCase {
  const char* name;
  BlockMaker makeBlock;
  TableMaker makeTable;
  int blocks;
};

using Transform = void (*)(int32_t*, const int16_t*, const JpegQuantTable*);

struct VectorVersion {
  const char* name;
  Transform transform;
  bool (*available)();
};

bool always() { return true; }

const VectorVersion kVersions[] = {{"Sse2", inverseDctSse2, always},
                                   {"Avx2", inverseDctAvx2, hasAvx2}};

class InverseDctVectorIdentity
    : public testing::TestWithParam<std::tuple<VectorVersion, IdentityCase>> {};

TEST_P(InverseDctVectorIdentity, GivesTheScalarSamples) {
  const auto& [version, identityCase] = GetParam();
  if (!version.available()) GTEST_SKIP() << "the processor lacks " << version.name;
  Random random(20240611);
  JpegQuantTable table;
  alignas(32) int16_t block[64];
  alignas(32) int32_t scalar[64];
  alignas(32) int32_t vector[64];
  int mismatches = 0;
  for (int n = 0; n < identityCase.blocks && mismatches < 5; ++n) {
    if (n % 256 == 0) identityCase.makeTable(table, random);
    identityCase.makeBlock(block, random);
    inverseDctScalar(scalar, block, &table);
    version.transform(vector, block, &table);
    if (std::memcmp(scalar, vector, sizeof scalar) != 0) {
      ++mismatches;
      ADD_FAILURE() << identityCase.name << ": block " << n << " differs";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    RandomBlocks, InverseDctVectorIdentity,
    testing::Combine(
        testing::ValuesIn(kVersions),
        testing::Values(IdentityCase{"full range", fullRange, randomQuantizers, 1000000},
                        IdentityCase{"typical", typical, randomQuantizers, 1000000},
                        IdentityCase{"sparse", sparse, randomQuantizers, 500000},
                        IdentityCase{"any multipliers", fullRange, randomMultipliers, 500000})),
    [](const testing::TestParamInfo<std::tuple<VectorVersion, IdentityCase>>& info) {
      std::string name =
          std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

class InverseDctVectorAlignment : public testing::TestWithParam<VectorVersion> {};

// Misaligned blocks, as a caller's stack array may be.
TEST_P(InverseDctVectorAlignment, ReadsAndWritesUnalignedBlocks) {
  const VectorVersion& version = GetParam();
  if (!version.available()) GTEST_SKIP() << "the processor lacks " << version.name;
  Random random(7);
  JpegQuantTable table;
  randomQuantizers(table, random);
  alignas(32) int16_t input[65];
  alignas(32) int32_t output[65];
  alignas(32) int32_t expected[64];
  fullRange(input + 1, random);
  inverseDctScalar(expected, input + 1, &table);
  version.transform(output + 1, input + 1, &table);
  EXPECT_EQ(std::memcmp(expected, output + 1, sizeof expected), 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, InverseDctVectorAlignment, testing::ValuesIn(kVersions),
                         [](const testing::TestParamInfo<VectorVersion>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
