/* Reads one line of the LIRC network protocol: "<code> <repeat> <button> <remote>". */
#ifndef ZEDO_IRREMOTE_LIRC_LINE_PARSER_H
#define ZEDO_IRREMOTE_LIRC_LINE_PARSER_H

#include "irremote/presses/remote_report.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Fills report and returns 1 when line (length bytes) is a well-formed report of a button
   press, with hexadecimal code and repeat count; the names point into line. Returns 0 for
   anything else, report then left as it was. */
int LircParseLine(const char* line, unsigned length, RemoteReport* report);

#ifdef __cplusplus
}
#endif

#endif
