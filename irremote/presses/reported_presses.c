/* Turns the reports of every source into the presses that the button map lets through: each
   report goes through the map, is kept as the last one for the status, and the waiting repeats
   of a held button are taken together. Sources are read in their order. */
#include "irremote/presses/reported_presses.h"

#include <stddef.h>
#include <string.h>

#include "irremote/map/button_lookup.h"

void ReportedPressesOpen(ReportedPresses* presses, const ReportSource* sources, unsigned count) {
  memset(presses, 0, sizeof *presses);
  presses->sources = sources;
  presses->sourceCount = count;
}

void ReportedPressesReset(ReportedPresses* presses) {
  PressCoalescerReset(&presses->coalescer);
  presses->skippingRepeats = 0;
}

static void CopyName(char* destination, const char* name, unsigned length) {
  if (length >= REPORTED_NAME_SIZE) length = REPORTED_NAME_SIZE - 1;
  memcpy(destination, name, length);
  destination[length] = '\0';
}

/* Keeps report as the last one, with binding (NULL when none let it through). */
static void RecordReport(LastReport* last, const RemoteReport* report, ButtonTable table,
                         const ButtonBinding* binding) {
  const ButtonBinding* named = binding;
  if (named == NULL) {
    named = FindButtonBindingByName(table, report->remote, report->remoteLength, report->button,
                                    report->buttonLength);
  }
  last->seen = 1;
  CopyName(last->remote, report->remote, report->remoteLength);
  CopyName(last->button, report->button, report->buttonLength);
  last->repeat = report->repeat;
  last->passed = binding != NULL;
  last->hasBinding = named != NULL;
  if (named != NULL) last->binding = *named;
  last->binding.remote = NULL;
  last->binding.button = NULL;
}

/* The press that report gives through the map, if any; the report is recorded either way. */
static int PressOfReport(ReportedPresses* presses, const RemoteReport* report, RemotePress* press) {
  const ButtonBinding* binding =
      FindButtonBinding(presses->table, report->remote, report->remoteLength, report->button,
                        report->buttonLength, report->repeat);
  RecordReport(&presses->last, report, presses->table, binding);
  if (binding == NULL || binding->keyCode == BUTTON_MAP_NOTHING) return 0;
  press->keyCode = binding->keyCode;
  press->argument = binding->argument;
  press->repeat = report->repeat;
  press->binding = binding;
  return 1;
}

/* 1 for a repeat passed over after learning; a new press ends the skipping. */
static int IsSkippedRepeat(ReportedPresses* presses, const RemoteReport* report) {
  if (report->repeat == 0) presses->skippingRepeats = 0;
  return presses->skippingRepeats;
}

static int NextPress(void* context, RemotePress* press) {
  ReportedPresses* presses = (ReportedPresses*)context;
  RemoteReport report;
  unsigned i;
  for (i = 0; i < presses->sourceCount; ++i) {
    const ReportSource* source = &presses->sources[i];
    while (source->next(source->source, &report)) {
      if (!IsSkippedRepeat(presses, &report) && PressOfReport(presses, &report, press)) return 1;
    }
  }
  return 0;
}

int ReadReportedPress(ReportedPresses* presses, ButtonTable table, RemotePress* press) {
  presses->table = table;
  return NextPress(presses, press);
}

int TakeReportedPress(ReportedPresses* presses, ButtonTable table, RemotePress* press) {
  presses->table = table;
  return TakeCoalescedPress(&presses->coalescer, NextPress, presses, press);
}

int TakeLearnedReport(ReportedPresses* presses, ButtonTable table, RemoteReport* report) {
  unsigned i;
  PressCoalescerReset(&presses->coalescer);
  presses->skippingRepeats = 1;
  for (i = 0; i < presses->sourceCount; ++i) {
    const ReportSource* source = &presses->sources[i];
    if (source->next(source->source, report)) {
      RecordReport(&presses->last, report, table,
                   FindButtonBinding(table, report->remote, report->remoteLength, report->button,
                                     report->buttonLength, report->repeat));
      return 1;
    }
  }
  return 0;
}
