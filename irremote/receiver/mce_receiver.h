/* The Media Center receiver, read through raw input: a message-only window of the library on
   the thread that opens it (the player's thread, whose message loop brings it WM_INPUT), the
   process's registration of the receiver's usage (0xFFBC/0x88, also while the player is in the
   background), and the decoder of its reports. No receiver plugged in is normal. A held
   button also ends when its receiver is removed or the session is locked or disconnected,
   which the window hears of. */
#ifndef ZEDO_IRREMOTE_MCE_RECEIVER_H
#define ZEDO_IRREMOTE_MCE_RECEIVER_H

#include "irremote/message_text.h"
#include "irremote/presses/remote_report.h"

/* Starts listening unless something in the process already holds the registration of the
   receiver's usage: then it is left alone. */
void MceReceiverOpen(void);

/* Removes the registration if it is still the library's, and the window. */
void MceReceiverClose(void);

/* A NextReportFunction (source unused): the receiver's next report at the time of the call. */
int MceReceiverNextReport(void* source, RemoteReport* report);

/* The receiver's state for the user: listening (and the time of the last report), held by
   another part of the player, unavailable or closed. */
void MceReceiverDescribe(MessageText* line);

#endif
