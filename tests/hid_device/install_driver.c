/* mce_install INF: registers the root-enumerated device root\zedo_mce unless the prefix has it,
   and installs its driver from INF (zedo_mce.inf), which starts it, unless the device has its
   driver already. Prints what failed, with the Win32 error. */
/* clang-format off */
#include <windows.h>
#include <devguid.h>
#include <newdev.h>
#include <setupapi.h>
/* clang-format on */
#include <stdio.h>

static const char hardware_id[] = "root\\zedo_mce\0";

static int failed(const char* step) {
  fprintf(stderr, "mce_install: %s failed: error %lu\n", step, GetLastError());
  return 1;
}

typedef enum { DEVICE_ABSENT, DEVICE_REGISTERED, DEVICE_INSTALLED } device_state;

static BOOL has_property(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, const char* value) {
  char text[256] = {0};
  return SetupDiGetDeviceRegistryPropertyA(set, device, property, NULL, (BYTE*)text,
                                           sizeof(text) - 1, NULL) &&
         !_stricmp(text, value);
}

/* Whether the prefix has the device, and whether its driver service is set. */
static device_state find_device(void) {
  HDEVINFO set = SetupDiGetClassDevsA(&GUID_DEVCLASS_SYSTEM, NULL, NULL, 0);
  if (set == INVALID_HANDLE_VALUE) return DEVICE_ABSENT;
  SP_DEVINFO_DATA device = {.cbSize = sizeof(device)};
  device_state state = DEVICE_ABSENT;
  for (DWORD i = 0; state == DEVICE_ABSENT && SetupDiEnumDeviceInfo(set, i, &device); i++) {
    if (has_property(set, &device, SPDRP_HARDWAREID, hardware_id))
      state = has_property(set, &device, SPDRP_SERVICE, "zedo_mce") ? DEVICE_INSTALLED
                                                                    : DEVICE_REGISTERED;
  }
  SetupDiDestroyDeviceInfoList(set);
  return state;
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
                                              (const BYTE*)hardware_id, sizeof(hardware_id)))
    status = failed("SetupDiSetDeviceRegistryProperty");
  else if (!SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &device))
    status = failed("DIF_REGISTERDEVICE");
  SetupDiDestroyDeviceInfoList(set);
  return status;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: mce_install INF\n");
    return 2;
  }
  device_state state = find_device();
  if (state == DEVICE_INSTALLED) {
    printf("mce_install: root\\zedo_mce is installed\n");
    return 0;
  }
  if (state == DEVICE_ABSENT && register_device()) return 1;
  BOOL reboot = FALSE;
  if (!UpdateDriverForPlugAndPlayDevicesA(NULL, hardware_id, argv[1], INSTALLFLAG_FORCE, &reboot))
    return failed("UpdateDriverForPlugAndPlayDevices");
  printf("mce_install: root\\zedo_mce installed%s\n", reboot ? " (restart asked)" : "");
  return 0;
}
