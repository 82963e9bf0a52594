/* Key codes of the remote's buttons, found by the button names that a LIRC daemon sends. */
#ifndef ZEDO_IRREMOTE_LIRC_BUTTON_TABLE_H
#define ZEDO_IRREMOTE_LIRC_BUTTON_TABLE_H

#ifdef __cplusplus
extern "C" {
#endif

/* The key code of the button called name (length bytes, not terminated), compared without
   regard to ASCII case; 0 for a button that the remote's key table does not list. */
unsigned short LircButtonKeyCode(const char* name, unsigned length);

#ifdef __cplusplus
}
#endif

#endif
