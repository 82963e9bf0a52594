#!/usr/bin/env bash
# zedo_i386_support (scripts/lib/common.sh) against stand-ins: programs that run, fail to
# start, fail or hang; kernel configurations and command lines; binfmt_misc folders with qemu
# registered. Each case checks the answer, whether the program was started, and the reason.
# Usage: i386_support_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=../../scripts/lib/common.sh
source "$1/scripts/lib/common.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- Stand-in programs: each notes its start in $work/started. ------------------------------
stand_in() {
  printf '#!/bin/sh\necho started >>"%s/started"\n%s\n' "$work" "$2" >"$work/$1"
  chmod +x "$work/$1"
}
stand_in runs 'echo "stand-in 1.0"'
stand_in exits-126 'echo "cannot execute binary file: Exec format error" >&2; exit 126'
stand_in exits-1 'echo "missing i386 library" >&2; exit 1'
stand_in hangs 'exec sleep 30'
# An i386 ELF header and nothing else: no machine starts it.
printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000\002\000\003\000' >"$work/bad-elf"
chmod +x "$work/bad-elf"

# --- Kernel configurations and command lines. -----------------------------------------------
printf 'CONFIG_IA32_EMULATION=y\n# CONFIG_IA32_EMULATION_DEFAULT_DISABLED is not set\n' \
  >"$work/config-on"
gzip -c "$work/config-on" >"$work/config-on.gz"
printf '# CONFIG_IA32_EMULATION is not set\n' >"$work/config-off"
printf 'CONFIG_IA32_EMULATION=y\nCONFIG_IA32_EMULATION_DEFAULT_DISABLED=y\n' \
  >"$work/config-default-off"
echo 'console=ttyS0 quiet' >"$work/cmdline-plain"
echo 'quiet ia32_emulation=1' >"$work/cmdline-on"
echo 'ia32_emulation=off quiet' >"$work/cmdline-off"

# --- binfmt_misc folders. -------------------------------------------------------------------
binfmt() {
  mkdir -p "$work/binfmt-$1"
  echo "$2" >"$work/binfmt-$1/status"
  [ -z "$3" ] || printf '%s\ninterpreter /usr/bin/qemu-i386-static\nflags: F\n' "$3" \
    >"$work/binfmt-$1/qemu-i386"
}
binfmt none enabled ""
binfmt qemu enabled enabled
binfmt qemu-off enabled disabled
binfmt all-off disabled enabled

# One case: name, program, configuration, command line, binfmt_misc folder, the answer, "yes"
# when the program must have been started ("no" when it must not, "-" when it cannot note it),
# and a text that the reason must hold.
check() {
  local name=$1 probe=$2 config=$3 cmdline=$4 binfmt=$5 answer=$6 started=$7 reason=$8
  local result got got_why was_started=no began=$SECONDS seconds=60
  # A short limit for the one that hangs; a loaded machine may start the others slowly.
  [ "$probe" != hangs ] || seconds=2
  rm -f "$work/started"
  result=$(
    export ZEDO_I386_PROBE="$work/$probe" ZEDO_I386_PROBE_SECONDS="$seconds"
    export ZEDO_KERNEL_CONFIG="$work/$config" ZEDO_KERNEL_CMDLINE="$work/$cmdline"
    export ZEDO_BINFMT_MISC="$work/binfmt-$binfmt"
    zedo_i386_support
    printf '%s\n%s' "$ZEDO_I386" "$ZEDO_I386_WHY"
  )
  got=$(head -n1 <<<"$result")
  got_why=$(tail -n +2 <<<"$result")
  [ ! -f "$work/started" ] || was_started=yes
  [ "$got" = "$answer" ] || fail "$name: answered '$got' ($got_why), not '$answer'"
  [ "$started" = - ] || [ "$was_started" = "$started" ] ||
    fail "$name: the program was started: $was_started, expected: $started"
  grep -qF -- "$reason" <<<"$got_why" || fail "$name: the reason '$got_why' does not hold '$reason'"
  # The hanging stand-in sleeps 30 s; its 2 s limit must end it well before.
  [ $((SECONDS - began)) -lt 20 ] || fail "$name: took $((SECONDS - began)) s"
}

# name                      program    config             cmdline        binfmt   answer  started reason
check "runs"                runs       config-on          cmdline-plain  none     native  yes "runs --version ran"
check "config unreadable"   runs       no-config          cmdline-plain  none     native  yes "ran"
check "gzip config"         runs       config-on.gz       cmdline-plain  none     native  yes "ran"
check "config yes, 126"     exits-126  config-on          cmdline-plain  none     refused yes "status 126: cannot execute binary file: Exec format error"
check "config yes, bad ELF" bad-elf    config-on          cmdline-plain  none     refused -   "Exec format error"
check "fails"               exits-1    config-on          cmdline-plain  none     refused yes "status 1: missing i386 library"
check "hangs"               hangs      config-on          cmdline-plain  none     refused yes "did not end within 2 s"
check "no program"          missing    config-on          cmdline-plain  none     refused -   "No such file or directory"
check "config says no"      runs       config-off         cmdline-plain  none     refused no  "built without IA-32 emulation"
check "off by default"      runs       config-default-off cmdline-plain  none     refused no  "ia32_emulation=1"
check "switched on"         runs       config-default-off cmdline-on     none     native  yes "ran"
check "switched off"        runs       config-on          cmdline-off    none     refused no  "command line switches IA-32 emulation off"
check "qemu"                exits-126  config-on          cmdline-plain  qemu     qemu    no  "qemu-i386 is registered and enabled"
check "qemu, config no"     runs       config-off         cmdline-plain  qemu     qemu    no  "qemu-i386"
check "qemu disabled"       runs       config-on          cmdline-plain  qemu-off native  yes "ran"
check "binfmt_misc off"     exits-126  config-on          cmdline-plain  all-off  refused yes "Exec format error"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: zedo_i386_support"
