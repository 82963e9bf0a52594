/* Takes waiting repeats of a held button together, so that a button stops when it is let go
   even when reports arrive faster than they are polled. */
#ifndef ZEDO_IRREMOTE_PRESS_COALESCING_H
#define ZEDO_IRREMOTE_PRESS_COALESCING_H

#include "irremote/presses/remote_press.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The next waiting press, or 0 when none is waiting. */
typedef int (*NextPressFunction)(void* context, RemotePress* press);

typedef struct PressCoalescer {
  /* A press read while looking past a repeat, handed out at the next call. */
  RemotePress heldBack;
  int hasHeldBack;
} PressCoalescer;

void PressCoalescerReset(PressCoalescer* coalescer);

/* Forgets which button the held-back press came from (its binding is gone), keeping it. */
void PressCoalescerForgetBindings(PressCoalescer* coalescer);

/* The next press for the plugin: a repeat is replaced by the newest of the repeats of the same
   button that wait right behind it. A new press (repeat count 0) and a press of another button
   are never dropped. 0 when nothing waits. */
int TakeCoalescedPress(PressCoalescer* coalescer, NextPressFunction next, void* context,
                       RemotePress* press);

#ifdef __cplusplus
}
#endif

#endif
