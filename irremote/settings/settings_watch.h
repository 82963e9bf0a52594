/* The settings in force, from settings.ini in the folder Zedo of %APPDATA% (beside the button
   map), or settings.ini.txt there while settings.ini is absent (Notepad adds .txt). A thread of the
   library looks at the file about once a second and reads it when it changed, so that a file on
   storage that stops answering never holds the player's thread. */
#ifndef ZEDO_IRREMOTE_SETTINGS_WATCH_H
#define ZEDO_IRREMOTE_SETTINGS_WATCH_H

#include "irremote/file_in_force.h"
#include "irremote/ir_display_settings.h"
#include "irremote/lirc/lirc_address.h"
#include "irremote/message_text.h"

/* Finds the file and starts watching it; the display settings are the defaults until the
   first reading. */
void SettingsWatchStart(void);

/* Waits for the first reading until a moment after the start at most, and takes it. */
void SettingsWatchAwaitFirstReading(void);

/* Stops watching without waiting long for a read that does not return: the thread ends on
   its own when it does. */
void SettingsWatchClose(void);

/* Takes a reading that the thread has made since the last call, if any: returns 1 when the
   settings in force were replaced. Never waits on the file. */
int SettingsWatchRefresh(void);

/* Has the thread read the file at once, changed or not; SettingsWatchRefresh takes the
   reading when it is done. */
void SettingsWatchReadNow(void);

/* The LIRC server's address that the settings in force give, NULL when they give none. */
const LircAddress* SettingsWatchAddress(void);

/* The display settings of the last reading; from any thread, without waiting. */
void SettingsWatchDisplay(IrDisplaySettings* display);

/* The last reading's failure as "Settings problem: FILE: cannot read the file (...)", else
   the first problem of the settings in force as "Settings problem: FILE:LINE: message", with
   the count of the others; 0 (and an empty line) when there is none. */
int SettingsWatchDescribeProblem(MessageText* line);

/* settings.ini for a setup: the file in force at the last look, else where a first one goes;
   no path when there is no place for one. */
void SettingsWatchFile(FileInForce* file);

#endif
