#pragma once
// Watching the dialogs that the plugin opens on the host's thread: message boxes are
// recorded and answered with OK; the about box is captured, its status panel read, and
// closed.

#include "host/host_options.h"

void StartDialogWatch(const HostOptions& options);
// A new cycle of init, config and quit: --config-again asks again.
void NewDialogWatchCycle();
void StopDialogWatch();
