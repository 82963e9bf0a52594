#pragma once
// What the plugin uses of the host player: its poll timer and its WM_COMMAND numbers.

#include <windows.h>

#include <cstdint>

// The poll timer on the host's main window.
constexpr UINT_PTR kPollTimerId = 10023;
constexpr UINT kPollIntervalMs = 33;

// Host command numbers, sent as WM_COMMAND wParam.
namespace HostCommand {
constexpr WPARAM kPreviousTrack = 40044;
constexpr WPARAM kPlay = 40045;
constexpr WPARAM kPause = 40046;
constexpr WPARAM kStop = 40047;
constexpr WPARAM kNextTrack = 40048;
constexpr WPARAM kVolumeUp = 40058;
constexpr WPARAM kVolumeDown = 40059;
constexpr WPARAM kForward = 40060;
constexpr WPARAM kRewind = 40061;
constexpr WPARAM kVisualization = 40192;
constexpr WPARAM kVideoFullSize = 40337;
constexpr WPARAM kVisualizationStep = 40383;  // lParam 40382 or 40383
}  // namespace HostCommand
