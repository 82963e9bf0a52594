#pragma once
// Comparing a library file with the copy that the module carries as a resource.

#include <windows.h>

// True when the rest of file, read from its current position, equals module's IR library
// resource byte for byte and ends with it.
bool FileMatchesCarriedLibrary(HANDLE file, HINSTANCE module);
