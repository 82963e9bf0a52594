#!/usr/bin/env bash
# zedo-buttons: "default" prints the built-in table as a lircrc file that "check" reads back to
# that same table; "check" always prints the table in force (the file's entries over the
# built-in ones), with the file's problems and notes before it, and exits 1 on a problem;
# functions show with their numbers; the sample map shipped beside it reads without a message;
# --help and a missing command list the functions with the numbers they take.
# Usage: zedo_buttons_tool.sh ZEDO_BUTTONS LIRCRC_SAMPLE
set -euo pipefail
tool=$1
sample=$2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check FILE NAME: runs check on FILE; its output in $work/NAME.out, its exit status in
# $work/NAME.status, its table's rows ("remote button function repeat delay from", the function
# with its number after a blank when it has one) in $work/NAME.rows and the lines before the
# table's header in $work/NAME.head.
check() {
  local status=0
  "$tool" check "$1" >"$work/$2.out" 2>"$work/$2.err" || status=$?
  echo "$status" >"$work/$2.status"
  awk 'rows { $1 = $1; print } $1 == "remote" && $2 == "button" { rows = 1 }' "$work/$2.out" \
    >"$work/$2.rows"
  awk '$1 == "remote" && $2 == "button" { exit } { print }' "$work/$2.out" >"$work/$2.head"
}

# Prints the rows of FILE whose source is line N (from_line) or built-in (from_built_in) without
# that source: "remote button function repeat delay".
from_line() { awk '$(NF - 1) == "line" { NF -= 2; print }' "$1"; }
from_built_in() { awk '$NF == "built-in" { NF -= 1; print }' "$1"; }

expect_status() {  # expect_status NAME STATUS
  [ "$(cat "$work/$1.status")" = "$2" ] ||
    fail "check of $1 exited with $(cat "$work/$1.status"), not $2: $(cat "$work/$1.out")"
}

has_line() {  # has_line NAME FILE-SUFFIX LINE
  grep -qxF -- "$3" "$work/$1.$2" || fail "$1: no line '$3' in: $(cat "$work/$1.$2")"
}

# --- default, read back by check ------------------------------------------------------------
"$tool" default >"$work/default.lircrc"
check "$work/default.lircrc" default
expect_status default 0
[ -s "$work/default.err" ] && fail "check wrote to stderr for the default file"
grep -q ':[0-9]*: ' "$work/default.head" && fail "check reports messages for the default file"
# The rows that the default file's blocks describe, in their order.
awk '$1 == "remote" { r = $3 } $1 == "button" { b = $3 }
     $1 == "config" { c = $0; sub(/^[^=]*= */, "", c) }
     $1 == "repeat" { n = $3 } $1 == "delay" { d = $3 }
     $1 == "end" { print r, b, c, n, d }' "$work/default.lircrc" >"$work/described"
from_line "$work/default.rows" >"$work/read"
diff -u "$work/described" "$work/read" || fail "check's table differs from the default file"
# Beneath the file's entries, the built-in table: the same rows again.
from_built_in "$work/default.rows" >"$work/beneath"
diff -u "$work/described" "$work/beneath" || fail "the built-in rows beneath differ from default"
# Every entry of the built-in table is for any remote or for the Media Center receiver, without
# delay; the functions that switch act on the first report of a press, those that step on every
# repeat.
awk '($1 != "*" && $1 != "mce") || $NF != 0' "$work/read" | grep -q . &&
  fail "a default entry is not for any remote nor the receiver, or has a delay"
grep -qx 'mce KEY_EPG menu 0 0' "$work/read" || fail "the receiver's Guide is not bound to menu"
awk '($3 ~ /^(play|pause|play-pause|stop|mute|ok|menu|zoom|digit)$/) != ($(NF - 1) == 0)' \
  "$work/read" | grep . &&
  fail "the entries above do not follow the repeat policy"
grep -qx '\* KEY_PLAY play 0 0' "$work/read" || fail "KEY_PLAY is not bound to play"
grep -qx '\* KEY_MUTE mute 0 0' "$work/read" || fail "KEY_MUTE is not bound to mute"
grep -qx '\* Mute mute 0 0' "$work/read" || fail "Mute is not bound to mute"
grep -qx '\* KEY_PLAYPAUSE play-pause 0 0' "$work/read" ||
  fail "KEY_PLAYPAUSE is not bound to play-pause"
grep -qx '\* Replay/SkipBackward previous 1 0' "$work/read" ||
  fail "Replay/SkipBackward is not bound to previous"
# The digits, each once per press, under the Linux input names, the numeric pad's and the
# classic ones.
for prefix in KEY_ KEY_NUMERIC_ ''; do
  for digit in 0 1 2 3 4 5 6 7 8 9; do
    grep -qxF "* $prefix$digit digit $digit 0 0" "$work/read" ||
      fail "$prefix$digit is not bound to digit $digit once per press"
  done
done
[ "$(wc -l <"$work/read")" -ge 69 ] || fail "the default table lost entries"
builtin_rows=$(wc -l <"$work/read")

# --- one block for Blue and one line for the TV remote: over the built-in buttons -----------
cat >"$work/blue" <<'MAP'
begin
    prog   = gen_zedo
    remote = mceusb
    button = KEY_BLUE
    config = stop
end
#!gen_zedo ignore-remote samsung
MAP
check "$work/blue" blue
expect_status blue 0
has_line blue head "Button map: $work/blue, 2 entries, over the built-in buttons"
head -n 3 "$work/blue.rows" >"$work/blue.first"
printf '%s\n' 'mceusb KEY_BLUE stop 0 0 line 1' 'samsung * nothing 0 0 line 7' \
  '* KEY_PLAY play 0 0 built-in' | diff -u - "$work/blue.first" ||
  fail "the blue map's table does not start with its entries, then the built-in ones"
[ "$(grep -c ' built-in$' "$work/blue.rows")" -eq "$builtin_rows" ] ||
  fail "the blue map's table lacks built-in rows"

# --- keeping to its own entries ---------------------------------------------------------------
{ cat "$work/blue"; echo '#!gen_zedo no-built-in-buttons'; } >"$work/own"
check "$work/own" own
expect_status own 0
has_line own head "Button map: $work/own, 2 entries, instead of the built-in buttons"
grep -q ' built-in$' "$work/own.rows" && fail "a map of its own entries shows built-in rows"

# --- a shared lircrc: another program's include and blocks are notes at most -----------------
{
  echo 'include ~/.config/lircrc/irexec'
  printf 'begin\n prog = irexec\n button = KEY_POWER\n config = poweroff\n flags = quit\nend\n'
  printf 'begin\n prog = gen_zedo\n button = KEY_GREEN\n config = pause\nend\n'
} >"$work/shared"
check "$work/shared" shared
expect_status shared 0
has_line shared head "$work/shared:1: note: include is not followed; the line is passed over"
has_line shared rows '* KEY_GREEN pause 0 0 line 8'

# --- problems: printed before the table that results, exit status 1 ---------------------------
printf 'begin\n prog = gen_zedo\n button = KEY_A\n config = jump\nend\n' >"$work/faulty"
printf 'begin\n prog = gen_zedo\n button = KEY_B\n config = 40047\nend\n' >>"$work/faulty"
printf 'begin\n prog = gen_zedo\n button = KEY_C\n config = 2038\nend\n' >>"$work/faulty"
check "$work/faulty" faulty
expect_status faulty 1
has_line faulty head "$work/faulty:4: unknown function 'jump'; the entry is skipped"
grep -qF "$work/faulty:9: config '40047' is not one of the remote's functions, which are play," \
  "$work/faulty.head" || fail "no message for the number that is no function"
has_line faulty head "Button map: $work/faulty, 1 entry, over the built-in buttons"
has_line faulty rows '* KEY_C stop 0 0 line 11'
grep -q ' KEY_[AB] ' "$work/faulty.rows" && fail "a faulty entry is in the table"
[ "$(grep -c ' built-in$' "$work/faulty.rows")" -eq "$builtin_rows" ] ||
  fail "the faulty map's table lacks built-in rows"

check "$work/missing" missing
expect_status missing 1
has_line missing head "$work/missing:0: cannot read the file; the built-in table stays in force"
has_line missing head "Button map: the built-in buttons (no usable entry in $work/missing)"
[ "$(grep -c ' built-in$' "$work/missing.rows")" -eq "$builtin_rows" ] ||
  fail "check of a missing file does not show the built-in table"

# --- functions with their numbers, and the problems of a wrong number -------------------------
{
  printf 'begin\n prog = gen_zedo\n button = KEY_RED\n config = seek -10\nend\n'
  printf 'begin\n prog = gen_zedo\n button = KEY_GREEN\n config = Volume-Up\t5\n repeat = 1\nend\n'
  printf 'begin\n prog = gen_zedo\n button = KEY_MUTE\n config = mute 3\nend\n'
  printf 'begin\n prog = gen_zedo\n button = KEY_TEXT\n config = command 123\nend\n'
} >"$work/numbers"
check "$work/numbers" numbers
expect_status numbers 1
has_line numbers rows '* KEY_RED seek -10 0 0 line 1'
has_line numbers rows '* KEY_GREEN volume-up 5 1 0 line 6'
has_line numbers head "$work/numbers:15: config 'mute 3': mute takes no argument; the entry is skipped"
has_line numbers head \
  "$work/numbers:20: config 'command 123': command takes a number from 40000 to 65535; the entry is skipped"
grep -q ' KEY_\(MUTE\|TEXT\) .* line [0-9]*$' "$work/numbers.rows" &&
  fail "an entry with a wrong number is in the table"

# --- the sample map of the release ------------------------------------------------------------
check "$sample" sample
expect_status sample 0
grep -q ':[0-9]*: ' "$work/sample.head" && fail "check reports messages for the sample map"
for function in "digit 0" "digit 9" mute shuffle "seek -30" "volume-up 5" "command 40040"; do
  from_line "$work/sample.rows" | grep -q " $function [0-9]* [0-9]*\$" ||
    fail "the sample map does not bind $function"
done

# --- help and usage -------------------------------------------------------------------------
"$tool" --help >"$work/help" || fail "--help exited with $?"
for text in "zedo-buttons check FILE" "zedo-buttons default" "  zedo-buttons check" "lircrc.txt there"; do
  grep -qF -- "$text" "$work/help" || fail "--help does not explain '$text'"
done
status=0
"$tool" >/dev/null 2>"$work/usage" || status=$?
[ "$status" -eq 2 ] || fail "no arguments gave exit code $status, not 2"
# Each function with what it takes, in both.
for output in help usage; do
  for line in '  play' '  mute' '  nothing' '  seek +N | -N           N from 1 to 65535 (seconds)' \
    '  volume-up [N]          N from 1 to 100 (percent)' \
    '  volume N               N from 0 to 100 (percent)' \
    '  digit N                N from 0 to 9 (digit of a track number)' \
    '  command N              N from 40000 to 65535 (the player'"'"'s command)'; do
    grep -qxF -- "$line" "$work/$output" || fail "$output does not list '$line'"
  done
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: zedo-buttons default, check and --help"
