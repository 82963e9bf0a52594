/* The HID minidriver interface of hidclass.sys that MinGW-w64's DDK headers lack (its
   hidclass.h gives placeholder numbers for the internal IOCTLs), written from the documented
   layouts. */
#ifndef ZEDO_HID_MINIDRIVER_H
#define ZEDO_HID_MINIDRIVER_H

#include <ddk/wdm.h>

#define MINIDRIVER_HID_REVISION 1

typedef struct {
  ULONG Revision;
  PDRIVER_OBJECT DriverObject;
  PUNICODE_STRING RegistryPath;
  ULONG DeviceExtensionSize;
  BOOLEAN DevicesArePolled;
  UCHAR Reserved[3];
} MINIDRIVER_REGISTRATION;

/* What hidclass keeps in the extension of every device object it creates for a minidriver. */
typedef struct {
  PDEVICE_OBJECT PhysicalDeviceObject;
  PDEVICE_OBJECT NextDeviceObject;
  PVOID MiniDeviceExtension;
} MINIDRIVER_DEVICE_EXTENSION;

#pragma pack(push, 1)
typedef struct {
  UCHAR bLength;
  UCHAR bDescriptorType;
  USHORT bcdHID;
  UCHAR bCountry;
  UCHAR bNumDescriptors;
  UCHAR bReportType;
  USHORT wReportLength;
} MINIDRIVER_HID_DESCRIPTOR;
#pragma pack(pop)

typedef struct {
  ULONG Size;
  USHORT VendorID;
  USHORT ProductID;
  USHORT VersionNumber;
  USHORT Reserved[11];
} MINIDRIVER_DEVICE_ATTRIBUTES;

#define MINIDRIVER_CTL_CODE(id) \
  CTL_CODE(FILE_DEVICE_KEYBOARD, (id), METHOD_NEITHER, FILE_ANY_ACCESS)
#define MINIDRIVER_GET_DEVICE_DESCRIPTOR MINIDRIVER_CTL_CODE(0)
#define MINIDRIVER_GET_REPORT_DESCRIPTOR MINIDRIVER_CTL_CODE(1)
#define MINIDRIVER_READ_REPORT MINIDRIVER_CTL_CODE(2)
#define MINIDRIVER_GET_STRING MINIDRIVER_CTL_CODE(4)
#define MINIDRIVER_GET_DEVICE_ATTRIBUTES MINIDRIVER_CTL_CODE(9)

/* The low word of GET_STRING's input names the string. */
#define MINIDRIVER_STRING_MANUFACTURER 0x0E
#define MINIDRIVER_STRING_PRODUCT 0x0F
#define MINIDRIVER_STRING_SERIAL 0x10

#define HID_DESCRIPTOR_TYPE 0x21
#define HID_REPORT_DESCRIPTOR_TYPE 0x22

NTSTATUS NTAPI HidRegisterMinidriver(MINIDRIVER_REGISTRATION* registration);

#endif
