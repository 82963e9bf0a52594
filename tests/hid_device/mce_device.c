#include "mce_device.h"

/* Usages 1 to 255 as an array of one byte: a value outside 1..255 (0) reports no button. */
static const UCHAR buttons_descriptor[] = {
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

/* Consumer usages 1 to 0x3FF as an array of one 16-bit value; 0 reports none. */
static const UCHAR consumer_descriptor[] = {
    0x05, 0x0C,       /* usage page (consumer) */
    0x09, 0x01,       /* usage (consumer control) */
    0xA1, 0x01,       /* collection (application) */
    0x85, 0x01,       /*   report ID (1) */
    0x19, 0x01,       /*   usage minimum (1) */
    0x2A, 0xFF, 0x03, /*   usage maximum (0x3FF) */
    0x15, 0x01,       /*   logical minimum (1) */
    0x26, 0xFF, 0x03, /*   logical maximum (0x3FF) */
    0x75, 0x10,       /*   report size (16) */
    0x95, 0x01,       /*   report count (1) */
    0x81, 0x00,       /*   input (data, array, absolute) */
    0xC0,             /* end collection */
};

const mce_device mce_devices[MCE_COLLECTION_COUNT] = {
    [MCE_BUTTONS] = {L"root\\zedo_mce", 2, 0x006D, L"Virtual Media Center receiver",
                     buttons_descriptor, sizeof(buttons_descriptor)},
    [MCE_CONSUMER] = {L"root\\zedo_mce_consumer", 1, 0x006E,
                      L"Virtual Media Center receiver, consumer control", consumer_descriptor,
                      sizeof(consumer_descriptor)},
};

const WCHAR mce_manufacturer[] = L"Zedo tests";
const WCHAR mce_serial[] = L"0001";

mce_collection mce_collection_of_report(UCHAR report_id) {
  mce_collection collection = MCE_BUTTONS;
  while (collection < MCE_COLLECTION_COUNT && mce_devices[collection].report_id != report_id)
    collection++;
  return collection;
}
