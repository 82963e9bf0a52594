#pragma once
// UTF-8 and UTF-16 text: the host's events and options are UTF-8, the wide Win32 functions
// take UTF-16.

#include <string>

std::string Utf8FromWide(const std::wstring& wide);
std::wstring WideFromUtf8(const std::string& utf8);
