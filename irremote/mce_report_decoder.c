/* Turns the raw input reports of a Media Center receiver into reports of the remote "mce". */
#include "irremote/mce_report_decoder.h"

#include <string.h>

/* Turns button states from the receiver into presses with repeat counts. MceDecoderTakeReport only
   records which button is held and since when, and queues new presses; MceDecoderNextReport hands
   out the queue first, then makes repeats from the time held, one per call until none is due.
   MceDecoderReset comes before both, and both need now from the same millisecond clock. */
enum { BUTTON_REPORT_ID = 2, BUTTON_REPORT_LENGTH = 2, RELEASED = 0 };

void MceDecoderReset(MceReportDecoder* decoder) { memset(decoder, 0, sizeof *decoder); }

static void Press(MceReportDecoder* decoder, unsigned usage, unsigned now) {
  /* The same button reported again while held is no new press, so its repeat timing runs on; after
     a release it counts as new. */
  if (usage == decoder->heldUsage) return;
  decoder->heldUsage = usage;
  decoder->heldSince = now;
  decoder->repeatsReported = 0;
  if (decoder->waitingCount < MCE_WAITING_PRESSES) {
    decoder->waiting[decoder->waitingCount++] = (unsigned char)usage;
  }
}

int MceDecoderTakeReport(MceReportDecoder* decoder, unsigned usagePage, unsigned usage,
                         const unsigned char* report, unsigned length, unsigned now) {
  if (usagePage != MCE_USAGE_PAGE || usage != MCE_USAGE) return 0;
  if (length != BUTTON_REPORT_LENGTH || report[0] != BUTTON_REPORT_ID) return 0;
  if (report[1] == RELEASED) {
    /* Ends the repeats only: presses still queued are handed out, so a tap shorter than the
       polling interval is not lost. */
    decoder->heldUsage = RELEASED;
  } else {
    Press(decoder, report[1], now);
  }
  return 1;
}

/* The repeats due for the held button at now. */
static unsigned long RepeatsDue(const MceReportDecoder* decoder, unsigned now) {
  /* Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFFB to 5 gives 10. */
  unsigned held = now - decoder->heldSince;
  if (held < MCE_FIRST_REPEAT_MS) return 0;
  /* The 1 is the repeat due exactly at MCE_FIRST_REPEAT_MS; each full interval after it adds
     another. */
  return 1 + (held - MCE_FIRST_REPEAT_MS) / MCE_REPEAT_INTERVAL_MS;
}

static int Report(MceReportDecoder* decoder, unsigned usage, unsigned long repeat,
                  RemoteReport* report) {
  report->repeat = repeat;
  report->buttonLength = MceButtonName(usage, decoder->name);
  /* Points into the decoder, so the next report made overwrites this name. */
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
  if (decoder->heldUsage == RELEASED || decoder->repeatsReported >= RepeatsDue(decoder, now)) {
    return 0;
  }
  return Report(decoder, decoder->heldUsage, ++decoder->repeatsReported, report);
}
