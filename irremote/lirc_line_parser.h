/* Reads one line of the LIRC network protocol: "<code> <repeat> <button> <remote>". */
#ifndef ZEDO_IRREMOTE_LIRC_LINE_PARSER_H
#define ZEDO_IRREMOTE_LIRC_LINE_PARSER_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct LircReport {
  /* 0 for the first report of a press, counting up while the button is held. */
  unsigned long repeat;
  /* The button's and the remote's names, inside the line (not terminated). */
  const char* button;
  unsigned buttonLength;
  const char* remote;
  unsigned remoteLength;
} LircReport;

/* Fills report and returns 1 when line (length bytes) is a well-formed report of a button
   press, with hexadecimal code and repeat count; returns 0 for anything else, report then
   left as it was. */
int LircParseLine(const char* line, unsigned length, LircReport* report);

#ifdef __cplusplus
}
#endif

#endif
