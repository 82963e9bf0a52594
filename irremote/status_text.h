/* The texts of IR_GetStatus: the status lines for the user and a lircrc block for the last
   button received. */
#ifndef ZEDO_IRREMOTE_STATUS_TEXT_H
#define ZEDO_IRREMOTE_STATUS_TEXT_H

#include "irremote/presses/reported_presses.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct StatusSources {
  const char* serverLine;
  const char* receiverLine;
  const char* mapLine;
  /* Empty when the map file has no problem. */
  const char* problemLine;
  /* Empty when the settings file has no problem. */
  const char* settingsProblemLine;
  const LastReport* last;
  /* The button map file's path, for the line of the binding that acted. */
  const char* mapPath;
} StatusSources;

/* Writes the status lines, each ended by CR LF, cut to size - 1 characters and
   terminated; returns the length written. */
unsigned WriteStatusLines(const StatusSources* sources, char* text, unsigned size);

/* Writes a lircrc block binding the last button: its function and repeat when an entry binds
   it, else a placeholder and the functions to choose from. Empty before any button. */
unsigned WriteLircrcBlock(const LastReport* last, char* text, unsigned size);

#ifdef __cplusplus
}
#endif

#endif
