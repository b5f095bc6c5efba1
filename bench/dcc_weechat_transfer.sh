#!/usr/bin/env bash
# The same 1 GB loopback transfer as dcc_transfer_bench, between two weechat-headless peers on an
# ngircd of its own: MB/s from the send command to the complete file. Usage: bench/dcc_weechat_transfer.sh
set -euo pipefail
out=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

irc=$(free_port)
printf 'hi\n' >"$out/motd"
cat >"$out/ngircd.conf" <<CONF
[Global]
Name = irc.bench.local
Info = bench
AdminInfo1 = b
AdminInfo2 = b
AdminEMail = b@b
Listen = 127.0.0.1
Ports = $irc
MotdFile = $out/motd
[Limits]
MaxConnectionsIP = 0
MaxPenaltyTime = 0
[Options]
DNS = no
Ident = no
PAM = no
CONF
ngircd -n -f "$out/ngircd.conf" >"$out/ngircd.log" 2>&1 &
pids+=($!)

start_peer() { # name nick first-port
  mkdir -p "$out/$1/home" "$out/$1/dl"
  weechat-headless --dir "$out/$1/home" --stdout -r "/set fifo.file.enabled on;/set fifo.file.path $out/$1/fifo;\
/set xfer.file.auto_accept_files on;/set xfer.file.use_nick_in_filename off;/set xfer.file.download_path $out/$1/dl;\
/set xfer.network.own_ip 127.0.0.1;/set xfer.network.port_range $3-$(($3 + 20));\
/server add bench 127.0.0.1/$irc;/set irc.server.bench.nicks $2;/set irc.server.bench.autojoin #bench;/connect bench" \
    >"$out/$1/log" 2>&1 &
  pids+=($!)
}
sleep 0.5
start_peer sender weesend 41000
start_peer receiver weerecv 41100
head -c $((1 << 30)) /dev/zero | tr '\0' 'z' >"$out/source.bin"
# Both peers are on the channel once the receiver's join reached the server.
for _ in $(seq 200); do
  grep -q 'User "weerecv!' "$out/ngircd.log" && grep -q 'User "weesend!' "$out/ngircd.log" && [ -p "$out/sender/fifo" ] && break
  sleep 0.1
done
sleep 1
begin=$(date +%s.%N)
echo "irc.server.bench */dcc send weerecv $out/source.bin" >"$out/sender/fifo"
target="$out/receiver/dl/source.bin"
until [ -f "$target" ] && [ "$(stat -c %s "$target")" -eq $((1 << 30)) ]; do sleep 0.05; done
end=$(date +%s.%N)
python3 -c "import sys; t=float(sys.argv[2])-float(sys.argv[1]); print(f'weechat to weechat, 1 GiB: {t:.2f} s, {1024/t:.0f} MiB/s')" "$begin" "$end"
