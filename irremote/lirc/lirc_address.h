/* The LIRC server's address as the user writes it in ZEDO_LIRC: "host", "host:port",
   "[IPv6 address]" or "[IPv6 address]:port". */
#ifndef ZEDO_IRREMOTE_LIRC_ADDRESS_H
#define ZEDO_IRREMOTE_LIRC_ADDRESS_H

#include "irremote/message_text.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LIRC_DEFAULT_HOST "127.0.0.1"
#define LIRC_DEFAULT_PORT 8765
#define LIRC_HOST_SIZE 256
/* The longest usable text: a host of 255 characters, a colon and five digits. */
#define LIRC_ADDRESS_MAX_LENGTH 261

typedef struct LircAddress {
  /* Without the brackets of an IPv6 address. */
  char host[LIRC_HOST_SIZE];
  unsigned short port;
} LircAddress;

/* Reads text (NUL-terminated) into address. Returns NULL when it is usable, else why not, in
   words that complete "ZEDO_LIRC cannot be used: ". Names are not looked up here. */
const char* LircParseAddress(const char* text, LircAddress* address);

/* Appends the address as the user writes it: host:port, or [host]:port for an IPv6 one. */
void LircAppendAddress(MessageText* line, const LircAddress* address);

#ifdef __cplusplus
}
#endif

#endif
