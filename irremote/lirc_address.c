/* The LIRC server's address as the user writes it in ZEDO_LIRC: "host" or "host:port". */
#include "irremote/lirc_address.h"

#include <string.h>

static int ParsePort(const char* text, unsigned short* port) {
  unsigned long value = 0;
  if (*text == '\0') return 0;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return 0;
    value = value * 10 + (unsigned long)(*text - '0');
    if (value > 65535) return 0;
  }
  if (value == 0) return 0;
  *port = (unsigned short)value;
  return 1;
}

/* A blank, a control character or a colon has no place in a host name. */
static int HasStrayCharacter(const char* text) {
  for (; *text != '\0'; ++text) {
    if ((unsigned char)*text <= ' ' || *text == ':') return 1;
  }
  return 0;
}

const char* LircParseAddress(const char* text, LircAddress* address) {
  const char* colon = strchr(text, ':');
  size_t hostLength = colon != NULL ? (size_t)(colon - text) : strlen(text);
  address->port = LIRC_DEFAULT_PORT;
  if (hostLength >= LIRC_HOST_SIZE) return "the host name is longer than 255 characters";
  memcpy(address->host, text, hostLength);
  address->host[hostLength] = '\0';
  if (hostLength == 0) return "no host is given (write host or host:port)";
  if (HasStrayCharacter(address->host)) return "the host name has a blank or a control character";
  if (colon != NULL && !ParsePort(colon + 1, &address->port)) {
    return "the port is not a number from 1 to 65535";
  }
  return NULL;
}
