/*
 * Opens the System class device set and walks it until a device's hardware ID matches, leaving
 * that device's data in the caller's struct.
 */
#include "receiver_devices.h"

#include <devguid.h>

HDEVINFO open_system_devices(void) {
  return SetupDiGetClassDevsA(&GUID_DEVCLASS_SYSTEM, NULL, NULL, 0);
}

BOOL device_has_property(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, const char* value) {
  /* Zeroed at first and with its last byte withheld from the call, the buffer stays NUL-terminated
     for _stricmp. */
  char text[256] = {0};
  return SetupDiGetDeviceRegistryPropertyA(set, device, property, NULL, (BYTE*)text,
                                           sizeof(text) - 1, NULL) &&
         !_stricmp(text, value);
}

BOOL find_device(HDEVINFO set, const char* hardware_id, SP_DEVINFO_DATA* device) {
  device->cbSize = sizeof(*device);
  for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, device); i++)
    if (device_has_property(set, device, SPDRP_HARDWAREID, hardware_id)) return TRUE;
  return FALSE;
}
