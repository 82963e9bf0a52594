#pragma once
// The product's about picture, a progressive JFIF of 400 x 449 pixels with three components,
// read from the source tree.

#include <cstdint>
#include <vector>

constexpr int32_t kHelpCardWidth = 400;
constexpr int32_t kHelpCardHeight = 449;

// Empty when the file cannot be read.
std::vector<uint8_t> ReadHelpCard();
