// Where the IR library is written: the temporary directory, built once at process attach.
#include <cwchar>

#include "plugin/ir_library/ir_library_binding.h"

wchar_t irLibraryPath[kIrLibraryPathSize] = L"";

void BuildIrLibraryPath() {
  wchar_t directory[kIrLibraryPathSize];
  const DWORD length = GetTempPathW(kIrLibraryPathSize, directory);
  const size_t nameSize = std::wcslen(kIrLibraryFileName) + 1;
  // A directory that does not fit together with the name leaves the path empty, so that
  // nothing is read from or written to a shortened path.
  if (length == 0 || length + nameSize > kIrLibraryPathSize) {
    irLibraryPath[0] = L'\0';
    return;
  }
  std::wmemcpy(irLibraryPath, directory, length);
  std::wmemcpy(irLibraryPath + length, kIrLibraryFileName, nameSize);
}
