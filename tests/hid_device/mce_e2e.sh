#!/usr/bin/env bash
# The Media Center receiver end to end: the virtual receiver (zedo_mce.sys, installed into the
# prefix on the first run) sends button reports, the plugin's IR library reads them through
# raw input, and the test host records the player commands they become. No LIRC server runs
# (ZEDO_LIRC names a free loopback port). mce_push.exe plays a timed script of reports and
# prints when it pushed each one; the host's output is stamped on the same clock as it
# arrives, so that each command is put down to the button that caused it, with its latency.
# Run by the win64 suite (WINEPREFIX is the suite's prefix, the display and Wine server are
# the suite's); by hand it runs in the tree's prefix under an xvfb-run of its own.
# Usage: mce_e2e.sh HOST_EXE PLUGIN_DLL            the test
#        mce_e2e.sh HOST_EXE PLUGIN_DLL --bench N  N Guide presses: press -> command latency
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
host_exe=$1
plugin_dll=$2
bench_presses=
[ "${3:-}" != --bench ] || bench_presses=${4:?--bench needs a number of presses}
bin_dir="$(dirname "$host_exe")"
# shellcheck source=../../scripts/lib/common.sh
source "$here/../../scripts/lib/common.sh"
# shellcheck source=../../scripts/lib/lircd.sh
source "$here/../../scripts/lib/lircd.sh"
export WINEPREFIX="${WINEPREFIX:-$ZEDO_WINEPREFIX}"
export WINEDEBUG="${WINEDEBUG:--all}"
zedo_need_display "$@" || { echo "skipped: no X display and no xvfb-run"; exit 77; }

# Repeats of a held button: the first 500 ms after the press, then every 125 ms; the plugin
# polls every 33 ms. Stamps are in microseconds.
first_repeat_us=500000
repeat_interval_us=125000
poll_us=33000
# How late the poll's timer may fire; how long the release may take to reach the plugin.
timer_jitter_us=25000
release_slack_us=150000

work="$(mktemp -d)"
host_pid=
cleanup() {
  [ -z "$host_pid" ] || kill "$host_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

install_status=0
"$here/install_driver.sh" "$WINEPREFIX" "$bin_dir" || install_status=$?
case "$install_status" in
  0) ;;
  3)
    echo "skipped: the driver in the prefix was replaced while the old one runs; the new one"
    echo "         starts with the prefix's next Wine server (the next suite run)"
    exit 77
    ;;
  *) exit 1 ;;
esac

# Stamps each line of standard input with CLOCK_MONOTONIC_RAW in microseconds, the clock of
# Wine's QueryPerformanceCounter, as soon as it arrives.
stamp_lines() {
  /usr/bin/python3 -u -c 'import sys, time
for line in sys.stdin:
    stamp = time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW) // 1000
    sys.stdout.write("%d %s\n" % (stamp, line.rstrip("\r\n")))'
}

# Runs the host with the about box open for ABOUT_MS ms (the plugin polls meanwhile, and the
# box's status lines are written at the end); its stamped output goes to $work/NAME.out. Further variables of the environment pass through.
start_host() {
  local name=$1 about_ms=$2
  mkdir -p "$work/$name-temp"
  "$ZEDO_WINE64" "$host_exe" --plugin "$(windows_path "$plugin_dll")" \
    --temp "$(windows_path "$work/$name-temp")" --run-ms 0 --config --about-ms "$about_ms" \
    2>&1 | stamp_lines >"$work/$name.out" &
  host_pid=$!
}

finish_host() {
  local name=$1 status=0
  wait "$host_pid" || status=$?
  host_pid=
  [ "$status" -eq 0 ] || { fail "host run '$name' exited with $status"; cat "$work/$name.out"; }
}

# Waits until the plugin has registered for raw input (in init): presses the button of the
# reports PRESS and RELEASE, once a second, until a command arrives (up to 60 s). The commands
# of these presses come before the first push of the run's script and are not counted.
await_receiver() {
  local name=$1 press=$2 release=$3 waited
  for _ in $(seq 60); do
    "$ZEDO_WINE64" "$bin_dir/mce_push.exe" "$press" +60 "$release" >/dev/null || return 1
    for waited in $(seq 20); do
      if grep -q '^[0-9]* command ' "$work/$name.out"; then
        sleep 0.2
        return 0
      fi
      kill -0 "$host_pid" 2>/dev/null || return 1
      sleep 0.05
    done
  done
  return 1
}

# Pushes the script STEP... (mce_push.exe); the pushes go to $work/NAME.pushes.
push_script() {
  local name=$1
  shift
  "$ZEDO_WINE64" "$bin_dir/mce_push.exe" "$@" | tr -d '\r' >"$work/$name.pushes"
}

# The commands of a run, one a line: "LABEL wParam lParam MICROSECONDS" where LABEL is the
# label of the last report pushed before the command arrived and MICROSECONDS the time from
# the last press (a report with a button) before it. Commands before the first push are left
# out.
attributed_commands() {
  local name=$1
  {
    awk '{ print $1, "push", $0 }' "$work/$name.pushes"
    awk '$2 == "command" { print $1, "command", $0 }' "$work/$name.out"
  } | sort -n -s -k1,1 | awk '
    $2 == "push" { label = $4; for (i = 6; i <= NF; i++) if ($i != "00") pressed = $1; next }
    label != "" { print label, $5, $6, $1 - pressed }'
}

# The about box's status lines of a run, without the stamp and prefix.
about_lines() {
  awk '$2 ~ /^about-text/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' "$work/$1.out"
}

# Compares the commands of the labels of a run with the expected "LABEL wParam lParam" lines.
check_commands() {
  local name=$1 expected=$2
  if ! attributed_commands "$name" | awk '{ print $1, $2, $3 }' | diff -u "$expected" -; then
    fail "run '$name': the commands differ from the buttons (expected -, received +)"
  fi
}

# The repeats due after holding a button for MICROSECONDS.
repeats_due() {
  local held=$1
  if [ "$held" -lt "$first_repeat_us" ]; then echo 0; else
    echo $((1 + (held - first_repeat_us) / repeat_interval_us))
  fi
}

# A held button: one press, then the repeats due by its release, none after it. The decoder
# counts the hold from the press's arrival, at the latest when the press's command came, to the
# release's; the last poll before the release may come 33 ms before it, and late by the
# timer's jitter. The release itself may come late: up to release_slack_us after its push.
# Each repeat must also come no sooner than its time after the press's push.
check_held_button() {
  local name=$1 label=$2 press release press_command count low high
  press=$(awk -v l="$label" '$2 == l { print $1; exit }' "$work/$name.pushes")
  release=$(awk -v l="$label" '$2 == l { stamp = $1 } END { print stamp }' "$work/$name.pushes")
  press_command=$(attributed_commands "$name" | awk -v l="$label" '$1 == l { print $4; exit }')
  count=$(attributed_commands "$name" | awk -v l="$label" '$1 == l' | wc -l)
  low=$(repeats_due $((release - press - ${press_command:-0} - poll_us - timer_jitter_us)))
  high=$(repeats_due $((release - press + release_slack_us)))
  echo "$label held $(((release - press) / 1000)) ms: $((count - 1)) repeats (due: $low to $high)"
  if [ $((count - 1)) -lt "$low" ] || [ $((count - 1)) -gt "$high" ]; then
    fail "$label: $((count - 1)) repeats after holding $(((release - press) / 1000)) ms"
  fi
  attributed_commands "$name" | awk -v l="$label" -v first="$first_repeat_us" \
    -v every="$repeat_interval_us" '$1 == l {
      if (n > 0 && $4 < first + (n - 1) * every - 2000)
        printf "FAIL: %s: repeat %d came %d us after the press\n", l, n, $4
      n++ }' | tee "$work/early"
  [ ! -s "$work/early" ] || failures=$((failures + 1))
}

# Median and 99th percentile of the press -> command times of the labels given.
print_latency() {
  local name=$1
  shift
  attributed_commands "$name" | awk -v labels=" $* " 'index(labels, " " $1 " ") { print $4 }' |
    sort -n | awk '{ t[NR] = $1 } END {
      if (NR == 0) exit
      p99 = int(NR * 0.99 + 0.999); if (p99 > NR) p99 = NR
      printf "press -> command over %d presses: median %.1f ms, p99 %.1f ms, max %.1f ms\n",
        NR, t[int((NR + 1) / 2)] / 1000, t[p99] / 1000, t[NR] / 1000 }'
}

# Adds to the array script a press of the button of the report PRESS, labelled LABEL, and its
# release 100 ms later, then 300 ms of quiet.
add_press() {
  local label=$1 press=$2 release=$3
  script+=("@$label" "$press" +100 "$release" +300)
}

lirc_port=$(lircd_free_port)
export ZEDO_LIRC="127.0.0.1:$lirc_port"

if [ -n "$bench_presses" ]; then
  steps=()
  for _ in $(seq "$bench_presses"); do steps+=(@guide 02:26 +40 02:00 +60); done
  start_host bench $((bench_presses * 100 + 8000))
  await_receiver bench 02:26 02:00 || { fail "the plugin did not answer the receiver"; exit 1; }
  push_script bench "${steps[@]}"
  finish_host bench
  print_latency bench guide
  exit $((failures != 0))
fi

# --- The built-in buttons ---------------------------------------------------------------------
# Guide and Details, from the button collection and from the consumer collection; Green; Red
# held; an unbound button; play/pause on the consumer page, which Windows also sends as
# WM_APPCOMMAND; Guide again, the last button of the about box.
script=()
add_press guide 02:26 02:00
add_press details 02:0F 02:00
add_press guide-consumer 01:8D:00 01:00:00
add_press details-consumer 01:09:02 01:00:00
add_press green 02:5C 02:00
script+=(@red 02:5B +980 02:00 +400)
add_press unbound 02:16 02:00
add_press playpause 01:CD:00 01:00:00
add_press guide-again 02:26 02:00
start_host built-in 9000
if ! await_receiver built-in 02:26 02:00; then
  fail "the plugin did not answer the receiver"
else
  push_script built-in "${script[@]}" || fail "mce_push failed"
fi
finish_host built-in
{
  echo "guide 40192 0"
  echo "details 40337 0"
  echo "guide-consumer 40192 0"
  echo "details-consumer 40337 0"
  echo "green 40383 40383"
  attributed_commands built-in | awk '$1 == "red" { print "red 40383 40382" }'
  echo "guide-again 40192 0"
} >"$work/built-in.expected"
check_commands built-in "$work/built-in.expected"
check_held_button built-in red
if ! about_lines built-in | grep -Eq '^Media Center receiver: listening, last report at [0-9]{2}:[0-9]{2}:[0-9]{2}$'; then
  fail "the about box does not show the receiver listening with its last report"
fi
if ! about_lines built-in | grep -qxF 'Last button: mce KEY_EPG, repeat 0: menu (built-in buttons)'; then
  fail "the about box does not show Guide as the last button"
fi
print_latency built-in guide details guide-consumer details-consumer green guide-again

# --- A button map: only its entries count -----------------------------------------------------
printf 'begin\n  prog = gen_zedo\n  remote = mce\n  button = KEY_DVD\n  config = stop\nend\n' \
  >"$work/map.lircrc"
map_path="$(windows_path "$work/map.lircrc")"
script=()
add_press guide 02:26 02:00
add_press dvd 02:24 02:00
ZEDO_LIRCRC="$map_path" start_host map 5000
if ! await_receiver map 02:24 02:00; then
  fail "the plugin did not answer the receiver with a button map"
else
  push_script map "${script[@]}" || fail "mce_push failed"
fi
finish_host map
echo "dvd 40047 0" >"$work/map.expected"
check_commands map "$work/map.expected"
if ! about_lines map | grep -qxF "Last button: mce KEY_DVD, repeat 0: stop ($map_path line 1)"; then
  fail "the about box does not show KEY_DVD bound by the map"
fi

# --- Held buttons whose release never comes -----------------------------------------------------
# Red held, then the session locked; Green held, then the receiver unplugged: the repeats of
# each end there. Each was held long enough for several repeats first; after the lock or the
# unplugging, one command at most may come, from a poll already under way. The receiver is
# installed again after.
script=(@lock-held 02:5B +1200 @locked !lock +1000 02:00 +300
  @unplug-held 02:5C +1200 @unplugged !unplug +1000)
start_host held 7000
if ! await_receiver held 02:26 02:00; then
  fail "the plugin did not answer the receiver before the held buttons"
else
  push_script held "${script[@]}" || fail "mce_push failed"
fi
finish_host held
for pair in lock-held:locked unplug-held:unplugged; do
  before=$(attributed_commands held | awk -v l="${pair%%:*}" '$1 == l' | wc -l)
  after=$(attributed_commands held | awk -v l="${pair##*:}" '$1 == l' | wc -l)
  echo "${pair%%:*}: $before commands before, $after after"
  [ "$before" -ge 5 ] || fail "${pair%%:*}: only $before commands while the button was held"
  [ "$after" -le 1 ] || fail "${pair##*:}: $after commands after the hold should have ended"
done
"$here/install_driver.sh" "$WINEPREFIX" "$bin_dir" >/dev/null || fail "reinstalling the receiver failed"
start_host replugged 3000
await_receiver replugged 02:26 02:00 || fail "the receiver did not come back after its reinstall"
finish_host replugged

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s); the host's output:"
  cat "$work"/*.out "$work"/*.pushes
  exit 1
fi
echo "PASS: the receiver's buttons became the bound commands, held Red repeated as due,"
echo "      unbound and WM_APPCOMMAND buttons did nothing, a button map bound KEY_DVD,"
echo "      held buttons stopped at a session lock and when the receiver was unplugged"
