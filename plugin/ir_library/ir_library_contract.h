#pragma once
// The functions of the IR receiver library that the plugin calls (callee pops).

#include <windows.h>

#include <cstdint>

#include "irremote/ir_display_settings.h"

// (host window, 0, 0, 0): the low byte of the result is nonzero when the receiver is open.
using IrOpenFunction = uint32_t(__stdcall*)(HWND window, uint32_t, uint32_t, uint32_t);
// (host window, 0): the result is not used.
using IrCloseFunction = uint32_t(__stdcall*)(HWND window, uint32_t);
// (address of a zeroed variable): the low 16 bits of the result are the key code.
using IrGetKeyCodeFunction = uint32_t(__stdcall*)(uint32_t* keyState);
// (part, text, size): optional; writes the status part as CR LF text, returns its length.
using IrGetStatusFunction = uint32_t(__stdcall*)(uint32_t part, char* text, uint32_t size);
// (window, message): optional; from then on the library posts message to window when a report
// is waiting (one post at a time, until the next IR_GetKeyCode), until IR_Close.
using IrSetReportNotifyFunction = uint32_t(__stdcall*)(HWND window, uint32_t message);
// (settings, size): optional; fills the first size bytes of settings with the display
// settings in force, returns how many it filled.
using IrGetDisplaySettingsFunction = uint32_t(__stdcall*)(IrDisplaySettings* settings,
                                                          uint32_t size);
// (text, size): optional; takes the next raw press for learning, whatever the button map says,
// as "REMOTE<TAB>BUTTON<TAB>REPEAT"; returns its length, 0 when none waits.
using IrLearnPressFunction = uint32_t(__stdcall*)(char* text, uint32_t size);
// (): optional; has the button map and settings.ini read again at once.
using IrRereadFilesFunction = uint32_t(__stdcall*)();
