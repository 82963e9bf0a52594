#pragma once
// Text between UTF-8 (the IR library's status texts, the user's files) and UTF-16 (the wide
// Win32 functions).

#include <string>

// text as UTF-16; invalid sequences become U+FFFD.
std::wstring WideFromUtf8(const char* text);
// text as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf8FromWide(const std::wstring& text);
