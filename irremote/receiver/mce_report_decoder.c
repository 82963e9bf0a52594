/* Turns the raw input reports of a Media Center receiver into reports of the remote "mce". */
#include "irremote/receiver/mce_report_decoder.h"

#include <string.h>

enum {
  BUTTON_REPORT_ID = 2,
  BUTTON_REPORT_LENGTH = 2,
  CONSUMER_REPORT_ID = 1,
  CONSUMER_REPORT_LENGTH = 3,
  RELEASED = 0
};

/* The consumer-page buttons that Windows delivers as raw input only (no WM_APPCOMMAND), with
   the usage of the same button on the vendor page: Guide and Details. Every other consumer
   usage also comes as WM_APPCOMMAND or a key, so it is left to the player. */
typedef struct ConsumerButton {
  unsigned short consumerUsage;
  unsigned char usage;
} ConsumerButton;

static const ConsumerButton consumerButtons[] = {{0x008D, 0x26}, {0x0209, 0x0F}};

void MceDecoderReset(MceReportDecoder* decoder) { memset(decoder, 0, sizeof *decoder); }

static void Press(MceReportDecoder* decoder, unsigned usage, int fromConsumerPage, unsigned now) {
  decoder->heldFromConsumerPage = fromConsumerPage;
  if (usage == decoder->heldUsage) return;
  decoder->heldUsage = usage;
  decoder->heldSince = now;
  decoder->lastLook = now;
  decoder->repeatsReported = 0;
  if (decoder->waitingCount < MCE_WAITING_PRESSES) {
    decoder->waiting[decoder->waitingCount++] = (unsigned char)usage;
  }
}

static int TakeVendorReport(MceReportDecoder* decoder, const unsigned char* report, unsigned length,
                            unsigned now) {
  if (length != BUTTON_REPORT_LENGTH || report[0] != BUTTON_REPORT_ID) return 0;
  if (report[1] == RELEASED) {
    MceDecoderEndHold(decoder);
  } else {
    Press(decoder, report[1], 0, now);
  }
  return 1;
}

/* A consumer-page report: a 16-bit usage, 0 at release; only Guide and Details count. */
static int TakeConsumerReport(MceReportDecoder* decoder, const unsigned char* report,
                              unsigned length, unsigned now) {
  unsigned consumerUsage;
  unsigned i;
  if (length != CONSUMER_REPORT_LENGTH || report[0] != CONSUMER_REPORT_ID) return 0;
  consumerUsage = report[1] | (unsigned)report[2] << 8;
  if (consumerUsage == RELEASED) {
    if (!decoder->heldFromConsumerPage) return 0;
    MceDecoderEndHold(decoder);
    return 1;
  }
  for (i = 0; i < sizeof consumerButtons / sizeof consumerButtons[0]; ++i) {
    if (consumerButtons[i].consumerUsage == consumerUsage) {
      Press(decoder, consumerButtons[i].usage, 1, now);
      return 1;
    }
  }
  return 0;
}

int MceDecoderTakeReport(MceReportDecoder* decoder, unsigned usagePage, unsigned usage,
                         const unsigned char* report, unsigned length, unsigned now) {
  if (usagePage == MCE_USAGE_PAGE && usage == MCE_USAGE) {
    return TakeVendorReport(decoder, report, length, now);
  }
  if (usagePage == MCE_CONSUMER_USAGE_PAGE && usage == MCE_CONSUMER_USAGE) {
    return TakeConsumerReport(decoder, report, length, now);
  }
  return 0;
}

void MceDecoderEndHold(MceReportDecoder* decoder) { decoder->heldUsage = RELEASED; }

/* The repeats due for the held button at now. */
static unsigned long RepeatsDue(const MceReportDecoder* decoder, unsigned now) {
  unsigned held = now - decoder->heldSince;
  if (held < MCE_FIRST_REPEAT_MS) return 0;
  return 1 + (held - MCE_FIRST_REPEAT_MS) / MCE_REPEAT_INTERVAL_MS;
}

static int Report(MceReportDecoder* decoder, unsigned usage, unsigned long repeat,
                  RemoteReport* report) {
  report->repeat = repeat;
  report->buttonLength = MceButtonName(usage, decoder->name);
  report->button = decoder->name;
  report->remote = MCE_REMOTE;
  report->remoteLength = sizeof MCE_REMOTE - 1;
  return 1;
}

int MceDecoderNextReport(MceReportDecoder* decoder, unsigned now, RemoteReport* report) {
  if (decoder->waitingCount > 0) {
    unsigned usage = decoder->waiting[0];
    --decoder->waitingCount;
    memmove(decoder->waiting, decoder->waiting + 1, decoder->waitingCount);
    return Report(decoder, usage, 0, report);
  }
  if (now - decoder->lastLook > MCE_HOLD_GAP_MS) MceDecoderEndHold(decoder);
  decoder->lastLook = now;
  if (decoder->heldUsage == RELEASED || decoder->repeatsReported >= RepeatsDue(decoder, now)) {
    return 0;
  }
  return Report(decoder, decoder->heldUsage, ++decoder->repeatsReported, report);
}
