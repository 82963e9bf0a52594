/* Reads one line of the LIRC network protocol: "<code> <repeat> <button> <remote>". */
#ifndef ZEDO_IRREMOTE_LIRC_LINE_PARSER_H
#define ZEDO_IRREMOTE_LIRC_LINE_PARSER_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct LircPress {
  unsigned short keyCode;
  /* 0 for the first report of a press, counting up while the button is held. */
  unsigned long repeat;
} LircPress;

/* Fills press and returns 1 when line (length bytes) is a well-formed report of a button
   that has a key code; returns 0 for anything else, press then left as it was. */
int LircParseLine(const char* line, unsigned length, LircPress* press);

#ifdef __cplusplus
}
#endif

#endif
