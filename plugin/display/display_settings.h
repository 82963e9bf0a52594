#pragma once
// The display's settings as the IR library reports them, or the defaults where it reports
// nothing (a library without IR_GetDisplaySettings, or none loaded).

#include "irremote/ir_display_settings.h"
#include "plugin/display/display_layout.h"

struct DisplaySettings {
  bool show = true;
  DisplayPlace place = DisplayPlace::kBottom;
  unsigned milliseconds = IR_DISPLAY_DEFAULT_MILLISECONDS;
};

// Asked at each show: the library answers from what it has read, without touching the file.
DisplaySettings CurrentDisplaySettings();
