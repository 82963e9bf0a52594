/*
 * Stores pictures as binary PGM or PPM and loads them again: a text header, then the samples as
 * raw bytes, row by row. Reading accepts a maximum value of 255 alone, which keeps one byte per
 * sample.
 */
#include "tests/reference/netpbm.h"

#include <fstream>

namespace {

// Reads the next header number, skipping white space and comments.
bool readHeaderNumber(std::istream& in, int& value) {
  in >> std::ws;
  // Loops because several comment lines may follow one another.
  while (in.peek() == '#') {
    std::string comment;
    std::getline(in, comment);
    in >> std::ws;
  }
  return static_cast<bool>(in >> value);
}

}  // namespace

bool writeNetpbm(const std::string& path, const Picture& picture) {
  std::ofstream out(path, std::ios::binary);
  out << (picture.channels == 1 ? "P5" : "P6") << "\n"
      << picture.width << " " << picture.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.samples.data()),
            static_cast<std::streamsize>(picture.samples.size()));
  return static_cast<bool>(out);
}

bool readNetpbm(const std::string& path, Picture& picture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  // A failed read may leave picture partly filled, so callers must check the result.
  if (!(in >> magic) || (magic != "P5" && magic != "P6")) return false;
  if (!readHeaderNumber(in, picture.width) || !readHeaderNumber(in, picture.height) ||
      !readHeaderNumber(in, maximum) || maximum != 255) {
    return false;
  }
  in.get();  // the single white-space byte before the samples
  picture.channels = magic == "P5" ? 1 : 3;
  // Widened before multiplying, so the product is not computed in int.
  picture.samples.resize(static_cast<size_t>(picture.width) * picture.height * picture.channels);
  in.read(reinterpret_cast<char*>(picture.samples.data()),
          static_cast<std::streamsize>(picture.samples.size()));
  // A file with too few samples sets the fail bit and gives false.
  return static_cast<bool>(in);
}
