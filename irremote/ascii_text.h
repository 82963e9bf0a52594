/* Small ASCII text helpers shared by the daemon line reader and the button map parser. */
#ifndef ZEDO_IRREMOTE_ASCII_TEXT_H
#define ZEDO_IRREMOTE_ASCII_TEXT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Space, tab or carriage return. */
int AsciiIsBlank(char c);

/* 1 when the terminated string known equals text (length bytes), ASCII case ignored. */
int AsciiNameEquals(const char* known, const char* text, unsigned length);

#ifdef __cplusplus
}
#endif

#endif
