// Quantization tables: loading from DQT segments, and the multipliers of the inverse DCT.
#include "jpeg/jpeg_tables.h"

#include <cmath>

#include "jpeg/jpeg_errors.h"
#include "jpeg/jpeg_input_file_stream.h"
#include "runtime/cpu_routines.h"

namespace {

// Builds the scale factors that JpegQuantTable::read folds into its multipliers, so that
// dequantizing and prescaling together cost one multiplication per coefficient.
std::array<float, 64> makePrescale() {
  const double pi = std::acos(-1.0);
  double a[8];
  a[0] = 1.0;
  for (int k = 1; k < 8; ++k) a[k] = std::sqrt(2.0) * std::cos(k * pi / 16.0);
  std::array<float, 64> scale{};
  for (int v = 0; v < 8; ++v) {
    // a[0] is 1, so position 0 gets 1 / 8 = 0.125; a quantizer of 16 there gives the multiplier 2.
    for (int u = 0; u < 8; ++u) scale[8 * v + u] = static_cast<float>(1.0 / (8.0 * a[v] * a[u]));
  }
  return scale;
}

}  // namespace

const std::array<float, 64> prescale = makePrescale();

JpegQuantTable::JpegQuantTable() { ZeroBlock(values, sizeof values); }

void JpegQuantTable::read(JpegInputFileStream& stream, int32_t precision) {
  if (precision == 1) throw JpegBadStream("Only 8-bit Data is Supported");
  if (precision != 0) throw JpegBadStream("Invalid Quantization Table Precision");
  for (uint16_t& value : values) {
    value = stream.readByte();
    if (value == 0) throw JpegBadStream("Zero value in quantization table");
  }
  // Multipliers are in natural order, values in zigzag order: position 8 takes values[2].
  for (int32_t position = 0; position < 64; ++position) {
    const float quantizer = values[naturalToZigzag[position]];
    multipliers[position] = quantizer * prescale[position];
  }
  // Set last, so a table whose first read throws stays undefined.
  defined = true;
}
