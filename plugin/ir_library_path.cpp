// Where the IR library is written: the temporary directory, built once at process attach.
#include <cstring>

#include "plugin/ir_library_binding.h"

char irLibraryPath[kIrLibraryPathSize] = "";

void BuildIrLibraryPath() {
  char directory[kIrLibraryPathSize];
  const DWORD length = GetTempPathA(kIrLibraryPathSize, directory);
  const size_t nameSize = std::strlen(kIrLibraryFileName) + 1;
  // A directory that does not fit together with the name leaves the path empty, so that
  // nothing is read from or written to a shortened path.
  if (length == 0 || length + nameSize > kIrLibraryPathSize) {
    irLibraryPath[0] = '\0';
    return;
  }
  std::memcpy(irLibraryPath, directory, length);
  std::memcpy(irLibraryPath + length, kIrLibraryFileName, nameSize);
}
