#!/usr/bin/env bash
# A LIRC server that goes silent: packets dropped for 25 s (power cut, Wi-Fi gone: no FIN, no
# RST) while the server dies behind the drop and a new one starts. The IR library must notice
# within 20 s, say so, and connect to the new server within 2.5 s of the network's return.
# Runs in a network namespace of its own (root, unshare, nftables), with a Wine prefix and
# server of its own inside it; exit 77 (skipped) where no namespace can be made.
# Usage: silent_server.sh PROBE_EXE
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
probe_exe=$1
# shellcheck source=../../scripts/lib/common.sh
source "$here/../../scripts/lib/common.sh"

skip() {
  echo "skipped: $*"
  exit 77
}

[ "$(id -u)" = 0 ] || skip "a network namespace and its packet filter need root"
command -v unshare >/dev/null || skip "unshare is not installed"
command -v nft >/dev/null || skip "nft is not installed (./zedo setup installs nftables)"
command -v ip >/dev/null || skip "ip is not installed"
unshare -n true 2>/dev/null || skip "no network namespace can be made here"
unshare -n nft list tables >/dev/null 2>&1 || skip "nftables does not work in a network namespace here"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unshare -n python3 "$here/silent_server.py" "$ZEDO_WINE64" "$probe_exe" "$work"
