// WideFromUtf8 through MultiByteToWideChar with CP_UTF8.
#include "plugin/utf8_text.h"

#include <windows.h>

std::wstring WideFromUtf8(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (size <= 1) return {};
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
  wide.resize(static_cast<size_t>(size) - 1);  // without the terminator
  return wide;
}
