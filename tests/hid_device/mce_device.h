/* What the virtual receiver presents: the Media Center remote's vendor collection (usage page
   0xFFBC, usage 0x88), whose input report 2 carries one button usage in a byte, 0 when the
   button is let go. */
#ifndef ZEDO_MCE_DEVICE_H
#define ZEDO_MCE_DEVICE_H

#include <ddk/wdm.h>

#define MCE_VENDOR_ID 0x045E
#define MCE_PRODUCT_ID 0x006D
#define MCE_VERSION 0x0100
#define MCE_INPUT_REPORT_SIZE 2

extern const UCHAR mce_report_descriptor[];
extern const USHORT mce_report_descriptor_size;
extern const WCHAR mce_manufacturer[];
extern const WCHAR mce_product[];
extern const WCHAR mce_serial[];

#endif
