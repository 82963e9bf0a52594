#include <cstring>

#include "runtime/stop_thread.h"

namespace {

// Appends text and returns the position after it.
char* AppendText(char* out, const char* text) {
  const size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

// Appends the decimal digits of value, with a minus sign when negative.
char* AppendDecimal(char* out, int32_t value) {
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    *out++ = '-';
    magnitude = 0u - magnitude;
  }
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count != 0) *out++ = digits[--count];
  return out;
}

}  // namespace

char* ComposeNumber(char* out, const char* prefix, int32_t value, const char* suffix) {
  char* end = out;
  if (prefix != nullptr) end = AppendText(end, prefix);
  end = AppendDecimal(end, value);
  if (suffix != nullptr) end = AppendText(end, suffix);
  *end = '\0';
  return out;
}
