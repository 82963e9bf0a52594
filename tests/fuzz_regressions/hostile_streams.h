#pragma once
// Streams that are cheap to write and expensive to decode if the decoder had a path whose
// work grows faster than the input and the frame: long end-of-band runs, many restart
// markers and fill bytes, many scans and frame headers.

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A frame component: identifier, sampling factors as in the frame header (h << 4 | v).
struct FrameComponent {
  uint8_t id;
  uint8_t sampling;
};

// Segments of a JFIF stream. The tables it writes: quantization table 0 of ones, DC table 0
// and AC table 0 with one 4-bit code per symbol (DC sizes 0..11; AC end of block only), and AC
// table 1 with the end-of-band runs 0x00, 0x10, ..., 0xE0 (4-bit codes).
class HostileStream {
 public:
  // SOI, APP0 and the tables.
  HostileStream();

  HostileStream& raw(const Bytes& bytes);
  HostileStream& repeat(uint8_t value, size_t count);
  // Frame header with marker 0xC0 (baseline) or 0xC2 (progressive), all components on
  // quantization table 0.
  HostileStream& frame(uint8_t marker, uint16_t width, uint16_t height,
                       const std::vector<FrameComponent>& components);
  // Scan header; each component takes DC table 0 and AC table `acTable`.
  HostileStream& scan(const std::vector<uint8_t>& ids, uint8_t acTable, uint8_t ss, uint8_t se,
                      uint8_t ah, uint8_t al);
  HostileStream& restartInterval(uint16_t interval);
  HostileStream& eoi();

  Bytes bytes;
};

// Entropy-coded data of a progressive AC scan (first pass or refinement) made of end-of-band
// runs (AC table 1) that cover `blocks` blocks.
Bytes eobRunData(int32_t blocks);

// Entropy-coded data of a baseline scan of flat blocks: DC difference 0 and end of block,
// four bits each, so one 0x00 byte per block.
Bytes flatBlockData(int32_t blocks);

// Blocks of a component with sampling 1 x 1 in a frame whose factors are all 1.
int32_t blockCount(uint16_t width, uint16_t height);

// A grey progressive picture: `firstPasses` AC first passes then `refinements` AC
// refinements of band 1..63, each covering the frame with end-of-band runs.
Bytes eobRunPicture(uint16_t side, int32_t firstPasses, int32_t refinements);

// A grey baseline picture of flat blocks with a restart marker before every block but the
// first, each preceded by `fillBytes` extra 0xFF bytes.
Bytes restartPicture(uint16_t width, uint16_t height, int32_t fillBytes);
