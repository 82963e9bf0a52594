#!/usr/bin/env bash
# Runs the read-only temporary directory tests of plugin_fault_tests in a folder on a
# read-only file system. Under wine as root neither the read-only attribute nor the Unix mode
# of a folder stops a write; a read-only mount does. Exit 77 (skipped) where nothing can be
# mounted. Usage: read_only_temp.sh EMULATOR TEST_EXE CARRIED_LIBRARY
set -euo pipefail
emulator=$1
test_exe=$2
carried_library=$3
# shellcheck source=../../scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"

if [ "$(id -u)" != 0 ]; then
  echo "skipped: mounting a file system needs root"
  exit 77
fi
zedo_need_display "$@" || { echo "skipped: no X display and no xvfb-run"; exit 77; }

work="$(mktemp -d)"
mounted=
cleanup() {
  [ -z "$mounted" ] || umount "$work/ro"
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/ro"
if ! mount -t tmpfs -o size=1m zedo-read-only "$work/ro" 2>/dev/null; then
  echo "skipped: cannot mount a file system here"
  exit 77
fi
mounted=1
mkdir "$work/ro/empty" "$work/ro/wrong-size" "$work/ro/carried"
head -c 100 /dev/zero | tr '\0' 'M' >"$work/ro/wrong-size/IRRemote.dll"
cp "$carried_library" "$work/ro/carried/IRRemote.dll"
mount -o remount,ro "$work/ro"
if touch "$work/ro/empty/probe" 2>/dev/null; then
  echo "FAIL: the read-only mount can be written to"
  exit 1
fi

ZEDO_READ_ONLY_TEMP="$(windows_path "$work/ro")"
export ZEDO_READ_ONLY_TEMP
"$emulator" "$test_exe" --gtest_filter='ReadOnlyTemporaryDirectory.*' | tee "$work/output"
if grep -q '^\[  SKIPPED \]' "$work/output"; then
  echo "FAIL: the read-only tests were skipped"
  exit 1
fi
