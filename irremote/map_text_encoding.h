/* The encodings of a button map file: UTF-8 (with or without its byte-order mark, which the
   line reader skips) is read as it is; UTF-16 with its byte-order mark (Notepad's "Unicode"
   and "Unicode big endian") is turned into UTF-8; UTF-16 without a mark is recognized by the
   zero bytes of its first character, to be refused in one message. */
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

#ifdef __cplusplus
}
#endif

#endif
