/* The text of settings.ini, beside the button map: how the on-screen display shows presses
   ([display] show, position, seconds) and where the LIRC server is ([server] address). UTF-8
   with or without its byte-order mark, CR LF or LF line ends, comments after ; or #, section
   and key names in any ASCII case. A bad line is reported with its number and skipped; the
   other lines still count, and what no good line sets keeps its default. */
#ifndef ZEDO_IRREMOTE_SETTINGS_PARSER_H
#define ZEDO_IRREMOTE_SETTINGS_PARSER_H

#include "irremote/ir_display_settings.h"
#include "irremote/lirc_address.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The most bytes of a file that are read, and of a line (without its end). */
#define SETTINGS_MAX_FILE_SIZE 65536
#define SETTINGS_MAX_LINE_LENGTH 400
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

/* Fills settings from the file's first length bytes (at most SETTINGS_MAX_FILE_SIZE + 1:
   one byte more tells that the file is longer); fileName names it in the messages. Returns
   the number of problems. */
unsigned ParseSettings(const char* fileName, const unsigned char* bytes, unsigned length,
                       Settings* settings, SettingsReport report, void* context);

#ifdef __cplusplus
}
#endif

#endif
