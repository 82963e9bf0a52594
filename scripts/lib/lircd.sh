# shellcheck shell=bash
# A real LIRC daemon on a free loopback port, for the end-to-end test, the demo and the
# 32-bit smoke run. Source this file, then:
#   lircd_available                 status 0 when lircd and irsend are installed
#   lircd_start DIR [PORT]          starts lircd with its files in DIR, on PORT or a free port;
#                                   sets LIRCD_PORT
#   lircd_wait_clients N SECONDS    waits until N network clients have connected
#   lircd_press BUTTON [REPEAT]     makes lircd report BUTTON (repeat count REPEAT, default 0)
#   lircd_stop                      stops the daemon that lircd_start started
#   lircd_press_on REMOTE BUTTON [REPEAT]   the same for a button of an added remote
# Buttons are named as lircd's devinput driver names them; the remote is called "devinput".
# More remotes: before lircd_start, LIRCD_MORE_REMOTES=("name button button ..." ...).

LIRCD_REMOTE=devinput
LIRCD_BUTTONS=(KEY_PLAY KEY_PAUSE KEY_STOP KEY_REWIND KEY_FASTFORWARD KEY_NEXT KEY_PREVIOUS
  KEY_CHANNELUP KEY_CHANNELDOWN KEY_VOLUMEUP KEY_VOLUMEDOWN KEY_OK KEY_LEFT KEY_RIGHT
  KEY_MENU KEY_ZOOM KEY_POWER KEY_PLAYPAUSE)
LIRCD_MORE_REMOTES=()
LIRCD_PID=
LIRCD_PORT=
LIRCD_DIR=

lircd_available() {
  command -v lircd >/dev/null 2>&1 || [ -x /usr/sbin/lircd ] || return 1
  command -v irsend >/dev/null 2>&1
}

lircd_binary() { command -v lircd 2>/dev/null || echo /usr/sbin/lircd; }

lircd_free_port() {
  /usr/bin/python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])'
}

lircd_write_remote() {
  local name=$1 index=1 button
  shift
  echo "begin remote"
  echo "  name  $name"
  echo "  bits  16"
  echo "  flags RC5|CONST_LENGTH"
  echo "  eps   30"
  echo "  aeps  100"
  echo "  one   889 889"
  echo "  zero  889 889"
  echo "  gap   113792"
  echo "  begin codes"
  for button in "$@"; do
    printf '    %-16s 0x%04X\n' "$button" "$index"
    index=$((index + 1))
  done
  echo "  end codes"
  echo "end remote"
}

lircd_write_config() {
  local file=$1 remote
  {
    lircd_write_remote "$LIRCD_REMOTE" "${LIRCD_BUTTONS[@]}"
    for remote in "${LIRCD_MORE_REMOTES[@]}"; do
      # shellcheck disable=SC2086 # a remote's name and buttons, split at blanks
      lircd_write_remote $remote
    done
  } >"$file"
}

# The code of button among the buttons that follow it.
lircd_code_among() {
  local wanted=$1 index=1 button
  shift
  for button in "$@"; do
    [ "$button" = "$wanted" ] && { printf '%016x' "$index"; return; }
    index=$((index + 1))
  done
  printf '%016x' 0
}

lircd_code() { lircd_code_among "$1" "${LIRCD_BUTTONS[@]}"; }

lircd_start() {
  LIRCD_DIR=$1
  mkdir -p "$LIRCD_DIR"
  lircd_write_config "$LIRCD_DIR/remote.conf"
  LIRCD_PORT=${2:-$(lircd_free_port)} || return 1
  "$(lircd_binary)" --nodaemon --driver=file --device=/dev/null \
    --listen=127.0.0.1:"$LIRCD_PORT" --allow-simulate \
    --output="$LIRCD_DIR/sock" --pidfile="$LIRCD_DIR/pid" \
    "$LIRCD_DIR/remote.conf" >"$LIRCD_DIR/lircd.log" 2>&1 &
  LIRCD_PID=$!
  local waited=0
  until grep -q 'ready' "$LIRCD_DIR/lircd.log" 2>/dev/null; do
    if ! kill -0 "$LIRCD_PID" 2>/dev/null || [ "$waited" -ge 100 ]; then
      echo "lircd did not start:" >&2
      cat "$LIRCD_DIR/lircd.log" >&2
      lircd_stop
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
}

lircd_wait_clients() {
  local count=$1 deadline=$((SECONDS + $2))
  while [ "$(grep -c 'accepted new client from' "$LIRCD_DIR/lircd.log" 2>/dev/null)" -lt "$count" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

lircd_press() {
  local button=$1 repeat=${2:-0}
  irsend -d "$LIRCD_DIR/sock" SIMULATE \
    "$(lircd_code "$button") $(printf '%02x' "$repeat") $button $LIRCD_REMOTE" >/dev/null
}

lircd_press_on() {
  local remote=$1 button=$2 repeat=${3:-0} entry code=
  for entry in "${LIRCD_MORE_REMOTES[@]}"; do
    # shellcheck disable=SC2086 # a remote's name and buttons, split at blanks
    [ "${entry%% *}" = "$remote" ] && code=$(lircd_code_among "$button" ${entry#* })
  done
  irsend -d "$LIRCD_DIR/sock" SIMULATE \
    "${code:-$(printf '%016x' 0)} $(printf '%02x' "$repeat") $button $remote" >/dev/null
}

lircd_stop() {
  if [ -n "$LIRCD_PID" ]; then
    kill "$LIRCD_PID" 2>/dev/null || true
    wait "$LIRCD_PID" 2>/dev/null || true
  fi
  LIRCD_PID=
}
