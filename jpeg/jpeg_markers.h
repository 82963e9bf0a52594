#pragma once
// Marker codes: the byte after 0xFF that names a segment or a place in the stream.

#include <cstdint>

namespace jpeg_marker {

inline constexpr uint8_t kTem = 0x01;    // temporary use in arithmetic coding, no segment
inline constexpr uint8_t kSof0 = 0xC0;   // baseline sequential, Huffman
inline constexpr uint8_t kSof1 = 0xC1;   // extended sequential, Huffman
inline constexpr uint8_t kSof2 = 0xC2;   // progressive, Huffman
inline constexpr uint8_t kSof3 = 0xC3;   // lossless, Huffman
inline constexpr uint8_t kDht = 0xC4;    // Huffman tables
inline constexpr uint8_t kSof5 = 0xC5;   // differential sequential, Huffman
inline constexpr uint8_t kSof6 = 0xC6;   // differential progressive, Huffman
inline constexpr uint8_t kSof7 = 0xC7;   // differential lossless, Huffman
inline constexpr uint8_t kJpg = 0xC8;    // reserved for JPEG extensions
inline constexpr uint8_t kSof9 = 0xC9;   // extended sequential, arithmetic
inline constexpr uint8_t kSof10 = 0xCA;  // progressive, arithmetic
inline constexpr uint8_t kSof11 = 0xCB;  // lossless, arithmetic
inline constexpr uint8_t kDac = 0xCC;    // arithmetic conditioning
inline constexpr uint8_t kSof13 = 0xCD;  // differential sequential, arithmetic
inline constexpr uint8_t kSof14 = 0xCE;  // differential progressive, arithmetic
inline constexpr uint8_t kSof15 = 0xCF;  // differential lossless, arithmetic
inline constexpr uint8_t kRst0 = 0xD0;   // restart markers RST0 to RST7
inline constexpr uint8_t kRst7 = 0xD7;
inline constexpr uint8_t kSoi = 0xD8;   // start of image
inline constexpr uint8_t kEoi = 0xD9;   // end of image
inline constexpr uint8_t kSos = 0xDA;   // start of scan
inline constexpr uint8_t kDqt = 0xDB;   // quantization tables
inline constexpr uint8_t kDri = 0xDD;   // restart interval
inline constexpr uint8_t kDhp = 0xDE;   // hierarchical progression
inline constexpr uint8_t kApp0 = 0xE0;  // application segments APP0 to APP15
inline constexpr uint8_t kApp15 = 0xEF;
inline constexpr uint8_t kCom = 0xFE;  // comment

constexpr bool isRestart(int code) { return code >= kRst0 && code <= kRst7; }

constexpr bool isApplication(int code) { return code >= kApp0 && code <= kApp15; }

// SOF0 to SOF15: the codes from 0xC0 to 0xCF that are not DHT, JPG or DAC.
constexpr bool isFrameHeader(int code) {
  return code >= kSof0 && code <= kSof15 && code != kDht && code != kJpg && code != kDac;
}

}  // namespace jpeg_marker
