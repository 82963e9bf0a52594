/* Turns the raw input reports of a Media Center receiver into reports of the remote "mce":
   top-level collection usage page 0xFFBC, usage 0x88; report ID 2 with the button's usage in
   one byte, 0 at release. Guide and Details come on the consumer page instead (collection
   0x0C/0x01, report ID 1 with a 16-bit usage, 0x8D and 0x209): they are read there too, and no
   other consumer usage, since Windows sends those to the player as WM_APPCOMMAND as well. A held
   button repeats as lircd repeats it (counts 1, 2, 3 ...): the first repeat 500 ms after the press,
   then one every 125 ms, the Linux input defaults that lircd's devinput driver passes on; the
   repeats are due by the time of the caller's poll. Only a release report ends a held button
   on the receiver's side; the caller also ends it when the receiver goes away or the session
   is locked, and a poll that comes long after the one before ends it too: the machine slept
   (the tick count goes on during sleep), or the player stopped polling, and the release may
   have been lost meanwhile. */
#ifndef ZEDO_IRREMOTE_MCE_REPORT_DECODER_H
#define ZEDO_IRREMOTE_MCE_REPORT_DECODER_H

#include "irremote/presses/remote_report.h"
#include "irremote/receiver/mce_button_names.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MCE_USAGE_PAGE 0xFFBC
#define MCE_USAGE 0x88
#define MCE_CONSUMER_USAGE_PAGE 0x0C
#define MCE_CONSUMER_USAGE 0x01
#define MCE_REMOTE "mce"
#define MCE_FIRST_REPEAT_MS 500
#define MCE_REPEAT_INTERVAL_MS 125
/* A poll this long after the one before ends the held button. */
#define MCE_HOLD_GAP_MS 2000
/* Presses kept between two polls; more are dropped. */
#define MCE_WAITING_PRESSES 8

typedef struct MceReportDecoder {
  /* Usages of the presses not yet reported, oldest first. */
  unsigned char waiting[MCE_WAITING_PRESSES];
  unsigned waitingCount;
  /* The button held down (0: none), since when, and the repeats of it reported. */
  unsigned heldUsage;
  /* Whether the held button came on the consumer page, whose release ends it. */
  int heldFromConsumerPage;
  unsigned heldSince;
  unsigned long repeatsReported;
  /* The time of the last poll, or of the press when it came later. */
  unsigned lastLook;
  char name[MCE_BUTTON_NAME_SIZE];
} MceReportDecoder;

void MceDecoderReset(MceReportDecoder* decoder);

/* Takes one raw input report (length bytes, from its report ID on) of a device whose
   top-level collection is usagePage/usage, arrived at now (milliseconds, any origin, may wrap).
   Returns 1 when it is a report of the receiver's buttons, 0 when it is ignored. */
int MceDecoderTakeReport(MceReportDecoder* decoder, unsigned usagePage, unsigned usage,
                         const unsigned char* report, unsigned length, unsigned now);

/* Ends the held button as its release would: no more repeats until the next press. */
void MceDecoderEndHold(MceReportDecoder* decoder);

/* The next report of the remote "mce" at now: a waiting press, else the next repeat of the
   held button that is due; 0 when there is none. The names stay valid until the next call. */
int MceDecoderNextReport(MceReportDecoder* decoder, unsigned now, RemoteReport* report);

#ifdef __cplusplus
}
#endif

#endif
