/* The LIRC server's address as the user writes it in ZEDO_LIRC: "host", "host:port",
   "[IPv6 address]" or "[IPv6 address]:port". */
#include "irremote/lirc/lirc_address.h"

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

/* A blank or a control character has no place in a host; a colon only in an IPv6 address. */
static int HasStrayCharacter(const char* text, int colonAllowed) {
  for (; *text != '\0'; ++text) {
    if ((unsigned char)*text <= ' ' || (*text == ':' && !colonAllowed)) return 1;
  }
  return 0;
}

/* The host is the text from start to end (exclusive); rest is what follows it. */
static const char* TakeHost(const char* start, const char* end, const char* rest, int bracketed,
                            LircAddress* address) {
  size_t hostLength = (size_t)(end - start);
  if (hostLength >= LIRC_HOST_SIZE) return "the host name is longer than 255 characters";
  memcpy(address->host, start, hostLength);
  address->host[hostLength] = '\0';
  if (hostLength == 0) return "no host is given (write host or host:port)";
  if (HasStrayCharacter(address->host, bracketed)) {
    return "the host name has a blank or a control character";
  }
  if (*rest == '\0') return NULL;
  if (*rest != ':') return "only :port may follow the ] of an IPv6 address";
  if (!ParsePort(rest + 1, &address->port)) return "the port is not a number from 1 to 65535";
  return NULL;
}

const char* LircParseAddress(const char* text, LircAddress* address) {
  const char* colon = strchr(text, ':');
  address->port = LIRC_DEFAULT_PORT;
  address->host[0] = '\0';
  if (text[0] == '[') {
    const char* closing = strchr(text, ']');
    if (closing == NULL) return "the [ of an IPv6 address is not closed by ]";
    return TakeHost(text + 1, closing, closing + 1, 1, address);
  }
  if (colon != NULL && strchr(colon + 1, ':') != NULL) {
    return "an IPv6 address is written in brackets, as in [::1]:8765";
  }
  return TakeHost(text, colon != NULL ? colon : text + strlen(text), colon != NULL ? colon : "", 0,
                  address);
}

void LircAppendAddress(MessageText* line, const LircAddress* address) {
  int ipv6 = strchr(address->host, ':') != NULL;
  if (ipv6) MessageAppend(line, "[");
  MessageAppend(line, address->host);
  if (ipv6) MessageAppend(line, "]");
  MessageAppend(line, ":");
  MessageAppendNumber(line, address->port);
}
