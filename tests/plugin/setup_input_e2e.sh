#!/usr/bin/env bash
# The remote's setup driven as a person drives it: real X input events (xdotool) on the windows
# of the test host, which leaves every dialog to them (--by-hand), and presses from a real LIRC
# daemon on loopback. Set up... is clicked, a press learns a button, its function and number
# are chosen with the keyboard, Enter saves; after the save Tab and a choice reach the repeat
# policy and Escape asks whether to save it, answered with a click. The saved map's bytes and
# the host's lines are checked; the setup after the first save is captured as a PNG file in
# OUT_DIR (setup_input_saved.png) to be looked at.
# Keys go to the window that has the X focus: the test runs on an X display, with a Wine prefix
# and server, of its own (the prefix is made once, in OUT_DIR), so that no window of another
# test can take the focus while it types.
# Exit 77 when xdotool, ImageMagick's import, lircd or xvfb-run are not available.
# Usage: setup_input_e2e.sh HOST_EXE PLUGIN_DLL OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
host_exe=$1
plugin_dll=$2
out_dir=$3
# shellcheck source=../../scripts/lib/common.sh
source "$here/../../scripts/lib/common.sh"
# shellcheck source=../../scripts/lib/lircd.sh
source "$here/../../scripts/lib/lircd.sh"

for tool in xdotool import; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
lircd_available || { echo "skipped: lircd and irsend are not installed"; exit 77; }
command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 77; }
if [ -z "${ZEDO_SETUP_INPUT_DISPLAY:-}" ]; then
  exec env ZEDO_SETUP_INPUT_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
export WINEPREFIX="$out_dir/setup-input-wineprefix"
export WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "making the Wine prefix $WINEPREFIX"
  # Without the .NET and HTML engines, whose installers would wait for an answer.
  WINEDLLOVERRIDES="mscoree,mshtml=" "$ZEDO_WINE64" wineboot -i >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w
fi
zedo_wine_unmanaged "$ZEDO_WINE64"

# The setup's labels (plugin/setup/setup_dialog.h).
pressed_label=1202
range_label=1206
message_label=1210
# How long a step may wait for what it caused: far beyond a poll tick on a loaded machine.
wait_seconds=30

work="$(mktemp -d)"
host_pid=
cleanup() {
  [ -z "$host_pid" ] || kill "$host_pid" 2>/dev/null || true
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  lircd_stop
  [ -n "${ZEDO_KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- the host's lines:"
  tr -d '\r' <"$work/host.out"
  exit 1
}

host_lines() { tr -d '\r' <"$work/host.out"; }
line_count() { host_lines | wc -l; }

# Waits until a line after the first $1 lines of the host's output is exactly $2 (starts with it
# when $3 is -F).
await_line_after() {
  local skip=$1 line=$2 match=${3:--xF} deadline=$((SECONDS + wait_seconds))
  until host_lines | tail -n +"$((skip + 1))" | grep -q "$match" -- "$line"; do
    kill -0 "$host_pid" 2>/dev/null || fail "the host ended while waiting for: $line"
    [ "$SECONDS" -lt "$deadline" ] || fail "no line: $line"
    sleep 0.05
  done
}
await_line() { await_line_after 0 "$@"; }

# The centre of the push button of the dialog captioned $1 whose text starts with $2, from the
# last dialog-button line for it: "X Y".
button_centre() {
  host_lines | { grep -F -- "dialog-button $1|$2" || true; } | tail -n 1 |
    awk '{ print $(NF - 1), $NF }'
}

# An X window by its exact title, once it is there.
window_titled() {
  timeout "$wait_seconds" xdotool search --sync --name "^$1\$" | head -n 1
}

# Input as a person gives it; the pointer moves by a pixel after each action, since Wine takes
# some events only when the next one arrives.
nudge() { xdotool mousemove_relative 1 0; }
click_at() {
  # shellcheck disable=SC2086 # "X Y"
  xdotool mousemove $1 click 1
  nudge
}
keys_to() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" key --delay 60 "$@"
  nudge
}

crlf() { printf '%s\r\n' "$@"; }
block() {
  crlf begin "    prog   = gen_zedo" "    remote = devinput" "    button = KEY_POWER" \
    "    config = $1" "    repeat = $2" "    delay  = 0" end
}

# Another program's block with CR LF line ends: the setup appends its own and keeps these bytes.
map="$work/lircrc"
crlf "# my remote" begin "    prog = irexec" "    button = KEY_POWER" "    config = shutdown" \
  end >"$map"
# The map as each save must leave it: the block after a blank line.
expect_map() {
  local file=$1
  shift
  { cat "$map.original" && crlf "" && block "$@"; } >"$file"
}
cp "$map" "$map.original"
expect_map "$work/first-save" "next 3" 0
expect_map "$work/second-save" "next 3" 1

lircd_start "$work/lircd"
mkdir -p "$work/temp"
: >"$work/host.out"
ZEDO_LIRC="127.0.0.1:$LIRCD_PORT" ZEDO_LIRCRC="$(windows_path "$map")" \
  "$ZEDO_WINE64" "$host_exe" --plugin "$(windows_path "$plugin_dll")" \
  --temp "$(windows_path "$work/temp")" --config --by-hand --about-ms 300000 \
  >"$work/host.out" 2>&1 &
host_pid=$!

await_line "about-open ZEDO Remote"
await_line "dialog-button ZEDO Remote|Set &up" -F
lircd_wait_clients 1 "$wait_seconds" || fail "the plugin did not connect to lircd"
about=$(window_titled "ZEDO Remote")
[ -n "$about" ] || fail "no X window titled ZEDO Remote"

# Set up... with the mouse.
setup_button=$(button_centre "ZEDO Remote" "Set &up")
[ -n "$setup_button" ] || fail "the about box has no Set up button"
click_at "$setup_button"
await_line "setup-open Remote setup"
setup=$(window_titled "Remote setup")
[ -n "$setup" ] || fail "no X window titled Remote setup"

# A press learns the button: a new row, selected.
mark=$(line_count)
lircd_press KEY_POWER
await_line_after "$mark" "setup-label $pressed_label Pressed: devinput KEY_POWER"

# The function with its mnemonic and a letter, the number after Tab, Enter saves.
keys_to "$setup" alt+f n
await_line_after "$mark" "setup-label $range_label tracks, 1 to 65535"
mark=$(line_count)
keys_to "$setup" Tab 3
# A typed number clears the message: the number field has it.
await_line_after "$mark" "setup-label $message_label "
keys_to "$setup" Return
await_line_after "$mark" "setup-label $message_label Saved to $(windows_path "$map")."
await_line_after "$mark" "setup-label $message_label Saved. The remote uses the new buttons now."
cmp -s "$map" "$work/first-save" || fail "the first save wrote other bytes: $(od -c "$map")"
import -window "$setup" "$out_dir/setup_input_saved.png" || fail "no capture of the setup"

# The keyboard still works after the save: Tab leaves the number for the repeat policy, Down
# chooses the next one (which empties the message), Escape asks about the unsaved change.
mark=$(line_count)
keys_to "$setup" Tab Down
await_line_after "$mark" "setup-label $message_label "
keys_to "$setup" Escape
await_line_after "$mark" "box Remote setup|Save the changes before closing?"
await_line_after "$mark" "dialog-button Remote setup|&Yes" -F
yes_button=$(button_centre "Remote setup" "&Yes")
[ -n "$yes_button" ] || fail "the close prompt has no Yes button"
click_at "$yes_button"
await_line_after "$mark" "setup-closed"
cmp -s "$map" "$work/second-save" || fail "the save at closing wrote other bytes: $(od -c "$map")"

# The about box closes with Escape, and the host ends.
keys_to "$about" Escape
status=0
wait "$host_pid" || status=$?
host_pid=
[ "$status" -eq 0 ] || fail "the host exited with $status"
boxes=$(host_lines | grep -c '^box ' || true)
[ "$boxes" -eq 1 ] || fail "$boxes message boxes instead of the close prompt alone"
! host_lines | grep -q '^command ' || fail "a press reached the player while the setup was open"
echo "PASS: Set up... clicked, a press learned, chosen and saved with the keyboard; Tab, a"
echo "      choice and Escape after the save; the close prompt's Yes saved; capture in"
echo "      $out_dir/setup_input_saved.png"
