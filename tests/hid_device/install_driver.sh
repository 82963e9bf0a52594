#!/usr/bin/env bash
# Installs the virtual Media Center receiver into the 64-bit Wine prefix PREFIX (made when it
# does not exist): zedo_mce.sys goes to system32\drivers, then mce_install.exe registers the
# root-enumerated device root\zedo_mce with zedo_mce.inf, which starts the driver. Quick when
# the prefix has it already: the device stays in the prefix and its driver starts with every
# Wine server of the prefix.
# Run it under the X display that the prefix's later programs use (the Wine server stays).
# Exit status 3: the prefix had another zedo_mce.sys, which runs until its Wine server ends;
# the new one is in place for the next server.
# Usage: install_driver.sh PREFIX BIN_DIR   (BIN_DIR: the win64 build's bin/)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../scripts/lib/common.sh
source "$here/../../scripts/lib/common.sh"
prefix=$1
bin_dir=$2
for product in zedo_mce.sys mce_install.exe; do
  [ -f "$bin_dir/$product" ] || {
    echo "no $bin_dir/$product: build the win64 targets zedo_mce and mce_install" >&2
    exit 1
  }
done

export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"

# Whether a device process (winedevice.exe) of the prefix runs: its drivers are loaded.
drivers_running() {
  local pid
  for pid in $(pgrep -f 'winedevice\.exe' || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && return 0
  done
  return 1
}

ZEDO_WINEPREFIX="$prefix" zedo_wine64_prefix
installed="$prefix/drive_c/windows/system32/drivers/zedo_mce.sys"
replaced_running=
if ! cmp -s "$bin_dir/zedo_mce.sys" "$installed"; then
  [ ! -f "$installed" ] || ! drivers_running || replaced_running=1
  # A new file, not the loaded one overwritten.
  cp "$bin_dir/zedo_mce.sys" "$installed.new"
  mv -f "$installed.new" "$installed"
fi
"$ZEDO_WINE64" "$bin_dir/mce_install.exe" "$(windows_path "$here/zedo_mce.inf")"
[ -z "$replaced_running" ] || exit 3
