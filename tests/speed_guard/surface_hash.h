#pragma once
// What a decode leaves behind, in a form that two decodes can be compared by.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodeOutcome {
  bool decoded = false;
  std::string message;  // the surface's error text; empty when none
  int32_t width = 0;
  int32_t height = 0;
  uint64_t pixelHash = 0;  // FNV-1a over every byte of every pixel row

  bool operator==(const DecodeOutcome&) const = default;
};

// Decodes the bytes into a fresh surface, with the decoder's fast paths on or off.
DecodeOutcome decodeOutcome(const std::vector<uint8_t>& bytes, bool fastPaths);

// Decodes first and then second into one surface with the fast paths on; the outcome of the
// second, which reuses the storage that the decoder kept from the first. None when first
// does not decode (a decoder is not used again after a failure).
std::optional<DecodeOutcome> decodeAfter(const std::vector<uint8_t>& first,
                                         const std::vector<uint8_t>& second);

std::string describe(const DecodeOutcome& outcome);
