#pragma once
// Another part of the player that subclasses the main window after the plugin did, and puts
// back the procedure it replaced when it leaves, as a subclasser does. The probe message
// shows which procedures of the chain a message passes.

#include <windows.h>

// Subclasses window with the functions of its character set.
void InstallLaterSubclass(HWND window);
// Puts back the procedure that InstallLaterSubclass replaced.
void RemoveLaterSubclass(HWND window);
// Sends the probe: "probe passed the later subclass" while it is in the chain, and the host's
// own procedure writes "probe reached the host".
void SendChainProbe(HWND window);
// The probe's message number; the host's own procedure answers it.
constexpr UINT kChainProbeMessage = WM_APP + 7;
