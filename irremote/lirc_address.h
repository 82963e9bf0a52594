/* The LIRC server's address as the user writes it in ZEDO_LIRC: "host" or "host:port". */
#ifndef ZEDO_IRREMOTE_LIRC_ADDRESS_H
#define ZEDO_IRREMOTE_LIRC_ADDRESS_H

#ifdef __cplusplus
extern "C" {
#endif

#define LIRC_DEFAULT_HOST "127.0.0.1"
#define LIRC_DEFAULT_PORT 8765
#define LIRC_HOST_SIZE 256

typedef struct LircAddress {
  char host[LIRC_HOST_SIZE];
  unsigned short port;
} LircAddress;

/* Reads text (NUL-terminated) into address. Returns NULL when it is usable, else why not, in
   words that complete "ZEDO_LIRC cannot be used: ". Names are not looked up here. */
const char* LircParseAddress(const char* text, LircAddress* address);

#ifdef __cplusplus
}
#endif

#endif
