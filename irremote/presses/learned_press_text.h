/* A report taken for learning as IR_LearnPress writes it (ir_learning.h):
   "REMOTE<TAB>BUTTON<TAB>REPEAT". */
#ifndef ZEDO_IRREMOTE_LEARNED_PRESS_TEXT_H
#define ZEDO_IRREMOTE_LEARNED_PRESS_TEXT_H

#include "irremote/presses/remote_report.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes report into text, cut to size - 1 bytes at a whole UTF-8 character and terminated;
   returns the length written. size is at least 1. */
unsigned WriteLearnedPress(const RemoteReport* report, char* text, unsigned size);

#ifdef __cplusplus
}
#endif

#endif
