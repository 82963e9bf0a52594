/* The text of settings.ini, beside the button map: how the on-screen display shows presses
   ([display] show, position, seconds) and where the LIRC server is ([server] address). UTF-8
   with or without its byte-order mark, or UTF-16 with its mark, read as the button map is
   (map_text_encoding.h); CR LF or LF line ends, comments after ; or #, section
   and key names in any ASCII case. A bad line is reported with its number and skipped; the
   other lines still count, and what no good line sets keeps its default. */
#ifndef ZEDO_IRREMOTE_SETTINGS_PARSER_H
#define ZEDO_IRREMOTE_SETTINGS_PARSER_H

#include "irremote/ir_display_settings.h"
#include "irremote/lirc/lirc_address.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The most bytes of a file that count (of its UTF-8, for a UTF-16 file), and of a line
   (without its end): a line past either is skipped with a problem. */
#define SETTINGS_MAX_FILE_SIZE 65536
#define SETTINGS_MAX_LINE_LENGTH 400
/* The most bytes of a file that are read: enough UTF-16 for more than the size limit's UTF-8,
   so that a file past the limit is told. */
#define SETTINGS_READ_SIZE (2 * (SETTINGS_MAX_FILE_SIZE + 1) + 2)
/* The range of [display] seconds, in milliseconds. */
#define SETTINGS_MIN_MILLISECONDS 500
#define SETTINGS_MAX_MILLISECONDS 30000

typedef struct Settings {
  IrDisplaySettings display;
  /* 1 when [server] address gives a usable address, then in address. */
  int hasAddress;
  LircAddress address;
} Settings;

/* Receives each problem as "FILE:LINE: message" (line 0 for the file as a whole). */
typedef void (*SettingsReport)(void* context, const char* message);

void SettingsDefaults(Settings* settings);

/* Fills settings from the file's first length bytes (SETTINGS_READ_SIZE at most is enough:
   what lies past the size limit is not read); fileName names it in the messages. Each problem
   goes to report, which may be NULL: then the problems are only counted. Needs no state
   beside its arguments, so that a setup can check the text it would write. Returns the
   number of problems. */
unsigned ParseSettings(const char* fileName, const unsigned char* bytes, unsigned length,
                       Settings* settings, SettingsReport report, void* context);

#ifdef __cplusplus
}
#endif

#endif
