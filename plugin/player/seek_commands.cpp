// Rewind and forward as host commands, with the gap that tells a held rewind from a fresh one.
#include "plugin/player/seek_commands.h"

#include "plugin/host_contract.h"
#include "plugin/player/player_queries.h"

DWORD lastSeekBackwardTick = 0;

void SeekBackward(HWND player, DWORD now) {
  // Unsigned difference: the wrap of the tick count does no harm.
  if (now - lastSeekBackwardTick >= kHeldRewindGapMs) {
    SendHostCommand(player, HostCommand::kRewind);
    SendHostCommand(player, HostCommand::kRewind);
  }
  SendHostCommand(player, HostCommand::kRewind);
  lastSeekBackwardTick = now;
}

void SeekForward(HWND player) {
  SendHostCommand(player, HostCommand::kForward);
  SendHostCommand(player, HostCommand::kForward);
}
