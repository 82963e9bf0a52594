/* What the virtual receiver presents, as two devices as a real receiver does: the Media Center
   remote's vendor collection (usage page 0xFFBC, usage 0x88), whose input report 2 carries one
   button usage in a byte, 0 when the button is let go; and a consumer control collection
   (usage page 0x0C, usage 0x01), whose input report 1 carries one 16-bit consumer usage, 0 at
   release. Each device is root-enumerated under a hardware ID of its own. */
#ifndef ZEDO_MCE_DEVICE_H
#define ZEDO_MCE_DEVICE_H

#include <ddk/wdm.h>

#define MCE_VENDOR_ID 0x045E
#define MCE_VERSION 0x0100

typedef enum { MCE_BUTTONS, MCE_CONSUMER, MCE_COLLECTION_COUNT } mce_collection;

typedef struct {
  const WCHAR* hardware_id; /* of the root-enumerated device, as its installer registers it */
  UCHAR report_id;
  USHORT product_id;
  const WCHAR* product;
  const UCHAR* report_descriptor;
  USHORT report_descriptor_size;
} mce_device;

extern const mce_device mce_devices[MCE_COLLECTION_COUNT];
extern const WCHAR mce_manufacturer[];
extern const WCHAR mce_serial[];

/* The collection whose input reports have REPORT_ID; MCE_COLLECTION_COUNT for none. */
mce_collection mce_collection_of_report(UCHAR report_id);

#endif
