# shellcheck shell=bash
# Shell helpers of ./zedo, the scripts and the shell tests. Source this file; it sets
#   ZEDO_ROOT          the top folder of the tree
#   ZEDO_WINEPREFIX    the 64-bit Wine prefix (default build/wineprefix64 of the tree)
#   ZEDO_WINEPREFIX32  the 32-bit Wine prefix (default build/wineprefix32 of the tree)
# and defines the functions below.

ZEDO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export ZEDO_WINEPREFIX="${ZEDO_WINEPREFIX:-$ZEDO_ROOT/build/wineprefix64}"
export ZEDO_WINEPREFIX32="${ZEDO_WINEPREFIX32:-$ZEDO_ROOT/build/wineprefix32}"
ZEDO_WINE64=/usr/lib/wine/wine64
ZEDO_WINE32=/usr/lib/wine/wine

# The Unix path PATH as Wine sees it on its Z: drive.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Without an X display, runs the calling script again under its own xvfb-run, so that every
# Wine process of the script shares one display. Returns 1 when xvfb-run is not installed.
zedo_need_display() {
  [ -z "${DISPLAY:-}" ] || return 0
  command -v xvfb-run >/dev/null || return 1
  exec xvfb-run -a bash "$0" "$@"
}

# Configures PRESET (cmake --preset) unless its build tree has been configured.
zedo_configure() {
  local preset=$1
  [ -f "$ZEDO_ROOT/build/$preset/build.ninja" ] && return 0
  (cd "$ZEDO_ROOT" && cmake --preset "$preset" >/dev/null)
}

# Makes the 64-bit Wine prefix when it does not exist yet.
zedo_wine64_prefix() {
  [ -f "$ZEDO_WINEPREFIX/system.reg" ] && return 0
  echo "making the wine64 prefix $ZEDO_WINEPREFIX"
  mkdir -p "$(dirname "$ZEDO_WINEPREFIX")"
  WINEPREFIX="$ZEDO_WINEPREFIX" WINEDEBUG=-all "$ZEDO_WINE64" wineboot -i >/dev/null 2>&1 || true
  WINEPREFIX="$ZEDO_WINEPREFIX" /usr/lib/wine/wineserver -w || true
}

# Makes the 32-bit Wine prefix when it does not exist yet; each step may take SECONDS (the
# default suits a kernel that runs i386 programs; under qemu it takes minutes).
zedo_wine32_prefix() {
  local seconds=${1:-600}
  [ -f "$ZEDO_WINEPREFIX32/system.reg" ] && return 0
  echo "making the 32-bit Wine prefix $ZEDO_WINEPREFIX32"
  mkdir -p "$(dirname "$ZEDO_WINEPREFIX32")"
  WINEPREFIX="$ZEDO_WINEPREFIX32" WINEARCH=win32 WINEDEBUG=-all \
    timeout "$seconds" "$ZEDO_WINE32" wineboot -i >/dev/null 2>&1 || return 1
  # The registry files are written when the prefix's wineserver ends.
  WINEPREFIX="$ZEDO_WINEPREFIX32" timeout "$seconds" /usr/lib/wine/wineserver -w || return 1
  [ -f "$ZEDO_WINEPREFIX32/system.reg" ]
}

# Whether this machine runs i386 programs, found by starting one. Sets ZEDO_I386 to
#   native   an i386 program was started and ended well: the kernel runs them itself
#   qemu     qemu is registered and enabled for i386 programs with binfmt_misc, whose handlers
#            come before the kernel's own loader: every 32-bit process is emulated (minutes for
#            each Wine start); nothing is started
#   refused  the kernel's configuration or command line switches IA-32 emulation off (nothing
#            is started), or the program started failed or outlived its time limit
# and ZEDO_I386_WHY to the reason, as a phrase. The configuration can only say no: some kernels
# with IA-32 emulation built in and enabled refuse every i386 program ("Exec format error").
# The program started is 32-bit Wine's loader with --version (it exists after ./zedo setup,
# needs the i386 C library that Wine needs, and reads no prefix); it ends in milliseconds, so
# the answer is found again on each call rather than kept. Inputs, for tests:
#   ZEDO_I386_PROBE          the program to start (default: $ZEDO_WINE32)
#   ZEDO_I386_PROBE_SECONDS  its time limit (default 30)
#   ZEDO_BINFMT_MISC         the binfmt_misc folder (default /proc/sys/fs/binfmt_misc)
#   ZEDO_KERNEL_CONFIG       the kernel's configuration, plain or gzip (default /proc/config.gz,
#                            else /boot/config-RELEASE)
#   ZEDO_KERNEL_CMDLINE      the kernel's command line (default /proc/cmdline)
zedo_i386_support() {
  local binfmt=${ZEDO_BINFMT_MISC:-/proc/sys/fs/binfmt_misc}
  if zedo_i386_qemu_enabled "$binfmt"; then
    ZEDO_I386=qemu ZEDO_I386_WHY="qemu-i386 is registered and enabled in $binfmt"
  elif ZEDO_I386_WHY=$(zedo_kernel_refuses_i386); then
    ZEDO_I386=refused
  else
    zedo_start_i386_probe
  fi
}

# Status 0 when the binfmt_misc folder BINFMT has qemu-i386 enabled, and binfmt_misc itself.
zedo_i386_qemu_enabled() {
  local binfmt=$1
  [ "$(head -n1 "$binfmt/status" 2>/dev/null)" = enabled ] &&
    [ "$(head -n1 "$binfmt/qemu-i386" 2>/dev/null)" = enabled ]
}

# Prints why the kernel's configuration and command line switch IA-32 emulation off, status 0;
# status 1 when they do not (or the configuration cannot be read).
zedo_kernel_refuses_i386() {
  local config settings cmdline
  config=${ZEDO_KERNEL_CONFIG:-}
  if [ -z "$config" ]; then
    config=/proc/config.gz
    [ -r "$config" ] || config="/boot/config-$(uname -r)"
  fi
  [ -r "$config" ] || return 1
  settings=$(zcat -f "$config")
  cmdline=$(cat "${ZEDO_KERNEL_CMDLINE:-/proc/cmdline}" 2>/dev/null || true)
  if ! grep -q '^CONFIG_IA32_EMULATION=y' <<<"$settings"; then
    echo "the kernel is built without IA-32 emulation ($config)"
  elif grep -qw 'ia32_emulation=\(0\|false\|off\)' <<<"$cmdline"; then
    echo "the kernel's command line switches IA-32 emulation off"
  elif grep -q '^CONFIG_IA32_EMULATION_DEFAULT_DISABLED=y' <<<"$settings" &&
    ! grep -qw 'ia32_emulation=\(1\|true\|on\)' <<<"$cmdline"; then
    echo "the kernel's IA-32 emulation is off unless its command line says ia32_emulation=1"
  else
    return 1
  fi
}

# Starts the i386 program of zedo_i386_support with its time limit and sets the answer from
# how it ended. bash starts it: execvp, as timeout would, hands a program that the kernel
# refuses to /bin/sh as a script, while bash says "Exec format error" (status 126). timeout
# ends the whole process group, and kills it when it outlives the limit by 5 s.
# shellcheck disable=SC2034 # The answer is for the caller of zedo_i386_support.
zedo_start_i386_probe() {
  local probe=${ZEDO_I386_PROBE:-$ZEDO_WINE32} seconds=${ZEDO_I386_PROBE_SECONDS:-30}
  local output status=0 first
  output=$(timeout -k 5 "$seconds" bash -c 'exec "$@"' i386-probe "$probe" --version \
    2>&1 </dev/null) || status=$?
  first=$(head -n1 <<<"$output")
  case "$status" in
    0) ZEDO_I386=native ZEDO_I386_WHY="$probe --version ran" ;;
    124 | 137)
      ZEDO_I386=refused ZEDO_I386_WHY="$probe --version did not end within $seconds s" ;;
    *)
      ZEDO_I386=refused
      ZEDO_I386_WHY="$probe --version failed with status $status: ${first#i386-probe: line 1: }" ;;
  esac
}

# Leaves the windows of the prefix WINEPREFIX unmanaged: Xvfb has no window manager, and Wine
# waits up to 2 s at every managed window's close for one to answer. WINE runs the prefix.
zedo_wine_unmanaged() {
  local wine=$1
  grep -qx '"Managed"="N"' "$WINEPREFIX/user.reg" && return 0
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
  /usr/lib/wine/wineserver -w
}

# The process ids of the desktop processes (explorer.exe) of the prefix WINEPREFIX.
zedo_desktop_processes() {
  local pid
  for pid in $(pgrep -f 'explorer\.exe' || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
}

# Starts the build's desktop_holder.exe under WINE, on output of its own, and waits until it
# holds the desktop; sets ZEDO_DESKTOP to the desktop process's id. The holder lets go when the
# file descriptor ZEDO_DESKTOP_HOLD is closed. Wine's desktop process ends a second after the
# last program on the desktop and is started again by the next one, with that program's Unix
# standard error: started by a test, it would keep the test's output open, and ctest would
# count the test as running, until it ends.
zedo_hold_desktop() {
  local wine=$1 holder=$2 state waited
  state="$(mktemp -d)"
  mkfifo "$state/input"
  "$wine" "$holder" <"$state/input" >"$state/output" 2>&1 &
  exec {ZEDO_DESKTOP_HOLD}>"$state/input"
  for waited in $(seq 600); do
    if grep -q 'desktop held' "$state/output" 2>/dev/null; then
      rm -rf "$state"
      ZEDO_DESKTOP="$(zedo_desktop_processes)"
      [ -n "$ZEDO_DESKTOP" ] && return 0
      echo "no desktop process runs after the desktop was held" >&2
      return 1
    fi
    kill -0 $! 2>/dev/null || break
    sleep 0.1
  done
  echo "the desktop was not held after $((waited / 10)) s: $(cat "$state/output")" >&2
  rm -rf "$state"
  return 1
}

# Runs `ctest --preset PRESET -j2 ARGS...` with WINE's server started first and the desktop
# held (zedo_hold_desktop), both on their own output, and stopped after; the log goes to
# build/PRESET/ctest.log. Fails when the desktop process was not the same from start to end.
# Call it under the display that the suite's windows use, with WINEPREFIX set.
zedo_wine_suite() {
  local wine=$1 preset=$2 status
  shift 2
  # A server left running for this prefix (by a suite that was killed, say) would serve the
  # suite with its old desktop and processes: the suite starts from a server of its own.
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  /usr/lib/wine/wineserver -w
  /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
  if ! zedo_hold_desktop "$wine" "$ZEDO_ROOT/build/$preset/bin/desktop_holder.exe"; then
    /usr/lib/wine/wineserver -k
    return 1
  fi
  set +e
  ctest --preset "$preset" -j2 "$@" </dev/null 2>&1 | tee "$ZEDO_ROOT/build/$preset/ctest.log"
  status="${PIPESTATUS[0]}"
  set -e
  if [ "$(zedo_desktop_processes)" != "$ZEDO_DESKTOP" ]; then
    echo "the desktop process changed during the suite (was: $ZEDO_DESKTOP)" >&2
    status=1
  fi
  exec {ZEDO_DESKTOP_HOLD}>&-
  /usr/lib/wine/wineserver -k
  wait
  return "$status"
}
