/* The names of a Media Center remote's buttons that reach programs only as raw input: the
   Linux input names of the RC6 MCE key map, by the button's usage (its RC6 command byte). */
#ifndef ZEDO_IRREMOTE_MCE_BUTTON_NAMES_H
#define ZEDO_IRREMOTE_MCE_BUTTON_NAMES_H

#ifdef __cplusplus
extern "C" {
#endif

/* Room for the longest name, its NUL included. */
#define MCE_BUTTON_NAME_SIZE 24

/* Writes the name of the button with usage into name: its Linux input name (KEY_EPG), or
   MCE_0x followed by two hex digits for a usage without one; returns its length. */
unsigned MceButtonName(unsigned usage, char* name);

#ifdef __cplusplus
}
#endif

#endif
