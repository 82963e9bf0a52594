/* mce_install INF: registers the root-enumerated device root\zedo_mce and installs its driver
   from INF (zedo_mce.inf), which starts it. Prints what failed, with the Win32 error. */
#include <windows.h>

#include <devguid.h>
#include <newdev.h>
#include <setupapi.h>
#include <stdio.h>

static const char hardware_id[] = "root\\zedo_mce\0";

static int failed(const char *step) {
  fprintf(stderr, "mce_install: %s failed: error %lu\n", step, GetLastError());
  return 1;
}

static int register_device(void) {
  HDEVINFO set = SetupDiCreateDeviceInfoList(&GUID_DEVCLASS_SYSTEM, NULL);
  if (set == INVALID_HANDLE_VALUE) return failed("SetupDiCreateDeviceInfoList");
  SP_DEVINFO_DATA device = {.cbSize = sizeof(device)};
  int status = 0;
  if (!SetupDiCreateDeviceInfoA(set, "zedo_mce", &GUID_DEVCLASS_SYSTEM, NULL, NULL,
                                DICD_GENERATE_ID, &device))
    status = failed("SetupDiCreateDeviceInfo");
  else if (!SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID,
                                              (const BYTE *)hardware_id, sizeof(hardware_id)))
    status = failed("SetupDiSetDeviceRegistryProperty");
  else if (!SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &device))
    status = failed("DIF_REGISTERDEVICE");
  SetupDiDestroyDeviceInfoList(set);
  return status;
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: mce_install INF\n");
    return 2;
  }
  if (register_device()) return 1;
  BOOL reboot = FALSE;
  if (!UpdateDriverForPlugAndPlayDevicesA(NULL, hardware_id, argv[1], INSTALLFLAG_FORCE, &reboot))
    return failed("UpdateDriverForPlugAndPlayDevices");
  printf("mce_install: root\\zedo_mce installed%s\n", reboot ? " (restart asked)" : "");
  return 0;
}
