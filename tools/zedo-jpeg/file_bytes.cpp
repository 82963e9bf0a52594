/*
 * Loads a whole file into memory, measuring it by a seek to its end first, so that an oversized
 * file is refused before anything is allocated for it.
 */
#include "tools/zedo-jpeg/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The decoder's byte buffers hold at most this many bytes.
constexpr long kLargestInput = 0xF00000;

std::string describe(const std::string& path, const char* what) {
  return "cannot read " + path + ": " + what;
}

}  // namespace

bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    problem = describe(path, std::strerror(errno));
    return false;
  }
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
  if (!ok) {
    problem = describe(path, "not a regular file");
  } else if (size > kLargestInput) {
    // 0xF00000 is 15 * 1048576; a file of exactly that size still passes.
    problem = describe(path, "larger than 15 MiB");
    ok = false;
  } else {
    bytes.resize(static_cast<size_t>(size));
    // An empty file succeeds with no bytes, and judging the content is left to the caller.
    ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!ok) problem = describe(path, "read error");
  }
  std::fclose(file);
  return ok;
}
