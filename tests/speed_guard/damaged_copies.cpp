/*
 * Finds where the first scan's data starts, then cuts, overwrites, inserts or removes bytes from
 * there on. The segments before that point stay whole if a scan is found. One generator serves the
 * last three kinds in turn, so a step added or moved shifts the positions drawn after it.
 */
#include "tests/speed_guard/damaged_copies.h"

#include <random>

namespace {

// Where the first scan's entropy-coded data begins: after the SOS segment; the picture's
// start when it has none.
size_t firstScanData(const std::vector<uint8_t>& picture) {
  for (size_t i = 0; i + 3 < picture.size(); ++i) {
    if (picture[i] == 0xFF && picture[i + 1] == 0xDA) {
      // The segment length counts its own two bytes but not the marker: SOS at 100 with length 12
      // gives 114. The minimum keeps a length that runs past the end inside the picture.
      return std::min(picture.size(), i + 2 + ((picture[i + 2] << 8) | picture[i + 3]));
    }
  }
  return 0;
}

std::string at(const char* what, size_t position) {
  return std::string(what) + " at " + std::to_string(position);
}

}  // namespace

std::vector<DamagedCopy> damagedCopies(const std::vector<uint8_t>& picture) {
  std::vector<DamagedCopy> copies;
  const size_t start = firstScanData(picture);
  const size_t size = picture.size();
  if (size < start + 4) return copies;
  const size_t span = size - start;
  // With start 200 and size 1000 the cuts fall at 300, 400 and so on up to 900.
  for (size_t eighth = 1; eighth < 8; ++eighth) {
    const size_t cut = start + span * eighth / 8;
    copies.push_back({at("cut", cut), {picture.begin(), picture.begin() + cut}});
  }
  for (size_t missing = 1; missing <= 3; ++missing) {
    copies.push_back({at("cut", size - missing), {picture.begin(), picture.end() - missing}});
  }
  std::mt19937 random(static_cast<uint32_t>(size));
  std::uniform_int_distribution<size_t> position(start, size - 3);
  const uint8_t overwrites[] = {0xFF, 0x00, 0x55, 0xAA};
  for (int i = 0; i < 24; ++i) {
    const size_t where = position(random);
    DamagedCopy copy{at("overwrite", where), picture};
    // The first four copies take the fixed values; the other twenty flip one bit, such as bit 4 at
    // i = 4 and bit 0 at i = 8.
    copy.bytes[where] =
        i < 4 ? overwrites[i] : static_cast<uint8_t>(copy.bytes[where] ^ (1 << (i % 8)));
    copies.push_back(copy);
  }
  const std::vector<uint8_t> insertions[] = {{0xFF, 0xD0}, {0xFF, 0xD3}, {0xFF, 0xD9},
                                             {0xFF, 0x00}, {0xFF, 0xC4}, {0xFF, 0xFF, 0xD1}};
  for (const std::vector<uint8_t>& inserted : insertions) {
    const size_t where = position(random);
    DamagedCopy copy{at("insertion", where), picture};
    copy.bytes.insert(copy.bytes.begin() + static_cast<std::ptrdiff_t>(where), inserted.begin(),
                      inserted.end());
    copies.push_back(copy);
  }
  for (int i = 0; i < 6; ++i) {
    const size_t where = position(random);
    DamagedCopy copy{at("removal", where), picture};
    copy.bytes.erase(copy.bytes.begin() + static_cast<std::ptrdiff_t>(where));
    copies.push_back(copy);
  }
  return copies;
}
