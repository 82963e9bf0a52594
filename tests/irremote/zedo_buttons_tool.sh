#!/usr/bin/env bash
# zedo-buttons: "default" prints the built-in table as a lircrc file that "check" reads back to
# that same table; "check" reports a faulty file's problems and exits 1.
# Usage: zedo_buttons_tool.sh ZEDO_BUTTONS
set -euo pipefail
tool=$1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- default, read back by check ------------------------------------------------------------
"$tool" default >"$work/default.lircrc"
if ! "$tool" check "$work/default.lircrc" >"$work/table" 2>"$work/problems"; then
  fail "check rejects the default file:"
  cat "$work/problems"
fi
[ -s "$work/problems" ] && fail "check reports problems in the default file"
# The rows that the default file's blocks describe, in their order.
awk '$1 == "remote" { r = $3 } $1 == "button" { b = $3 } $1 == "config" { c = $3 }
     $1 == "repeat" { n = $3 } $1 == "delay" { d = $3 }
     $1 == "end" { print r, b, c, n, d }' "$work/default.lircrc" >"$work/described"
tail -n +2 "$work/table" | awk '{ print $1, $2, $3, $4, $5 }' >"$work/read"
diff -u "$work/described" "$work/read" || fail "check's table differs from the default file"
# Every entry of the built-in table is for any remote or for the Media Center receiver, without
# delay; the functions that switch act on the first report of a press, those that step on every
# repeat.
awk '($1 != "*" && $1 != "mce") || $5 != 0' "$work/read" | grep -q . &&
  fail "a default entry is not for any remote nor the receiver, or has a delay"
grep -qx 'mce KEY_EPG menu 0 0' "$work/read" || fail "the receiver's Guide is not bound to menu"
awk '($3 ~ /^(play|pause|play-pause|stop|ok|menu|zoom)$/) != ($4 == 0)' "$work/read" | grep . &&
  fail "the entries above do not follow the repeat policy"
grep -qx '\* KEY_PLAY play 0 0' "$work/read" || fail "KEY_PLAY is not bound to play"
grep -qx '\* KEY_PLAYPAUSE play-pause 0 0' "$work/read" ||
  fail "KEY_PLAYPAUSE is not bound to play-pause"
grep -qx '\* Replay/SkipBackward previous 1 0' "$work/read" ||
  fail "Replay/SkipBackward is not bound to previous"
[ "$(wc -l <"$work/read")" -ge 39 ] || fail "the default table lost entries"

# --- a faulty file --------------------------------------------------------------------------
printf 'begin\n prog = gen_zedo\n button = KEY_A\n config = jump\nend\n' >"$work/faulty"
status=0
"$tool" check "$work/faulty" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "check of a faulty file exited with $status, not 1"
grep -qxF "$work/faulty:4: unknown function 'jump'; the entry is skipped" "$work/err" ||
  fail "no message for the unknown function: $(cat "$work/err")"
[ -s "$work/out" ] && fail "check printed a table for a faulty file"

status=0
"$tool" check "$work/missing" >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "check of a missing file exited with $status, not 1"
grep -qxF "$work/missing:0: cannot read the file; the built-in table stays in force" \
  "$work/err" || fail "no message for the missing file: $(cat "$work/err")"

status=0
"$tool" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "no arguments gave exit code $status, not 2"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: zedo-buttons default and check"
