/* Small ASCII text helpers shared by the daemon line reader and the button map parser. */
#include "irremote/ascii_text.h"

static char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

int AsciiIsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

int AsciiNameEquals(const char* known, const char* text, unsigned length) {
  unsigned i;
  for (i = 0; i < length; ++i) {
    if (known[i] == '\0' || LowerAscii(known[i]) != LowerAscii(text[i])) return 0;
  }
  return known[length] == '\0';
}
