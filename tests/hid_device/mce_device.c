#include "mce_device.h"

/* Usages 1 to 255 as an array of one byte: a value outside 1..255 (0) reports no button. */
const UCHAR mce_report_descriptor[] = {
    0x06, 0xBC, 0xFF, /* usage page (vendor 0xFFBC) */
    0x09, 0x88,       /* usage (0x88) */
    0xA1, 0x01,       /* collection (application) */
    0x85, 0x02,       /*   report ID (2) */
    0x19, 0x01,       /*   usage minimum (1) */
    0x29, 0xFF,       /*   usage maximum (255) */
    0x15, 0x01,       /*   logical minimum (1) */
    0x26, 0xFF, 0x00, /*   logical maximum (255) */
    0x75, 0x08,       /*   report size (8) */
    0x95, 0x01,       /*   report count (1) */
    0x81, 0x00,       /*   input (data, array, absolute) */
    0xC0,             /* end collection */
};
const USHORT mce_report_descriptor_size = sizeof(mce_report_descriptor);

const WCHAR mce_manufacturer[] = L"Zedo tests";
const WCHAR mce_product[] = L"Virtual Media Center receiver";
const WCHAR mce_serial[] = L"0001";
