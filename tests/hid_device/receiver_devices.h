/* The virtual receiver's root-enumerated devices in the prefix, found by hardware ID among the
   System class devices; shared by the installer and mce_push. */
#ifndef ZEDO_RECEIVER_DEVICES_H
#define ZEDO_RECEIVER_DEVICES_H

/* clang-format off */
#include <windows.h>
#include <setupapi.h>
/* clang-format on */

/* The prefix's System class devices; INVALID_HANDLE_VALUE on failure. */
HDEVINFO open_system_devices(void);

/* Whether DEVICE's registry property PROPERTY is the string VALUE (case ignored). */
BOOL device_has_property(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, const char* value);

/* Finds the device of SET whose hardware ID is HARDWARE_ID. */
BOOL find_device(HDEVINFO set, const char* hardware_id, SP_DEVINFO_DATA* device);

#endif
