#pragma once
// Damaged copies of a JPEG picture: cut short, with bytes of its entropy-coded data
// overwritten, inserted (stuffing, restart and other markers) or removed.

#include <cstdint>
#include <string>
#include <vector>

struct DamagedCopy {
  std::string description;
  std::vector<uint8_t> bytes;
};

// A fixed set for the picture, the same on every run.
std::vector<DamagedCopy> damagedCopies(const std::vector<uint8_t>& picture);
