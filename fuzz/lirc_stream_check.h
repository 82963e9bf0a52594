#pragma once
// Reading button presses from a hostile LIRC server's line stream as IRRemote.dll does, with
// the checks that every outcome must pass. Shared by the fuzzer and the regression tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "irremote/map/button_map.h"

// A small map read from lircrc text, in this order: KEY_PLAY of remote tv is play (2037), any
// button of remote dvd is stop (2038), KEY_VOLUMEUP is volume-up (2000) with repeat 3 and
// delay 2, KEY_OK is zoom (2044) with repeat 1 and delay 1, KEY_PLAY_UP is pause (2032).
ButtonTable smallParsedButtonTable();

struct LircStreamOutcome {
  std::string fault;  // empty when every check passed
  // "keyCode/repeat" of each press that the plugin gets, with each table.
  std::vector<std::string> builtInPresses;
  std::vector<std::string> smallMapPresses;
};

// Plays the input (see receive_script.h) to a LircReportReader, the source of a
// ReportedPresses, polled as IR_GetKeyCode does (the receives allowed, then TakeReportedPress)
// until the script has been played and a poll finds nothing, once with the built-in table and
// once with the small map. Checks: the reader gives the reports of lirc_stream_model.h; the
// plugin gets the presses that they set off (lookup_model.h), each with the key code of its
// binding, in order, where only a repeat that a repeat of the same binding follows may be left
// out; the last report is kept with its outcome; the receives are those that
// ScriptedConnection allows; the polls end.
LircStreamOutcome checkLircStream(const uint8_t* data, size_t size);
