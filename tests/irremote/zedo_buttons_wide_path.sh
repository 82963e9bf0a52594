#!/usr/bin/env bash
# zedo-buttons.exe checks a map in a folder named in Polish and Japanese letters: the path comes
# from the wide command line and the file opens through its wide name.
# Usage: zedo_buttons_wide_path.sh WINE_RUNNER ZEDO_BUTTONS_EXE
set -euo pipefail
runner=$1
tool=$2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folder="$work/Łukasz 日本語"
mkdir -p "$folder"
printf 'begin\n prog = gen_zedo\n remote = mceusb\n button = KEY_BLUE\n config = stop\nend\n' \
  >"$folder/lircrc"
windows_path="Z:${folder//\//\\}\\lircrc"
status=0
# Wine turns the arguments into wide text by the locale's character set.
LC_ALL=C.UTF-8 "$runner" "$tool" check "$windows_path" >"$work/out" 2>&1 || status=$?
tr -d '\r' <"$work/out" >"$work/out.lf"
if [ "$status" -ne 0 ] || ! grep -qE '^mceusb +KEY_BLUE +stop ' "$work/out.lf" ||
  ! grep -qF "Łukasz 日本語" "$work/out.lf"; then
  echo "FAIL: check of a map in '$folder' exited with $status:"
  cat "$work/out.lf"
  exit 1
fi
echo "ok: the map in '$folder' was read"
