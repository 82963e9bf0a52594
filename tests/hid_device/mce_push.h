/* The virtual receiver's control device: user-mode programs open it and push input reports
   with IOCTL_MCE_PUSH_REPORT (the input buffer is one report, report ID first); the driver
   hands each report to the HID class driver as the device's next input report. Shared by the
   driver and the programs that drive it. */
#ifndef ZEDO_MCE_PUSH_H
#define ZEDO_MCE_PUSH_H

#define MCE_PUSH_DEVICE_NAME L"\\Device\\ZedoMcePush"
#define MCE_PUSH_LINK_NAME L"\\DosDevices\\ZedoMcePush"
#define MCE_PUSH_USER_PATH "\\\\.\\ZedoMcePush"

#define MCE_PUSH_MAX_REPORT 8

#define IOCTL_MCE_PUSH_REPORT CTL_CODE(FILE_DEVICE_UNKNOWN, 0x801, METHOD_BUFFERED, FILE_ANY_ACCESS)

#endif
