/* Reads one line of the LIRC network protocol: "<code> <repeat> <button> <remote>". */
#include "irremote/lirc/lirc_line_parser.h"

#include "irremote/ascii_text.h"

enum { FIELD_COUNT = 4, MAX_CODE_DIGITS = 16, MAX_REPEAT_DIGITS = 8 };

typedef struct LircField {
  const char* text;
  unsigned length;
} LircField;

static int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* Finds the next run of non-blank characters from *position on; its length is 0 at the end. */
static LircField NextField(const char* line, unsigned length, unsigned* position) {
  LircField field;
  while (*position < length && AsciiIsBlank(line[*position])) ++*position;
  field.text = line + *position;
  while (*position < length && !AsciiIsBlank(line[*position])) ++*position;
  field.length = (unsigned)(line + *position - field.text);
  return field;
}

/* Reads a field of 1 to maxDigits hex digits; only the low bits of a long code are kept. */
static int ParseHex(LircField field, unsigned maxDigits, unsigned long* value) {
  unsigned i;
  if (field.length > maxDigits) return 0;
  *value = 0;
  for (i = 0; i < field.length; ++i) {
    int digit = HexDigitValue(field.text[i]);
    if (digit < 0) return 0;
    *value = (*value << 4) | (unsigned long)digit;
  }
  return 1;
}

int LircParseLine(const char* line, unsigned length, RemoteReport* report) {
  LircField fields[FIELD_COUNT];
  unsigned position = 0;
  unsigned long code;
  unsigned long repeat;
  int i;
  for (i = 0; i < FIELD_COUNT; ++i) {
    fields[i] = NextField(line, length, &position);
    if (fields[i].length == 0) return 0;
  }
  if (NextField(line, length, &position).length != 0) return 0;
  if (!ParseHex(fields[0], MAX_CODE_DIGITS, &code)) return 0;
  if (!ParseHex(fields[1], MAX_REPEAT_DIGITS, &repeat)) return 0;
  report->repeat = repeat;
  report->button = fields[2].text;
  report->buttonLength = fields[2].length;
  report->remote = fields[3].text;
  report->remoteLength = fields[3].length;
  return 1;
}
