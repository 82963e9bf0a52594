/* The optional exports with which a setup dialog learns buttons and has the files read again.

   IR_LearnPress(text, size): takes the next report of a button from the LIRC server or the
   Media Center receiver, whatever the button map says of it (bound or not, held or not), and
   writes it as "REMOTE<TAB>BUTTON<TAB>REPEAT" (UTF-8, NUL-terminated, cut to size - 1); returns
   its length, 0 when no report waits. Never waits. A caller that learns calls it instead of
   IR_GetKeyCode, so that no press reaches the player meanwhile; IR_GetKeyCode afterwards
   starts at the next new press. Each report given is followed by a post of IR_SetReportNotify's
   message, so that a caller woken by it comes back for the reports already received.

   IR_RereadFiles(): has the button map and settings.ini read again at once (in the background,
   as always), instead of at the next check; returns 1. */
#ifndef ZEDO_IRREMOTE_IR_LEARNING_H
#define ZEDO_IRREMOTE_IR_LEARNING_H

/* The longest text IR_LearnPress writes, NUL included. */
#define IR_LEARNED_PRESS_MAX_TEXT 160

#endif
