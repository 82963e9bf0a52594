// Byte-wise comparison of an opened file with the IR library resource.
#include "plugin/ir_library/carried_ir_library.h"

#include <cstdint>
#include <cstring>

#include "plugin/ir_library/ir_library_binding.h"

namespace {

constexpr DWORD kChunkSize = 4096;

// Compares chunk by chunk, and a read that fails or comes up short counts as a difference, so a
// shorter file is refused. For 81983 bytes that makes 20 reads of 4096 and a last one of 63.
bool FileContentEquals(HANDLE file, const uint8_t* expected, DWORD size) {
  uint8_t chunk[kChunkSize];
  DWORD compared = 0;
  while (compared < size) {
    const DWORD wanted = size - compared < kChunkSize ? size - compared : kChunkSize;
    DWORD read = 0;
    if (!ReadFile(file, chunk, wanted, &read, nullptr) || read != wanted) return false;
    if (std::memcmp(chunk, expected + compared, read) != 0) return false;
    compared += read;
  }
  // At the end of a file ReadFile succeeds with zero bytes, so asking for one more byte refuses a
  // longer file.
  DWORD extra = 0;
  return ReadFile(file, chunk, 1, &extra, nullptr) && extra == 0;
}

}  // namespace

bool FileMatchesCarriedLibrary(HANDLE file, HINSTANCE module) {
  HRSRC found = FindResourceA(module, kIrLibraryResourceName, MAKEINTRESOURCEA(10));
  // The size must match first, because the comparison reads kIrLibrarySize bytes from the
  // resource.
  if (found == nullptr || SizeofResource(module, found) != kIrLibrarySize) return false;
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return false;
  const auto* expected = static_cast<const uint8_t*>(LockResource(loaded));
  const bool equal = expected != nullptr && FileContentEquals(file, expected, kIrLibrarySize);
  FreeResource(loaded);
  return equal;
}
