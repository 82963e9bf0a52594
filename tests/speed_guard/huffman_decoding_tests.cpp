// The fast bit reader against the stream's own reads: random entropy-coded data (with
// stuffed bytes, markers and early ends) read by random sequences of Huffman decodes, bit
// groups and single bits, with random tables (over-subscribed ones and ones without codes
// included). Every read gives the same value or the same failure, and leaves the same
// position.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "jpeg/huffman_decoding.h"
#include "jpeg/jpeg_errors.h"
#include "jpeg/jpeg_input_file_stream.h"
#include "runtime/byte_buffer.h"

namespace {

using Random = std::mt19937;

// Loads a table as a DHT segment would: sixteen counts, then the symbols.
void loadTable(JpegHuffmanTable& table, const std::vector<uint8_t>& counts, Random& random) {
  std::vector<uint8_t> segment(counts);
  int total = 0;
  for (uint8_t count : counts) total += count;
  for (int i = 0; i < total; ++i) segment.push_back(static_cast<uint8_t>(random()));
  ByteBuffer buffer(segment.data(), static_cast<uint32_t>(segment.size()));
  JpegInputFileStream stream;
  stream.attach(buffer);
  table.read(stream);
}

// Counts with a shortest length anywhere from 1 to 16; about one table in four has more
// codes than its lengths can hold, one in twenty has none.
std::vector<uint8_t> randomCounts(Random& random) {
  std::vector<uint8_t> counts(16, 0);
  const int kind = static_cast<int>(random() % 20);
  if (kind == 0) return counts;
  const int shortest = static_cast<int>(random() % (kind < 10 ? 4 : 16));
  int space = 2;
  int total = 0;
  for (int length = shortest; length < 16 && total < 256; ++length) {
    int count = static_cast<int>(random() % (space + 1));
    if (kind < 5) count += static_cast<int>(random() % 3);
    count = std::min(count, 256 - total);
    counts[length] = static_cast<uint8_t>(count);
    total += count;
    space = std::max(0, 2 * (space - count));
  }
  return counts;
}

// Entropy-coded bytes: mostly random, 0xFF followed by the stuffed 0x00, now and then a
// marker or a 0xFF at the very end.
std::vector<uint8_t> randomData(Random& random) {
  std::vector<uint8_t> bytes;
  const int length = static_cast<int>(random() % 120);
  const int fillOdds = 2 + static_cast<int>(random() % 40);
  for (int i = 0; i < length; ++i) {
    if (random() % fillOdds == 0) {
      bytes.push_back(0xFF);
      const int what = static_cast<int>(random() % 12);
      if (what == 0) bytes.push_back(static_cast<uint8_t>(0xD0 + random() % 10));
      if (what == 1) break;
      if (what > 1) bytes.push_back(0x00);
    } else {
      bytes.push_back(static_cast<uint8_t>(random()));
    }
  }
  return bytes;
}

// A read's result: its value, or the class and text of its failure.
struct Outcome {
  std::string text;
  bool operator==(const Outcome&) const = default;
};

template <typename Read>
Outcome run(Read read) {
  try {
    return {"value " + std::to_string(read())};
  } catch (const JpegInputFileStream::StreamError& error) {
    return {std::string("stream error: ") + error.what()};
  } catch (const JpegBadStream& error) {
    return {std::string("bad stream: ") + error.what()};
  }
}

TEST(FastBitReader, ReadsWhatTheStreamReads) {
  Random random(99);
  JpegHuffmanTable tables[2];
  for (int round = 0; round < 4000; ++round) {
    for (JpegHuffmanTable& table : tables) loadTable(table, randomCounts(random), random);
    const std::vector<uint8_t> data = randomData(random);
    ByteBuffer buffer(data.data(), static_cast<uint32_t>(data.size()));
    JpegInputFileStream plain;
    JpegInputFileStream fast;
    plain.attach(buffer);
    fast.attach(buffer);
    plain.enterBitMode();
    fast.enterBitMode();
    FastBitReader reader(fast);
    for (int step = 0; step < 200; ++step) {
      const int operation = static_cast<int>(random() % 9);
      const JpegHuffmanTable& table = tables[random() % 2];
      const int count = static_cast<int>(random() % 17);
      Outcome expected;
      Outcome actual;
      if (operation < 3) {
        expected = run([&] { return int{table.decode(plain)}; });
        actual = run([&] { return int{reader.decode(table)}; });
      } else if (operation < 5) {
        expected = run([&] { return plain.getBits(count); });
        actual = run([&] { return reader.getBits(count); });
      } else if (operation < 7) {
        expected = run([&] { return int{plain.nextBit()}; });
        actual = run([&] { return int{reader.nextBit()}; });
      } else if (operation == 7) {
        // A symbol with the bits of its size, as the AC decoders read them.
        expected = run([&] {
          const uint8_t symbol = table.decode(plain);
          return 256 * plain.getBits(symbol & 0x0F) + symbol;
        });
        actual = run([&] {
          int32_t value = 0;
          const uint8_t symbol = reader.decodeWithValue(table, value);
          if (value < 0) value = reader.getBits(symbol & 0x0F);
          return 256 * value + symbol;
        });
      } else {
        // A hand-over, as around a restart marker: the stream reads by itself in between.
        expected = run([&] {
          plain.exitBitMode();
          plain.enterBitMode();
          return 0;
        });
        actual = run([&] {
          reader.store();
          fast.exitBitMode();
          fast.enterBitMode();
          reader.load();
          return 0;
        });
      }
      ASSERT_EQ(expected.text, actual.text) << "round " << round << ", step " << step;
      if (expected.text.rfind("value", 0) != 0) break;
      reader.store();
      ASSERT_EQ(plain.cursor, fast.cursor) << "round " << round << ", step " << step;
      ASSERT_EQ(plain.bitsLeft, fast.bitsLeft) << "round " << round << ", step " << step;
    }
  }
}

// decodePrefix finds the symbol and length that decode reads, for every table and window.
TEST(HuffmanLookahead, DecodesLikeTheTable) {
  Random random(5);
  JpegHuffmanTable table;
  for (int round = 0; round < 3000; ++round) {
    loadTable(table, randomCounts(random), random);
    for (int sample = 0; sample < 50; ++sample) {
      const uint32_t window = static_cast<uint32_t>(random()) & 0xFEFEFEFE;
      const uint8_t bytes[4] = {static_cast<uint8_t>(window >> 24),
                                static_cast<uint8_t>(window >> 16),
                                static_cast<uint8_t>(window >> 8), static_cast<uint8_t>(window)};
      ByteBuffer buffer(bytes, 4);
      JpegInputFileStream stream;
      stream.attach(buffer);
      stream.enterBitMode();
      const Outcome expected = run([&] { return int{table.decode(stream)}; });
      const PrefixCode code = decodePrefix(table, window);
      if (code.length == 0) {
        EXPECT_EQ(expected.text, "bad stream: Bad Huffman Code Length") << "round " << round;
        continue;
      }
      ASSERT_EQ(expected.text, "value " + std::to_string(code.symbol)) << "round " << round;
      const int consumed = 8 * static_cast<int>(stream.cursor - bytes) + 8 - stream.bitsLeft;
      EXPECT_EQ(consumed, code.length) << "round " << round;
    }
  }
}

}  // namespace
