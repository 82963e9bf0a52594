/* mce_install INF: registers the root-enumerated devices root\zedo_mce (the receiver's buttons)
   and root\zedo_mce_consumer (its consumer control) unless the prefix has them, and installs
   their driver from INF (zedo_mce.inf), which starts it, unless a device has it already.
   Prints what failed, with the Win32 error. */
/* clang-format off */
#include <windows.h>
#include <devguid.h>
#include <newdev.h>
#include <setupapi.h>
/* clang-format on */
#include <stdio.h>
#include <string.h>

#include "receiver_devices.h"

/* Each a list of one string, as the hardware ID property takes it. */
static const char* const hardware_ids[] = {"root\\zedo_mce\0", "root\\zedo_mce_consumer\0"};

static int failed(const char* step) {
  fprintf(stderr, "mce_install: %s failed: error %lu\n", step, GetLastError());
  return 1;
}

typedef enum { DEVICE_ABSENT, DEVICE_REGISTERED, DEVICE_INSTALLED } device_state;

/* Whether the prefix has the device HARDWARE_ID, and whether its driver service is set. */
static device_state device_state_of(const char* hardware_id) {
  HDEVINFO set = open_system_devices();
  if (set == INVALID_HANDLE_VALUE) return DEVICE_ABSENT;
  SP_DEVINFO_DATA device;
  device_state state = DEVICE_ABSENT;
  if (find_device(set, hardware_id, &device))
    state = device_has_property(set, &device, SPDRP_SERVICE, "zedo_mce") ? DEVICE_INSTALLED
                                                                         : DEVICE_REGISTERED;
  SetupDiDestroyDeviceInfoList(set);
  return state;
}

static int register_device(const char* hardware_id) {
  HDEVINFO set = SetupDiCreateDeviceInfoList(&GUID_DEVCLASS_SYSTEM, NULL);
  if (set == INVALID_HANDLE_VALUE) return failed("SetupDiCreateDeviceInfoList");
  SP_DEVINFO_DATA device = {.cbSize = sizeof(device)};
  int status = 0;
  if (!SetupDiCreateDeviceInfoA(set, hardware_id + strlen("root\\"), &GUID_DEVCLASS_SYSTEM, NULL,
                                NULL, DICD_GENERATE_ID, &device))
    status = failed("SetupDiCreateDeviceInfo");
  else if (!SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID,
                                              (const BYTE*)hardware_id, strlen(hardware_id) + 2))
    status = failed("SetupDiSetDeviceRegistryProperty");
  else if (!SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &device))
    status = failed("DIF_REGISTERDEVICE");
  SetupDiDestroyDeviceInfoList(set);
  return status;
}

static int install(const char* hardware_id, const char* inf) {
  device_state state = device_state_of(hardware_id);
  if (state == DEVICE_INSTALLED) {
    printf("mce_install: %s is installed\n", hardware_id);
    return 0;
  }
  if (state == DEVICE_ABSENT && register_device(hardware_id)) return 1;
  BOOL reboot = FALSE;
  if (!UpdateDriverForPlugAndPlayDevicesA(NULL, hardware_id, inf, INSTALLFLAG_FORCE, &reboot))
    return failed("UpdateDriverForPlugAndPlayDevices");
  printf("mce_install: %s installed%s\n", hardware_id, reboot ? " (restart asked)" : "");
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: mce_install INF\n");
    return 2;
  }
  int status = 0;
  for (size_t i = 0; i < sizeof(hardware_ids) / sizeof(hardware_ids[0]); i++)
    status |= install(hardware_ids[i], argv[1]);
  return status;
}
