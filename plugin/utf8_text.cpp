// Through MultiByteToWideChar and WideCharToMultiByte with CP_UTF8.
#include "plugin/utf8_text.h"

#include <windows.h>

// Each direction calls Windows twice, first for the size and then to fill a string of that size.
std::wstring WideFromUtf8(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  // 0 is a failure and 1 the terminator alone.
  if (size <= 1) return {};
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
  wide.resize(static_cast<size_t>(size) - 1);  // without the terminator
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  // The length is passed, so no terminator is counted and empty text gives size 0.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}
