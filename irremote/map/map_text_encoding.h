/* The encodings of the library's text files, the button map and settings.ini: UTF-8 (with or
   without its byte-order mark, which each reader skips) is read as it is; UTF-16 with its
   byte-order mark (Notepad's "Unicode" and "Unicode big endian") is turned into UTF-8; UTF-16
   without a mark is recognized by the zero bytes of its first character, to be refused in one
   message. */
#ifndef ZEDO_IRREMOTE_MAP_TEXT_ENCODING_H
#define ZEDO_IRREMOTE_MAP_TEXT_ENCODING_H

#ifdef __cplusplus
extern "C" {
#endif

typedef enum MapTextEncoding {
  MAP_TEXT_UTF8,
  MAP_TEXT_UTF16_LITTLE_ENDIAN,
  MAP_TEXT_UTF16_BIG_ENDIAN,
  MAP_TEXT_UTF16_WITHOUT_MARK
} MapTextEncoding;

MapTextEncoding FindMapTextEncoding(const unsigned char* bytes, unsigned length);

/* Writes the UTF-16 text of bytes (length bytes, its byte-order mark first) as UTF-8 to
   destination, as far as whole characters fit in capacity bytes; returns the length written.
   An unpaired surrogate becomes U+FFFD, an odd last byte is dropped. */
unsigned Utf16MapTextToUtf8(const unsigned char* bytes, unsigned length, int bigEndian,
                            char* destination, unsigned capacity);

/* A file's text as UTF-8: UTF-8 where it lies, UTF-16 turned into memory of its own. */
typedef struct MapText {
  MapTextEncoding encoding;
  const char* text;
  unsigned length;
  /* The memory of turned UTF-16, NULL for UTF-8. */
  char* converted;
} MapText;

/* The UTF-8 text of a file's first length bytes into text: UTF-16 turned as far as capacity
   bytes hold. Returns 0 (and text empty) for UTF-16 without a byte-order mark, or when there is
   no memory for the turned text; text->encoding tells which. Free the text with FreeMapText. */
int ReadMapText(const unsigned char* bytes, unsigned length, unsigned capacity, MapText* text);

void FreeMapText(MapText* text);

#ifdef __cplusplus
}
#endif

#endif
