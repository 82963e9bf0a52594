"""The scenario of silent_server.sh, inside the network namespace: a loopback server, the
library in lirc_link_probe.exe under Wine, the port's packets dropped with nftables.
Usage: silent_server.py WINE64 PROBE_EXE WORK_DIR"""
import os
import queue
import select
import socket
import struct
import subprocess
import sys
import threading
import time

DROP_S = 25.0
# Neither lircd nor WinLIRC sends anything of its own: the library must notice by then.
NOTICED_WITHIN_S = 20.0
RECONNECTED_WITHIN_S = 2.5
# A fresh Wine prefix is made at the probe's first start.
FIRST_CONNECT_S = 300.0
EVENT_S = 10.0
PLAY, STOP = 2037, 2038
TABLE = "zedo_silent"


def press(button):
    return ("0000000000000001 00 %s devinput\n" % button).encode()


def nft(*words):
    subprocess.run(["nft", *words], check=True)


def drop_packets(port):
    nft("add", "table", "inet", TABLE)
    nft("add", "chain", "inet", TABLE, "out", "{ type filter hook output priority 0; }")
    nft("add", "rule", "inet", TABLE, "out", "tcp", "dport", str(port), "drop")
    nft("add", "rule", "inet", TABLE, "out", "tcp", "sport", str(port), "drop")


def let_packets_through():
    nft("delete", "table", "inet", TABLE)


def listen(port=0):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(4)
    return listener


def accept(listener, timeout):
    """The next connection and the time it was accepted, or (None, None)."""
    if not select.select([listener], [], [], timeout)[0]:
        return None, None
    connection, _ = listener.accept()
    return connection, time.monotonic()


def vanish(connection):
    """Closes without a FIN: an RST, which the drop swallows, so nothing is left to send."""
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    connection.close()


class Probe:
    """lirc_link_probe.exe under Wine; its lines with the time each arrived."""

    def __init__(self, wine, exe, env):
        self.process = subprocess.Popen([wine, exe, "600000"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=env)
        self.started = time.monotonic()
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.process.stdout:
            self.lines.put((time.monotonic(), raw.decode(errors="replace").strip()))

    def wait_for(self, wanted, deadline):
        """The time and line of the first line starting with wanted, before deadline."""
        while True:
            try:
                stamp, line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return None, None
            self.seen.append((stamp, line))
            if line.startswith(wanted):
                return stamp, line

    def stop(self):
        self.process.kill()
        self.process.wait()


def scenario(probe, listener, port):
    """Returns the problems found; prints the figures."""
    connection, _ = accept(listener, FIRST_CONNECT_S)
    if connection is None:
        return ["the library did not connect"]
    if probe.wait_for("power 1", time.monotonic() + EVENT_S)[0] is None:
        return ["the library did not report the connection"]
    connection.sendall(press("KEY_PLAY"))
    if probe.wait_for("key %d" % PLAY, time.monotonic() + EVENT_S)[0] is None:
        return ["the press before the drop did not arrive"]

    drop_packets(port)
    dropped = time.monotonic()
    vanish(connection)
    listener.close()
    listener = listen(port)
    noticed, _ = probe.wait_for("power 0", dropped + DROP_S)
    problems = []
    if noticed is None:
        problems.append("the silent server was not noticed within %.0f s" % DROP_S)
    else:
        print("silent server noticed after %.1f s" % (noticed - dropped))
        if noticed - dropped > NOTICED_WITHIN_S:
            problems.append("noticed after %.1f s, later than %.0f s"
                            % (noticed - dropped, NOTICED_WITHIN_S))
        _, line = probe.wait_for("server ", dropped + DROP_S)
        if line is None or not line.endswith("(the server stopped answering)"):
            problems.append("the status after the loss: %s" % line)
    time.sleep(max(0.0, dropped + DROP_S - time.monotonic()))
    if select.select([listener], [], [], 0)[0]:
        problems.append("a connection came through the drop")

    let_packets_through()
    back = time.monotonic()
    connection, accepted = accept(listener, EVENT_S)
    if connection is None:
        return problems + ["no connection to the new server within %.0f s" % EVENT_S]
    print("new server connected %.2f s after the network's return" % (accepted - back))
    if accepted - back > RECONNECTED_WITHIN_S:
        problems.append("the new server was connected after %.2f s, later than %.1f s"
                        % (accepted - back, RECONNECTED_WITHIN_S))
    connection.sendall(press("KEY_STOP"))
    if probe.wait_for("key %d" % STOP, time.monotonic() + EVENT_S)[0] is None:
        problems.append("the press from the new server did not arrive")
    vanish(connection)
    return problems


def main():
    wine, exe, work = sys.argv[1:4]
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    listener = listen()
    port = listener.getsockname()[1]
    env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=", ZEDO_LIRC="127.0.0.1:%d" % port)
    probe = Probe(wine, exe, env)
    try:
        problems = scenario(probe, listener, port)
    finally:
        probe.stop()
        subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=env, check=False)
        subprocess.run(["nft", "delete", "table", "inet", TABLE], stderr=subprocess.DEVNULL,
                       check=False)
    for problem in problems:
        print("FAIL: " + problem)
    if problems:
        print("the library's lines, with the seconds since the probe's start:")
        for stamp, line in probe.seen:
            print("  %6.2f %s" % (stamp - probe.started, line))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
