/*
 * Builds JPEG streams in memory, segment by segment. HostileStream's constructor writes the start
 * of the file and its tables, and each later call appends to the same bytes and returns the
 * object, so the order of the chained calls is the order in the stream. eobRunData and
 * flatBlockData make the coded data to put after a scan header; their bits are right only for the
 * codes of the constructor's tables. The picture functions join both into whole streams.
 */
#include "tests/fuzz_regressions/hostile_streams.h"

#include <algorithm>

namespace {

// The longest end-of-band run one symbol carries: 2^14 + (2^14 - 1) blocks.
constexpr int32_t kLongestEobRun = 32767;

uint8_t high(uint16_t value) { return static_cast<uint8_t>(value >> 8); }
uint8_t low(uint16_t value) { return static_cast<uint8_t>(value & 0xFF); }

// A DHT segment with one table whose symbols all have 4-bit codes, in list order.
Bytes fourBitTable(uint8_t classAndIndex, const Bytes& symbols) {
  // The length counts its own two bytes but not the marker: 12 symbols give 31.
  const uint16_t length = static_cast<uint16_t>(2 + 1 + 16 + symbols.size());
  Bytes segment = {0xFF, 0xC4, high(length), low(length), classAndIndex};
  Bytes counts(16, 0);
  // Codes of one length are handed out in counting order, so the symbol at index i has code i. At
  // most 15 symbols fit, since JPEG reserves the code of all ones.
  counts[3] = static_cast<uint8_t>(symbols.size());
  segment.insert(segment.end(), counts.begin(), counts.end());
  segment.insert(segment.end(), symbols.begin(), symbols.end());
  return segment;
}

// Bits, most significant first; 0xFF bytes get a stuffed 0x00; the last byte is padded with 1s.
class BitSink {
 public:
  void put(uint32_t value, int32_t count) {
    for (int32_t bit = count - 1; bit >= 0; --bit) {
      pending = (pending << 1) | ((value >> bit) & 1);
      if (++pendingCount == 8) flush();
    }
  }
  Bytes finish() {
    // Filling up to eight bits makes put flush the last byte, with stuffing if it comes out as
    // 0xFF.
    if (pendingCount > 0) put(0xFF, 8 - pendingCount);
    return bytes;
  }

 private:
  void flush() {
    bytes.push_back(static_cast<uint8_t>(pending));
    if (bytes.back() == 0xFF) bytes.push_back(0x00);
    pending = 0;
    pendingCount = 0;
  }
  Bytes bytes;
  uint32_t pending = 0;
  int32_t pendingCount = 0;
};

// The position of the highest set bit: 1 gives 0, 5 gives 2, 32767 gives 14.
int32_t bitLength(int32_t value) {
  int32_t length = 0;
  while ((value >> length) > 1) ++length;
  return length;
}

}  // namespace

HostileStream::HostileStream() {
  raw({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',
       0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00});
  // Length 0x43 is 67: two length bytes, the table byte and the 64 entries that must follow at
  // once.
  raw({0xFF, 0xDB, 0x00, 0x43, 0x00});
  repeat(1, 64);
  raw(fourBitTable(0x00, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  raw(fourBitTable(0x10, {0x00}));
  Bytes runs;
  for (uint8_t r = 0; r <= 14; ++r) runs.push_back(static_cast<uint8_t>(r << 4));
  raw(fourBitTable(0x11, runs));
}

HostileStream& HostileStream::raw(const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return *this;
}

HostileStream& HostileStream::repeat(uint8_t value, size_t count) {
  bytes.insert(bytes.end(), count, value);
  return *this;
}

HostileStream& HostileStream::frame(uint8_t marker, uint16_t width, uint16_t height,
                                    const std::vector<FrameComponent>& components) {
  const uint16_t length = static_cast<uint16_t>(8 + 3 * components.size());
  // The frame header holds the height before the width, the reverse of the parameters.
  raw({0xFF, marker, high(length), low(length), 8, high(height), low(height), high(width),
       low(width), static_cast<uint8_t>(components.size())});
  for (const FrameComponent& component : components) raw({component.id, component.sampling, 0});
  return *this;
}

HostileStream& HostileStream::scan(const std::vector<uint8_t>& ids, uint8_t acTable, uint8_t ss,
                                   uint8_t se, uint8_t ah, uint8_t al) {
  const uint16_t length = static_cast<uint16_t>(6 + 2 * ids.size());
  raw({0xFF, 0xDA, high(length), low(length), static_cast<uint8_t>(ids.size())});
  for (uint8_t id : ids) raw({id, acTable});
  return raw({ss, se, static_cast<uint8_t>((ah << 4) | al)});
}

HostileStream& HostileStream::restartInterval(uint16_t interval) {
  return raw({0xFF, 0xDD, 0x00, 0x04, high(interval), low(interval)});
}

HostileStream& HostileStream::eoi() { return raw({0xFF, 0xD9}); }

Bytes eobRunData(int32_t blocks) {
  BitSink bits;
  for (int32_t left = blocks; left > 0;) {
    // 40000 blocks become a run of 32767 (r 14, then 16383 in 14 bits) and one of 7233 (r 12, then
    // 3137 in 12 bits). Zero blocks give no bytes.
    const int32_t run = std::min(left, kLongestEobRun);
    const int32_t r = bitLength(run);
    bits.put(static_cast<uint32_t>(r), 4);  // the code of symbol r << 4 is r
    bits.put(static_cast<uint32_t>(run - (1 << r)), r);
    left -= run;
  }
  return bits.finish();
}

Bytes flatBlockData(int32_t blocks) { return Bytes(static_cast<size_t>(blocks), 0x00); }

int32_t blockCount(uint16_t width, uint16_t height) {
  // Rounds partial blocks up: 17 x 8 pixels give 3 blocks.
  return ((width + 7) / 8) * ((height + 7) / 8);
}

Bytes eobRunPicture(uint16_t side, int32_t firstPasses, int32_t refinements) {
  HostileStream stream;
  stream.frame(0xC2, side, side, {{1, 0x11}});
  const Bytes data = eobRunData(blockCount(side, side));
  for (int32_t pass = 0; pass < firstPasses; ++pass) stream.scan({1}, 1, 1, 63, 0, 1).raw(data);
  // The runs leave every coefficient zero, so a refinement has no correction bits and can use the
  // first pass's data.
  for (int32_t pass = 0; pass < refinements; ++pass) stream.scan({1}, 1, 1, 63, 1, 0).raw(data);
  return stream.eoi().bytes;
}

Bytes restartPicture(uint16_t width, uint16_t height, int32_t fillBytes) {
  HostileStream stream;
  stream.restartInterval(1).frame(0xC0, width, height, {{1, 0x11}}).scan({1}, 0, 0, 63, 0, 0);
  const int32_t blocks = blockCount(width, height);
  // Each block takes at most its data byte, the fill bytes and a two-byte marker; the last 2 are
  // for EOI.
  stream.bytes.reserve(stream.bytes.size() + static_cast<size_t>(blocks) * (fillBytes + 3) + 2);
  for (int32_t block = 0; block < blocks; ++block) {
    if (block > 0) {
      // The one extra 0xFF is the marker's own first byte.
      stream.repeat(0xFF, static_cast<size_t>(fillBytes) + 1);
      // Restart numbers cycle through 0 to 7: block 1 follows 0xD0, block 8 0xD7, block 9 0xD0
      // again.
      stream.raw({static_cast<uint8_t>(0xD0 + (block - 1) % 8)});
    }
    stream.raw({0x00});
  }
  return stream.eoi().bytes;
}
