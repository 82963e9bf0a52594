/* The encodings of a button map file, and UTF-16 turned into UTF-8. */
#include "irremote/map/map_text_encoding.h"

#include <stdlib.h>

/* Recognizes the encoding of a file's bytes and gives its text as UTF-8. ReadMapText decides the
   encoding first: UTF-8 is passed on as a pointer into the caller's bytes, which must therefore
   live as long as the text, while UTF-16 with a mark is decoded into a new buffer that FreeMapText
   releases. Each decoded character is measured before it is written, so a full buffer ends at a
   whole character. */
enum { REPLACEMENT_CHARACTER = 0xFFFD, MARK_LENGTH = 2 };

MapTextEncoding FindMapTextEncoding(const unsigned char* bytes, unsigned length) {
  if (length < 2) return MAP_TEXT_UTF8;
  if (bytes[0] == 0xFF && bytes[1] == 0xFE) return MAP_TEXT_UTF16_LITTLE_ENDIAN;
  if (bytes[0] == 0xFE && bytes[1] == 0xFF) return MAP_TEXT_UTF16_BIG_ENDIAN;
  /* A lircrc file starts with ASCII: as UTF-16, one of its first two bytes is zero. */
  if ((bytes[0] == 0) != (bytes[1] == 0)) return MAP_TEXT_UTF16_WITHOUT_MARK;
  return MAP_TEXT_UTF8;
}

static unsigned UnitAt(const unsigned char* bytes, int bigEndian) {
  return bigEndian ? (unsigned)bytes[0] << 8 | bytes[1] : (unsigned)bytes[1] << 8 | bytes[0];
}

static int IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
static int IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

static unsigned Utf8Length(unsigned long codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  return codePoint < 0x10000 ? 3 : 4;
}

static void PutUtf8(unsigned long codePoint, unsigned length, char* destination) {
  /* Indexed by the character's length; the entry for length 1 is 0, which leaves ASCII unchanged. */
  static const unsigned char leadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
  unsigned i;
  /* Fills from the last byte back, six bits at a time. U+20AC with length 3 gives 0xAC, then 0x82,
     and the remaining 2 joins the lead bits as 0xE2. */
  for (i = length - 1; i > 0; --i) {
    destination[i] = (char)(0x80 | (codePoint & 0x3F));
    codePoint >>= 6;
  }
  destination[0] = (char)(leadBits[length] | codePoint);
}

unsigned Utf16MapTextToUtf8(const unsigned char* bytes, unsigned length, int bigEndian,
                            char* destination, unsigned capacity) {
  unsigned position = MARK_LENGTH;
  unsigned written = 0;
  while (position + 2 <= length) {
    unsigned long codePoint = UnitAt(bytes + position, bigEndian);
    unsigned size;
    position += 2;
    /* The second unit is consumed only when it is a low surrogate; otherwise just the first is
       replaced and the next round decodes the following unit by itself. */
    if (IsHighSurrogate(codePoint) && position + 2 <= length &&
        IsLowSurrogate(UnitAt(bytes + position, bigEndian))) {
      /* Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. */
      codePoint =
          0x10000 + ((codePoint - 0xD800) << 10) + (UnitAt(bytes + position, bigEndian) - 0xDC00);
      position += 2;
    } else if (IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint)) {
      codePoint = REPLACEMENT_CHARACTER;
    }
    size = Utf8Length(codePoint);
    /* Stops at the first character that does not fit, even if a shorter one after it would, so the
       output has no gaps. */
    if (written + size > capacity) break;
    PutUtf8(codePoint, size, destination + written);
    written += size;
  }
  return written;
}

int ReadMapText(const unsigned char* bytes, unsigned length, unsigned capacity, MapText* text) {
  text->encoding = FindMapTextEncoding(bytes, length);
  text->text = "";
  text->length = 0;
  text->converted = NULL;
  switch (text->encoding) {
    case MAP_TEXT_UTF8:
      text->text = (const char*)bytes;
      text->length = length;
      return 1;
    case MAP_TEXT_UTF16_WITHOUT_MARK:
      return 0;
    default:
      /* malloc(0) may return NULL, which would be taken for a lack of memory. */
      text->converted = (char*)malloc(capacity > 0 ? capacity : 1);
      if (text->converted == NULL) return 0;
      text->text = text->converted;
      text->length = Utf16MapTextToUtf8(bytes, length, text->encoding == MAP_TEXT_UTF16_BIG_ENDIAN,
                                        text->converted, capacity);
      return 1;
  }
}

void FreeMapText(MapText* text) {
  /* For UTF-8 this is NULL, which free ignores; the caller's bytes are left alone. */
  free(text->converted);
  text->converted = NULL;
}
