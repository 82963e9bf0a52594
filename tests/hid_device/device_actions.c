/*
 * Removes the receiver's device through SetupAPI and posts a session-lock message to the
 * receiver's windows; both actions return whether they worked and report failure on stderr.
 */
#include "device_actions.h"

#include <stdio.h>

#include "receiver_devices.h"

/* The window class of the IR library's receiver (irremote/receiver/mce_receiver.c). */
#define RECEIVER_WINDOW_CLASS "ZedoMceReceiver"

BOOL unplug_receiver(void) {
  HDEVINFO set = open_system_devices();
  SP_DEVINFO_DATA device;
  BOOL removed = set != INVALID_HANDLE_VALUE && find_device(set, "root\\zedo_mce", &device) &&
                 SetupDiRemoveDevice(set, &device);
  /* Printed before the list is destroyed, since that call may change the last error. */
  if (!removed) fprintf(stderr, "mce_push: unplugging failed: error %lu\n", GetLastError());
  if (set != INVALID_HANDLE_VALUE) SetupDiDestroyDeviceInfoList(set);
  return removed;
}

BOOL announce_session_lock(void) {
  BOOL posted = FALSE;
  HWND window = NULL;
  /* Each search resumes after the window found last; HWND_MESSAGE limits it to message-only
     windows. */
  while ((window = FindWindowExA(HWND_MESSAGE, window, RECEIVER_WINDOW_CLASS, NULL)) != NULL)
    posted |= PostMessageA(window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  if (!posted) fprintf(stderr, "mce_push: no receiver window to tell of the lock\n");
  return posted;
}
