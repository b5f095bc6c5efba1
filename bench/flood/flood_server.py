#!/usr/bin/env python3
"""A scripted IRC server for the flood benchmark.

It accepts one client on 127.0.0.1, answers its registration, makes it join #flood, waits until the
client has answered a PING (so the join is behind it), then sends LINES PRIVMSG lines to the channel
in one go, followed by a PING, and times from the first flood line to the client's PONG. Right after
the PONG it reads the client's CPU time and peak memory from /proc and prints one JSON object.

Usage: flood_server.py --lines N --port-file F --pid-file P [--keyword W] [--result R]
The port it listens on is written to the port file; the client's process id is read from the pid
file once the client has connected.
"""

import argparse
import json
import os
import socket
import threading
import time

CHANNEL = "#flood"
SERVER = "irc.flood.local"
SENDERS = ["alice", "bob", "carol", "dave", "erin", "frank", "grace"]
# ASCII, ISO-2022-JP and mIRC colour and effect codes, taken in turn.
ASCII_TEXTS = [
    "the quick brown fox jumps over the lazy dog number {n}",
    "see https://example.com/page/{n} for the details",
    "ok",
    "a somewhat longer line of plain text that wraps in a narrow window, line {n}, and goes on a bit",
]
JAPANESE_TEXTS = [
    "こんにちは、今日はいい天気ですね {n}",
    "日本語の行です。漢字とかなとカタカナ {n}",
]
COLOUR_TEXTS = [
    "\x0304,01red on black\x03 then \x02bold\x02 and \x1funderline\x1f {n}",
    "\x0312blue\x0f plain \x16reverse\x16 {n}",
]


def flood_payload(count, keyword):
    lines = []
    for n in range(count):
        sender = SENDERS[n % len(SENDERS)]
        kind = n % 8
        if kind < 4:
            text = ASCII_TEXTS[kind].format(n=n)
        elif kind < 6:
            text = JAPANESE_TEXTS[kind - 4].format(n=n)
        else:
            text = COLOUR_TEXTS[kind - 6].format(n=n)
        if n % 50 == 7:
            text = f"{text} {keyword} here"
        prefix = f":{sender}!{sender}@host{n % len(SENDERS)}.example PRIVMSG {CHANNEL} :".encode("ascii")
        lines.append(prefix + text.encode("iso2022_jp") + b"\r\n")
    return b"".join(lines)


def process_figures(pid):
    """CPU seconds (utime + stime) and peak RSS in kB of a process."""
    with open(f"/proc/{pid}/stat", "rb") as f:
        fields = f.read().rsplit(b")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    cpu = (int(fields[11]) + int(fields[12])) / ticks
    hwm = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                hwm = int(line.split()[1])
    return cpu, hwm


class Client:
    def __init__(self, sock):
        self.sock = sock
        self.lines = []
        self.cond = threading.Condition()
        self.nick = None
        self.user = False
        self.closed = False
        threading.Thread(target=self.read, daemon=True).start()

    def send(self, text):
        self.sock.sendall(text.encode("utf-8") + b"\r\n")

    def read(self):
        buf = b""
        while True:
            try:
                data = self.sock.recv(65536)
            except OSError:
                data = b""
            if not data:
                with self.cond:
                    self.closed = True
                    self.cond.notify_all()
                return
            buf += data
            while b"\n" in buf:
                raw, buf = buf.split(b"\n", 1)
                line = raw.rstrip(b"\r").decode("utf-8", "replace")
                self.handle(line)

    def handle(self, line):
        words = line.split(" ")
        command = words[0].upper()
        if command == "NICK" and len(words) > 1:
            self.nick = words[1].lstrip(":")
        elif command == "USER":
            self.user = True
        elif command == "PING":
            self.send(f":{SERVER} PONG {SERVER} :{line.split(' ', 1)[1].lstrip(':')}")
        with self.cond:
            self.lines.append(line)
            self.cond.notify_all()

    def wait_for(self, predicate, timeout=120):
        deadline = time.monotonic() + timeout
        with self.cond:
            while not predicate():
                left = deadline - time.monotonic()
                if left <= 0 or self.closed:
                    raise SystemExit(f"flood server: the client did not answer; it sent: {self.lines[-5:]}")
                self.cond.wait(left)

    def wait_pong(self, token):
        seen = len(self.lines)

        def answered():
            nonlocal seen
            for line in self.lines[seen:]:
                if line.upper().startswith("PONG") and token in line:
                    return True
            seen = len(self.lines)
            return False

        self.wait_for(answered)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lines", type=int, required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--pid-file", required=True)
    parser.add_argument("--keyword", default="floodword")
    parser.add_argument("--result")
    args = parser.parse_args()

    payload = flood_payload(args.lines, args.keyword)
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.rename(args.port_file + ".tmp", args.port_file)
    listener.settimeout(120)
    sock, _ = listener.accept()
    listener.close()
    client = Client(sock)

    client.wait_for(lambda: client.nick is not None and client.user)
    nick = client.nick
    for line in [
        f":{SERVER} 001 {nick} :Welcome to the flood network {nick}",
        f":{SERVER} 002 {nick} :Your host is {SERVER}",
        f":{SERVER} 003 {nick} :This server was created today",
        f":{SERVER} 004 {nick} {SERVER} flood-1 iow ntklmsbo",
        f":{SERVER} 005 {nick} CHANTYPES=# PREFIX=(ov)@+ CHANMODES=b,k,l,imnst NICKLEN=30 :are supported",
        f":{SERVER} 422 {nick} :MOTD File is missing",
        f":{nick}!{nick}@127.0.0.1 JOIN :{CHANNEL}",
        f":{SERVER} 332 {nick} {CHANNEL} :the flood channel",
        f":{SERVER} 353 {nick} = {CHANNEL} :@{nick} " + " ".join(SENDERS),
        f":{SERVER} 366 {nick} {CHANNEL} :End of /NAMES list.",
        f"PING :ready",
    ]:
        client.send(line)
    client.wait_pong("ready")

    with open(args.pid_file) as f:
        pid = int(f.read().strip())
    cpu_before, _ = process_figures(pid)
    begin = time.monotonic()
    sock.sendall(payload + b"PING :flood-end\r\n")
    client.wait_pong("flood-end")
    end = time.monotonic()
    cpu_after, hwm = process_figures(pid)

    seconds = end - begin
    result = {
        "lines": args.lines,
        "bytes": len(payload),
        "seconds": seconds,
        "lines_per_second": args.lines / seconds,
        "cpu_seconds": cpu_after - cpu_before,
        "cpu_seconds_total": cpu_after,
        "peak_rss_kb": hwm,
        "flood_begin": begin,
        "flood_end": end,
    }
    text = json.dumps(result)
    print(text, flush=True)
    if args.result:
        with open(args.result, "w") as f:
            f.write(text + "\n")
    # The connection stays until the script has ended the client.
    with client.cond:
        client.cond.wait_for(lambda: client.closed, timeout=120)


if __name__ == "__main__":
    main()
