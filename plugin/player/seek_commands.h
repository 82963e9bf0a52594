#pragma once
// The seek commands that the remote sends for rewind and forward: a held rewind key steps back
// by one command per press, a fresh press by three; forward always sends two.

#include <windows.h>

// Backward seeks closer together than this count as one held key.
constexpr DWORD kHeldRewindGapMs = 100;

// The tick count at the previous SeekBackward.
extern DWORD lastSeekBackwardTick;

// Rewind at the tick now: three commands after a pause of kHeldRewindGapMs or more, else one.
void SeekBackward(HWND player, DWORD now);
// Forward: always two commands.
void SeekForward(HWND player);
