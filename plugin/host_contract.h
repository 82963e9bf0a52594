#pragma once
// What the plugin uses of the host player: its poll timer, its WM_COMMAND numbers and its
// state query.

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

// The state query: SendMessage(window, kHostQueryMessage, 0, kStatusQuery) answers with a
// PlayerState.
constexpr UINT kHostQueryMessage = WM_USER;
constexpr LPARAM kStatusQuery = 104;

enum PlayerState : LRESULT { kPlayerStopped = 0, kPlayerPlaying = 1, kPlayerPaused = 3 };
