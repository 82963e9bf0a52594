#!/usr/bin/env bash
# zedo-buttons.exe check without a file checks the map that the plugin reads: lircrc in the
# folder Zedo of %APPDATA%, lircrc.txt there while lircrc is absent, the file ZEDO_LIRCRC names;
# a missing file is said. APPDATA is set by cmd.exe, since Wine sets its own for each process.
# Usage: zedo_buttons_map_in_use.sh WINE_RUNNER ZEDO_BUTTONS_EXE
set -euo pipefail
runner=$1
tool=$2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
windows() { printf 'Z:%s' "${1//\//\\}"; }

# Runs "check" with APPDATA (and ZEDO_LIRCRC when given) set; output in $work/NAME, status in
# $work/NAME.status.
check() {
  local name=$1 appdata=$2 chosen=${3:-} settings
  settings="set APPDATA=$(windows "$appdata")&& set ZEDO_LIRCRC="
  [ -z "$chosen" ] || settings="$settings$(windows "$chosen")"
  local status=0
  env -u ZEDO_LIRCRC "$runner" cmd /c "$settings&& $(windows "$tool") check" >"$work/$name.crlf" \
    2>&1 || status=$?
  tr -d '\r' <"$work/$name.crlf" >"$work/$name"
  echo "$status" >"$work/$name.status"
}
expect() {
  local name=$1 status=$2 text=$3
  [ "$(cat "$work/$name.status")" = "$status" ] ||
    fail "$name: exit status $(cat "$work/$name.status"), not $status; output:
$(cat "$work/$name")"
  grep -qF -- "$text" "$work/$name" || fail "$name: no '$text' in:
$(cat "$work/$name")"
}
map() { printf 'begin\n prog = gen_zedo\n button = %s\n config = stop\nend\n' "$1"; }

profile="$work/Roaming"
mkdir -p "$profile/Zedo"
zedo="$(windows "$profile/Zedo")"

# No map at all: both names said, the built-in table shown, not a failure.
check none "$profile"
expect none 0 "No button map file: neither $zedo\\lircrc nor $zedo\\lircrc.txt exists"
expect none 0 "built-in"

# The lircrc.txt that Notepad makes.
map KEY_TXT >"$profile/Zedo/lircrc.txt"
check txt "$profile"
expect txt 0 "Button map: $zedo\\lircrc.txt, 1 entry"
grep -qE '^\* +KEY_TXT +stop ' "$work/txt" || fail "lircrc.txt's entry is not in the table"

# lircrc, when there, comes first.
map KEY_PLAIN >"$profile/Zedo/lircrc"
check both "$profile"
expect both 0 "Button map: $zedo\\lircrc, 1 entry"
grep -q 'KEY_TXT' "$work/both" && fail "lircrc.txt was read although lircrc exists"

# A file with problems: exit status 1, the problem named.
printf 'begin\n prog = gen_zedo\n button = KEY_RED\n config = dance\nend\n' >"$profile/Zedo/lircrc"
check faulty "$profile"
expect faulty 1 "$zedo\\lircrc:4: "

# ZEDO_LIRCRC names the file; missing, it is said and fails.
map KEY_CHOSEN >"$work/chosen map"
check chosen "$profile" "$work/chosen map"
expect chosen 0 "Button map: $(windows "$work/chosen map"), 1 entry"
check chosen_missing "$profile" "$work/absent"
expect chosen_missing 1 "The button map file $(windows "$work/absent"), which ZEDO_LIRCRC names, does not exist"
echo "ok: check without a file found the plugin's map each time"
