// Modules and resources. Native programs carry no Win32 resources, so every look-up for a
// resource fails the way Windows reports a missing one.

#include <windows.h>

namespace {

// The main program's module handle (Windows' default image base).
const HMODULE kMainModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));

}  // namespace

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  if (lpModuleName == nullptr) return kMainModule;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

HRSRC WINAPI FindResourceA(HMODULE, LPCSTR, LPCSTR) {
  SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

// No resource can have been found, so every resource handle is invalid.
HGLOBAL WINAPI LoadResource(HMODULE, HRSRC) {
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC) {
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}

LPVOID WINAPI LockResource(HGLOBAL) { return nullptr; }

// Obsolete on Windows, where it always returns FALSE.
BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }
