#!/usr/bin/env bash
# The virtual Media Center receiver end to end, in a fresh Wine prefix of its own
# (build/hid_device/wineprefix): installs the driver, then mce_rawinput_probe pushes presses
# and releases through it and checks that they arrive as WM_INPUT, with the latency of each.
# Everything runs inside one xvfb-run; the prefix is removed after a run that passed.
# WINEDEBUG passes through (e.g. +hid,+rawinput,+plugplay).
# Usage: hid_device_e2e.sh [BUTTON [PAIRS]]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/common.sh
source "$here/../../scripts/lib/common.sh"
bin_dir="$ZEDO_ROOT/build/win64/bin"
prefix="$ZEDO_ROOT/build/hid_device/wineprefix"
zedo_need_display "$@" || { echo "no X display and no xvfb-run" >&2; exit 1; }

export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
rm -rf "$prefix"
"$here/install_driver.sh" "$prefix" "$bin_dir"
status=0
"$ZEDO_WINE64" "$bin_dir/mce_rawinput_probe.exe" "$@" || status=$?
/usr/lib/wine/wineserver -k || true
# The prefix takes over a gigabyte: kept only when the run failed, to look into.
[ "$status" -ne 0 ] || rm -rf "$prefix"
exit "$status"
