#pragma once
// The IR library's status texts are UTF-8; the wide Win32 functions take UTF-16.

#include <string>

// text as UTF-16; invalid sequences become U+FFFD.
std::wstring WideFromUtf8(const char* text);
