// ExtractIrLibrary: write the carried IR library to irLibraryPath.
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/message_boxes.h"

namespace {

bool WriteIrLibraryFile(const void* bytes) {
  if (irLibraryPath[0] == '\0') return false;
  // CREATE_ALWAYS empties an existing file, so no tail of a longer one survives behind the new
  // bytes.
  HANDLE file = CreateFileW(irLibraryPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool done = WriteFile(file, bytes, kIrLibrarySize, &written, nullptr) != 0;
  // Must be closed before LoadIrLibrary opens the file: that open shares reading only and would
  // fail while a write handle exists.
  CloseHandle(file);
  return done;
}

}  // namespace

bool ExtractIrLibrary(HINSTANCE module) {
  HRSRC found = FindResourceA(module, kIrLibraryResourceName, MAKEINTRESOURCEA(10));
  if (found == nullptr) {
    ShowErrorBox("Can't Find Resource");
    return false;
  }
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) {
    ShowErrorBox("Can't Load Resource");
    return false;
  }
  // WriteIrLibraryFile takes kIrLibrarySize bytes from a bare pointer, so a resource of another
  // size must be turned away before the write, or a smaller one would be read past its end.
  if (SizeofResource(module, found) != kIrLibrarySize) {
    FreeResource(loaded);
    ShowErrorBox("Invalid Resource Size\nPlease Reinstall ZEDO plugin");
    return false;
  }
  const bool written = WriteIrLibraryFile(LockResource(loaded));
  FreeResource(loaded);
  if (!written) {
    ShowErrorBox("Can't Save IRRemote.dll");
    return false;
  }
  return true;
}
