/* Turns the reports of every source into the presses that the button map lets through: each
   report goes through the map, is kept as the last one for the status, and the waiting repeats
   of a held button are taken together. Sources are read in their order. */
#ifndef ZEDO_IRREMOTE_REPORTED_PRESSES_H
#define ZEDO_IRREMOTE_REPORTED_PRESSES_H

#include "irremote/map/button_map.h"
#include "irremote/presses/press_coalescing.h"
#include "irremote/presses/remote_press.h"
#include "irremote/presses/remote_report.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The longest remote or button name kept for the last report; longer ones are cut. */
#define REPORTED_NAME_SIZE 64

/* The last report of a button from any source, and what the button map made of it. */
typedef struct LastReport {
  int seen;
  char remote[REPORTED_NAME_SIZE];
  char button[REPORTED_NAME_SIZE];
  unsigned long repeat;
  /* 1: a binding let it through; 0 with a binding: the first binding that names the button
     held this repeat back; no binding: none names it. */
  int passed;
  int hasBinding;
  ButtonBinding binding;
} LastReport;

typedef struct ReportedPresses {
  const ReportSource* sources;
  unsigned sourceCount;
  PressCoalescer coalescer;
  LastReport last;
  /* The map of the call under way. */
  ButtonTable table;
  /* Set by learning: repeats are passed over until a new press, since the first report of
     the button held may have gone to learning. */
  int skippingRepeats;
} ReportedPresses;

/* Starts reading from count sources, with no last report. */
void ReportedPressesOpen(ReportedPresses* presses, const ReportSource* sources, unsigned count);

/* Forgets the press held back by the coalescing and the learning; the last report is kept. */
void ReportedPressesReset(ReportedPresses* presses);

/* The next press that table lets through, from what the sources have now, one report after
   the other; 0 when none. */
int ReadReportedPress(ReportedPresses* presses, ButtonTable table, RemotePress* press);

/* As ReadReportedPress, with the waiting repeats of a held button taken together. */
int TakeReportedPress(ReportedPresses* presses, ButtonTable table, RemotePress* press);

/* For learning: the next report from the sources, whatever table says of it, kept as the last
   one; 0 when none waits. The press held back by the coalescing is dropped, and the presses
   taken next begin with a new press: the repeats of a button held while learning would act
   without their first report. */
int TakeLearnedReport(ReportedPresses* presses, ButtonTable table, RemoteReport* report);

#ifdef __cplusplus
}
#endif

#endif
