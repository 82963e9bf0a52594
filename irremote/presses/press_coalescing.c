/* Takes waiting repeats of a held button together, so that a button stops when it is let go
   even when reports arrive faster than they are polled. */
#include "irremote/presses/press_coalescing.h"

#include <stddef.h>

void PressCoalescerReset(PressCoalescer* coalescer) { coalescer->hasHeldBack = 0; }

void PressCoalescerForgetBindings(PressCoalescer* coalescer) { coalescer->heldBack.binding = NULL; }

static int IsLaterRepeat(const RemotePress* press, const RemotePress* candidate) {
  return candidate->repeat != 0 && press->binding != NULL && candidate->binding == press->binding;
}

int TakeCoalescedPress(PressCoalescer* coalescer, NextPressFunction next, void* context,
                       RemotePress* press) {
  RemotePress candidate;
  if (coalescer->hasHeldBack) {
    *press = coalescer->heldBack;
    coalescer->hasHeldBack = 0;
  } else if (!next(context, press)) {
    return 0;
  }
  if (press->repeat == 0) return 1;
  while (next(context, &candidate)) {
    if (!IsLaterRepeat(press, &candidate)) {
      coalescer->heldBack = candidate;
      coalescer->hasHeldBack = 1;
      break;
    }
    *press = candidate;
  }
  return 1;
}
