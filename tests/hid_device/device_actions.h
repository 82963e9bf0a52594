/* What mce_push does to the virtual receiver besides pushing reports: unplugs its button
   device, as a receiver pulled out while a button is held, and tells the IR library's receiver
   window that the session was locked, as Windows does (WM_WTSSESSION_CHANGE). */
#ifndef ZEDO_DEVICE_ACTIONS_H
#define ZEDO_DEVICE_ACTIONS_H

#include <windows.h>

/* Removes the root-enumerated device root\zedo_mce; its driver removes the HID device, and
   the programs registered for its collection hear of it. The installer adds it again. */
BOOL unplug_receiver(void);

/* Posts WTS_SESSION_LOCK to every window of the IR library's receiver class. */
BOOL announce_session_lock(void);

#endif
