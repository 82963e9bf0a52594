/*
 * Reads the whole picture from the source tree's path, fixed at build time, in chunks of 64 KB, so
 * its size need not be known beforehand.
 */
#include "tests/pool_faults/help_card.h"

#include <cstdio>
#include <string>

std::vector<uint8_t> ReadHelpCard() {
  std::string path = ZEDO_SOURCE_DIR "/resources/help_card.jpg";
#ifdef _WIN32
  // Under wine the Unix root is drive Z:.
  if (path.front() == '/') path = "Z:" + path;
#endif
  std::vector<uint8_t> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  uint8_t chunk[65536];
  size_t read = 0;
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  std::fclose(file);
  return bytes;
}
