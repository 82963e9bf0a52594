#!/usr/bin/env bash
# End to end with a real LIRC daemon: lircd reports button presses over the network, the
# plugin's IR library reads them, and the test host records the player commands they become.
# Without a daemon, init shows the IR port error box. Exit 77 when lircd is not installed.
# Usage: lircd_e2e.sh HOST_EXE PLUGIN_DLL
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
host_exe=$1
plugin_dll=$2
wine_run="$here/../../scripts/wine64-run"
# shellcheck source=../../scripts/lib/common.sh
source "$here/../../scripts/lib/common.sh"
# shellcheck source=../../scripts/lib/lircd.sh
source "$here/../../scripts/lib/lircd.sh"

if ! lircd_available; then
  echo "skipped: lircd and irsend are not installed"
  exit 77
fi
zedo_need_display "$@" || { echo "skipped: no X display and no xvfb-run"; exit 77; }

work="$(mktemp -d)"
host_pid=
cleanup() {
  [ -z "$host_pid" ] || kill "$host_pid" 2>/dev/null || true
  lircd_stop
  rm -rf "$work"
}
trap cleanup EXIT

# Runs the host with the plugin in the background; its output goes to $work/$1.out.
start_host() {
  local name=$1 run_ms=$2
  mkdir -p "$work/$name-temp"
  "$wine_run" "$host_exe" --plugin "$(windows_path "$plugin_dll")" \
    --temp "$(windows_path "$work/$name-temp")" --run-ms "$run_ms" >"$work/$name.out" 2>&1 &
  host_pid=$!
}

finish_host() {
  local name=$1 status=0
  wait "$host_pid" || status=$?
  host_pid=
  if [ "$status" -ne 0 ]; then
    echo "FAIL: host run '$name' exited with $status"
    cat "$work/$name.out"
    return 1
  fi
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- Button presses become player commands --------------------------------------------------
# Each entry: button[:repeat] and the commands it must produce (wParam lParam, ';' between).
presses=(
  "KEY_PLAY|40045 0"
  "KEY_PAUSE|40046 0"
  "KEY_STOP|40047 0"
  "KEY_NEXT|40048 0"
  "KEY_PREVIOUS|40044 0"
  "KEY_CHANNELUP|40048 0"
  "KEY_CHANNELDOWN|40044 0"
  "KEY_VOLUMEUP|40058 0"
  "KEY_VOLUMEDOWN|40059 0"
  "KEY_OK|"
  "KEY_VOLUMEUP|40060 0;40060 0"
  "KEY_VOLUMEDOWN|40061 0;40061 0;40061 0"
  "KEY_OK|"
  "KEY_VOLUMEDOWN|40059 0"
  "KEY_FASTFORWARD|40060 0;40060 0"
  "KEY_POWER|"
  "KEY_LEFT|40383 40382"
  "KEY_RIGHT|40383 40383"
  "KEY_MENU|40192 0"
  "KEY_ZOOM|40337 0"
  "KEY_PLAY:1|40045 0"
  "KEY_REWIND|40061 0;40061 0;40061 0"
)

lircd_start "$work/lircd"
export ZEDO_LIRC="127.0.0.1:$LIRCD_PORT"
start_host presses 12000
if ! lircd_wait_clients 1 240; then
  fail "the plugin did not connect to lircd"
  cat "$work/presses.out"
else
  : >"$work/expected"
  for entry in "${presses[@]}"; do
    press=${entry%%|*}
    commands=${entry#*|}
    button=${press%%:*}
    repeat=0
    [ "$press" = "$button" ] || repeat=${press#*:}
    # The last press is a backward seek: keep it well apart from the previous one.
    [ "$button" != KEY_REWIND ] || sleep 1
    lircd_press "$button" "$repeat"
    sleep 0.15
    [ -z "$commands" ] || tr ';' '\n' <<<"$commands" >>"$work/expected"
  done
fi
finish_host presses || failures=$((failures + 1))
tr -d '\r' <"$work/presses.out" | awk '$1 == "command" { print $2, $3 }' >"$work/received"
if ! diff -u "$work/expected" "$work/received"; then
  fail "the player commands differ from the button presses (expected -, received +)"
fi
grep -q '^box ' "$work/presses.out" && fail "a message box appeared: $(grep '^box ' "$work/presses.out")"
lircd_stop

# --- No daemon: the IR port error box -------------------------------------------------------
ZEDO_LIRC="127.0.0.1:$(lircd_free_port)"
export ZEDO_LIRC
start_host nodaemon 500
finish_host nodaemon || failures=$((failures + 1))
underscores=$(printf '_%.0s' $(seq 42))
expected_box="box ZEDO Remote Error|IR Port Either Not Found Or Used By Other Software\\n$underscores\\nIR Remote Inactive"
if ! tr -d '\r' <"$work/nodaemon.out" | grep -qxF "$expected_box"; then
  fail "no IR port error box without a daemon; host said:"
  cat "$work/nodaemon.out"
fi
tr -d '\r' <"$work/nodaemon.out" | grep -q '^command ' && fail "commands without a daemon"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS: lircd presses became the right player commands; no daemon gave the IR port box"
