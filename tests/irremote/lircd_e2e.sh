#!/usr/bin/env bash
# End to end with a real LIRC daemon: lircd reports button presses over the network, the
# plugin's IR library reads them, and the test host records the player commands they become.
# The about box shows the status and copies the last button as a lircrc block. The daemon may
# start after the player; an unusable address shows the IR port error box.
# Exit 77 when lircd is not installed.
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
  [ -n "${ZEDO_KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# Runs the host with the plugin in the background, with any further host options; its output
# goes to $work/$1.out.
start_host() {
  local name=$1 run_ms=$2
  shift 2
  mkdir -p "$work/$name-temp"
  WINEDEBUG=-all,+debugstr "$wine_run" "$host_exe" --plugin "$(windows_path "$plugin_dll")" \
    --temp "$(windows_path "$work/$name-temp")" --run-ms "$run_ms" "$@" >"$work/$name.out" 2>&1 &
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
  "KEY_OK:1|"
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
  "KEY_PLAY:1|"
  "KEY_REWIND|40061 0;40061 0;40061 0"
  "KEY_PLAYPAUSE|40045 0"
  "KEY_PLAYPAUSE|40046 0"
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

# --- A button map: its own names, a remote filtered out, repeat and delay, a changed file ---
# Waits up to 20 s until the host's output has a line with text.
await_output() {
  local name=$1 text=$2 deadline=$((SECONDS + 20))
  until [ -f "$work/$name.out" ] && tr -d '\r' <"$work/$name.out" | grep -qF -- "$text"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

commands_of() { tr -d '\r' <"$work/$1.out" | awk '$1 == "command" { print $2, $3 }'; }

map_entry() {
  printf 'begin\n  prog = gen_zedo\n  remote = %s\n  button = %s\n  config = %s\n%send\n' "$@"
}

write_first_map() {
  {
    echo "# gen_zedo's buttons on the custom remote; the TV remote is left out"
    map_entry custom KEY_PLAYPAUSE play ""
    map_entry custom KEY_GREEN stop ""
    map_entry custom vol_up volume-up $'  repeat = 2\n  delay = 3\n'
    map_entry custom KEY_RED jump ""
    printf 'begin\n  prog = irexec\n  button = KEY_PLAYPAUSE\n  config = echo\nend\n'
    echo "#!gen_zedo no-built-in-buttons"
  } >"$work/map.lircrc"
}

write_second_map() {
  {
    map_entry custom KEY_GREEN pause ""
    map_entry custom KEY_RED play $'  flags = once\n'
  } >"$work/map.lircrc"
}

LIRCD_MORE_REMOTES=("custom KEY_PLAYPAUSE KEY_GREEN KEY_RED vol_up" "tv KEY_PLAYPAUSE KEY_GREEN")
lircd_start "$work/lircd-map"
export ZEDO_LIRC="127.0.0.1:$LIRCD_PORT"
write_first_map
ZEDO_LIRCRC="$(windows_path "$work/map.lircrc")" start_host map 8000
# Each press on its own poll: 80 ms apart.
map_presses=("custom KEY_PLAYPAUSE 0" "tv KEY_PLAYPAUSE 0" "custom KEY_GREEN 0" "tv KEY_GREEN 0"
  "devinput KEY_PLAY 0" "custom KEY_RED 0")
for repeat in 0 1 2 3 4 5 6 7 8; do map_presses+=("custom vol_up $repeat"); done
if ! lircd_wait_clients 1 240; then
  fail "the plugin did not connect to lircd with a button map"
elif ! await_output map "map.lircrc:26: unknown function 'jump'; the entry is skipped"; then
  fail "no message for the map's faulty entry"
else
  for press in "${map_presses[@]}"; do
    # shellcheck disable=SC2086 # remote, button and repeat count
    if [ "${press%% *}" = devinput ]; then lircd_press ${press#* }; else lircd_press_on $press; fi
    sleep 0.08
  done
  write_second_map
  # The changed file is read within a second or so; its faulty entry tells when.
  if ! await_output map "'flags' is not supported; the entry is skipped"; then
    fail "the changed map file was not read again"
  fi
  lircd_press_on custom KEY_GREEN
  await_output map "command 40046" || fail "the changed map did not bind KEY_GREEN to pause"
fi
finish_host map || failures=$((failures + 1))
printf '40045 0\n40047 0\n40058 0\n40058 0\n40058 0\n40058 0\n40046 0\n' >"$work/map-expected"
if ! commands_of map | diff -u "$work/map-expected" -; then
  fail "the button map gave other commands (expected -, received +)"
fi
lircd_stop

# --- WinLIRC's dialect: reply blocks after a reload, hexadecimal repeat counts, release names -
# A daemon that sends a script, line by line, to the first client and keeps it until the end.
winlirc_daemon() {
  /usr/bin/python3 - "$1" <<'PY'
import socket, sys, time
lines = ["BEGIN", "SIGHUP", "END", "0000000000001234 00 Play mceusb",
         "0000000000001234 00 Play_UP mceusb", "BEGIN", "SIGHUP", "END"]
lines += ["0000000000005678 %s Vol+ mceusb" % count for count in ("00", "06", "0a", "0b", "10")]
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(1)
open(sys.argv[1], "w").write(str(server.getsockname()[1]))
client, _ = server.accept()
time.sleep(0.3)
for line in lines:
    client.sendall((line + "\r\n").encode())
    time.sleep(0.08)
client.recv(1)
PY
}

{
  map_entry '*' Play play ""
  map_entry mceusb Vol+ volume-up $'  repeat = 5\n'
} >"$work/winlirc.lircrc"
winlirc_daemon "$work/winlirc.port" &
daemon_pid=$!
until [ -s "$work/winlirc.port" ]; do sleep 0.05; done
ZEDO_LIRC="127.0.0.1:$(cat "$work/winlirc.port")" \
  ZEDO_LIRCRC="$(windows_path "$work/winlirc.lircrc")" start_host winlirc 4000
finish_host winlirc || failures=$((failures + 1))
kill "$daemon_pid" 2>/dev/null || true
wait "$daemon_pid" 2>/dev/null || true
# Counts 00, 06, 0b and 10 pass repeat = 5 (0, 6, 11, 16); 0a (10) does not.
printf '40045 0\n40058 0\n40058 0\n40058 0\n40058 0\n' >"$work/winlirc-expected"
if ! commands_of winlirc | diff -u "$work/winlirc-expected" -; then
  fail "WinLIRC's dialect gave other commands (expected -, received +)"
fi

# --- The about box: what the remote is doing, and the last button as a lircrc block ---------
# The block on the clipboard must read back as a valid button map with zedo-buttons check.
buttons_exe="$(dirname "$host_exe")/zedo-buttons.exe"
lircd_start "$work/lircd-about"
ZEDO_LIRC="127.0.0.1:$LIRCD_PORT" start_host about 6000 --config --about-ms 5000 --about-copy
if ! lircd_wait_clients 1 60; then
  fail "the plugin did not connect to lircd with the about box open"
else
  sleep 0.5
  lircd_press KEY_VOLUMEUP
fi
finish_host about || failures=$((failures + 1))
about_text() { tr -d '\r' <"$work/about.out" | sed -n 's/^about-text //p'; }
about_text | grep -qxF "Server: connected to 127.0.0.1:$LIRCD_PORT" ||
  fail "the about box does not say it is connected: $(about_text)"
about_text | grep -qxF "Last button: devinput KEY_VOLUMEUP, repeat 0: volume-up (built-in buttons)" ||
  fail "the about box does not show the last button: $(about_text)"
tr -d '\r' <"$work/about.out" | grep -q '^command 40058 0' ||
  fail "the press did not reach the player while the about box was open"
tr -d '\r' <"$work/about.out" | sed -n 's/^clipboard //p' >"$work/copied.lircrc"
grep -qx '    button = KEY_VOLUMEUP' "$work/copied.lircrc" ||
  fail "the clipboard holds no block for the button: $(cat "$work/copied.lircrc")"
if WINEDEBUG=-all "$wine_run" "$buttons_exe" check "$(windows_path "$work/copied.lircrc")" \
  >"$work/copied.check" 2>&1; then
  tr -d '\r' <"$work/copied.check" | grep -q '^devinput  *KEY_VOLUMEUP  *volume-up  *1  *0' ||
    fail "zedo-buttons read another table from the block: $(cat "$work/copied.check")"
else
  fail "zedo-buttons check refused the copied block: $(cat "$work/copied.check")"
fi
lircd_stop

# --- Any start order: the player first, the daemon a few seconds later ----------------------
late_port=$(lircd_free_port)
ZEDO_LIRC="127.0.0.1:$late_port" start_host late 20000
if ! await_output late init; then
  fail "the host did not start"
else
  sleep 2
  lircd_start "$work/lircd-late" "$late_port"
  started=$EPOCHREALTIME
  if ! lircd_wait_clients 1 10; then
    fail "the plugin did not connect to the daemon that started after it"
  else
    connected=$EPOCHREALTIME
    lircd_press KEY_STOP
    if await_output late "command 40047"; then
      awk -v a="$started" -v b="$connected" -v c="$EPOCHREALTIME" 'BEGIN {
        printf "late daemon: connected %.0f ms after it started, first command after %.0f ms\n",
          (b - a) * 1000, (c - a) * 1000 }'
    else
      fail "a press on the late daemon gave no command"
    fi
  fi
fi
finish_host late || failures=$((failures + 1))
grep -q '^box ' "$work/late.out" && fail "a message box appeared: $(grep '^box ' "$work/late.out")"
lircd_stop

# --- An address that cannot be used: the IR port error box ----------------------------------
ZEDO_LIRC="127.0.0.1:0" start_host unusable 500
finish_host unusable || failures=$((failures + 1))
underscores=$(printf '_%.0s' $(seq 42))
expected_box="box ZEDO Remote Error|IR Port Either Not Found Or Used By Other Software\\n$underscores\\nIR Remote Inactive"
if ! tr -d '\r' <"$work/unusable.out" | grep -qxF "$expected_box"; then
  fail "no IR port error box for an unusable address; host said:"
  cat "$work/unusable.out"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS: lircd presses became the right player commands, with and without a button map;"
echo "      WinLIRC's dialect understood; the about box told what the remote did and copied its"
echo "      block; a late daemon served; an unusable address gave the box"
