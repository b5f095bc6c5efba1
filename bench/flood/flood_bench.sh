#!/usr/bin/env bash
# The end-to-end flood benchmark: the real vesker program, on a profile of its own under Xvfb with its
# main window shown, the flooded channel selected, its log file on and a keyword set, is sent N PRIVMSG
# lines on #flood by bench/flood/flood_server.py and then a PING; the time from the first line to its
# PONG gives lines per second, and /proc gives the CPU time spent on the flood and the peak RSS. The same
# flood goes to weechat-headless in the same sitting, so the speed is also given as a ratio. The
# longest event-loop gap comes from the program's VESKER_LOOP_GAP_REPORT probe, counted over the flood.
#
# Usage: bench/flood/flood_bench.sh [build folder] [--lines "100000 300000"] [--repeat N] [--no-weechat] [--no-log]
#   --no-log turns the channel's log file off (to see what the file costs).
#   Each count runs N times (default 1), vesker and weechat-headless in turn; with N > 1 the medians
#   are printed too.
#   The full run (the default counts, with weechat-headless) takes about two minutes a repeat, most of
#   it weechat-headless's. The server joins the client to #flood, which the client's ActivateOnJoin
#   then selects, so the channel's view is the one shown.
#   FLOOD_PERF=<prefix> records the program under perf into <prefix>-<lines>-<run>.data (the figures then
#   include perf's cost); FLOOD_SCREENSHOT=<prefix> saves the screen after the flood as
#   <prefix>-<lines>-<run>.png; FLOOD_KEEP=1 keeps the run's folder.
#   scripts/bench_smoke.sh runs it with a few thousand lines and no weechat, checking no figure.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=build-test
counts="100000 300000"
weechat=1
repeat=1
channel_log=1
while [ $# -gt 0 ]; do
  case $1 in
  --lines) counts=$2; shift 2 ;;
  --repeat) repeat=$2; shift 2 ;;
  --no-weechat) weechat=0; shift ;;
  --no-log) channel_log=0; shift ;;
  *) build=$1; shift ;;
  esac
done
case $build in /*) ;; *) build="$root/$build" ;; esac
vesker="$build/vesker"
[ -x "$vesker" ] || { echo "flood: no program at $vesker" >&2; exit 1; }

out=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${FLOOD_KEEP:-}" ] && echo "flood: kept $out" >&2 || rm -rf "$out"
}
trap cleanup EXIT

# An X server of its own, on the first free display.
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$out/display")"

keyword=floodword

start_server() { # lines name
  rm -f "$out/port" "$out/pid"
  python3 "$here/flood_server.py" --lines "$1" --port-file "$out/port" --pid-file "$out/pid" \
    --keyword "$keyword" --result "$out/$2.json" >"$out/$2.server.log" 2>&1 &
  server=$!
  for _ in $(seq 300); do [ -s "$out/port" ] && break; sleep 0.1; done
  [ -s "$out/port" ] || { echo "flood: the server did not start" >&2; cat "$out/$2.server.log" >&2; exit 1; }
  port=$(cat "$out/port")
}

finish_server() { # name client-pid
  if ! wait "$server"; then
    echo "flood: the $1 run failed:" >&2
    cat "$out/$1.server.log" >&2
    exit 1
  fi
}

run_vesker() { # lines run
  local name="vesker-$1-$2" profile="$out/vesker-$1-$2-profile"
  mkdir -p "$profile"
  start_server "$1" "$name"
  printf '[Server.00]\r\nName="Flood"\r\nHost="127.0.0.1"\r\nPort=%s\r\nNickname="floodme"\r\nAutoConnect=1\r\n' \
    "$port" >"$profile/items.ini"
  printf '[LogFile]\r\nSavePath="%s"\r\nChannelLog.Check=%s\r\n[Keyword]\r\nValidKey.00="%s"\r\n' \
    "$out/$name-logs" "$channel_log" "$keyword" >"$profile/general.ini"
  # The main window at 1200 x 900 (a placement: its 44 bytes in hexadecimal and their checksum byte).
  python3 -c 'import struct; b = struct.pack("<IIiiiiiiiii", 44, 0, 1, -1, -1, -1, -1, 0, 0, 1200, 900)
print("[MainWindow]\r\nPlacement=" + b.hex().upper() + "%02X" % (sum(b) & 255) + "\r")' >"$profile/window.ini"
  VESKER_LOOP_GAP_REPORT="$out/$name.gaps" "$vesker" "ProfilePath=$profile" "User=flood$$-$1-$2" \
    >"$out/$name.log" 2>&1 &
  local client=$!
  pids+=($client)
  echo "$client" >"$out/pid.tmp" && mv "$out/pid.tmp" "$out/pid"
  local perf=
  if [ -n "${FLOOD_PERF:-}" ]; then
    perf record ${FLOOD_PERF_OPTIONS:--g} -p "$client" -o "$FLOOD_PERF-$1-$2.data" >"$out/$name.perf.log" 2>&1 &
    perf=$!
  fi
  # The server ends once the client has closed the connection, which the signal's close does.
  until [ -s "$out/$name.json" ]; do
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$perf" ] && { kill -INT "$perf"; wait "$perf" || true; }
  [ -n "${FLOOD_SCREENSHOT:-}" ] && import -window root "$FLOOD_SCREENSHOT-$1-$2.png"
  kill -TERM "$client" 2>/dev/null || true
  wait "$client" || true
  finish_server "$name"
  { cat "$out/$name-logs"/*/*.txt 2>/dev/null || true; } | wc -l >"$out/$name.logged"
}

run_weechat() { # lines run
  local name="weechat-$1-$2" home="$out/weechat-$1-$2-home"
  mkdir -p "$home"
  start_server "$1" "$name"
  weechat-headless --dir "$home" --stdout -r "/set charset.default.decode ISO-2022-JP;\
/set weechat.look.highlight $keyword;/server add flood 127.0.0.1/$port;/set irc.server.flood.nicks weeflood;\
/set irc.server.flood.capabilities \"\";/connect flood" >"$out/$name.log" 2>&1 &
  local client=$!
  pids+=($client)
  echo "$client" >"$out/pid.tmp" && mv "$out/pid.tmp" "$out/pid"
  until [ -s "$out/$name.json" ]; do
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$client" 2>/dev/null || true
  wait "$client" || true
  finish_server "$name"
}

for lines in $counts; do
  for run in $(seq "$repeat"); do
    run_vesker "$lines" "$run"
    [ "$weechat" = 1 ] && run_weechat "$lines" "$run"
  done
done

python3 - "$out" "$weechat" "$repeat" $counts <<'PY'
import json, statistics, sys
out, weechat, repeat, counts = sys.argv[1], sys.argv[2] == "1", int(sys.argv[3]), sys.argv[4:]

def load(name):
    with open(f"{out}/{name}.json") as f:
        return json.load(f)

def longest_gap(name, run):
    longest = 0.0
    try:
        with open(f"{out}/{name}.gaps") as f:
            for line in f:
                words = line.split()
                if words[0] != "gap":
                    continue
                end, length = float(words[1]), float(words[2])
                if end >= run["flood_begin"] and end - length / 1000 <= run["flood_end"]:
                    longest = max(longest, length)
    except FileNotFoundError:
        return None
    return longest

def per100k(run):
    return run["cpu_seconds"] * 100000 / run["lines"]

for count in counts:
    vs, ws = [], []
    for i in range(1, repeat + 1):
        v = load(f"vesker-{count}-{i}")
        vs.append(v)
        gap = longest_gap(f"vesker-{count}-{i}", v)
        v["gap"] = gap
        gap_text = "no report" if gap is None else (f"{gap:.1f} ms" if gap > 0 else "under 10 ms")
        with open(f"{out}/vesker-{count}-{i}.logged") as f:
            logged = f.read().strip()
        print(f"vesker, {v['lines']} lines ({v['bytes'] / 1e6:.1f} MB): {v['lines_per_second']:,.0f} lines/s, "
              f"{v['seconds']:.2f} s, {per100k(v):.3f} CPU s per 100k lines, peak RSS {v['peak_rss_kb'] / 1024:.1f} MB, "
              f"longest event-loop gap during the flood {gap_text}, log file lines {logged}")
        if weechat:
            w = load(f"weechat-{count}-{i}")
            ws.append(w)
            print(f"weechat-headless, {w['lines']} lines: {w['lines_per_second']:,.0f} lines/s, {w['seconds']:.2f} s, "
                  f"{per100k(w):.3f} CPU s per 100k lines, peak RSS {w['peak_rss_kb'] / 1024:.1f} MB")
            print(f"  ratio vesker / weechat-headless: {v['lines_per_second'] / w['lines_per_second']:.1f}x in lines/s, "
                  f"{per100k(w) / per100k(v):.1f}x in CPU per line")
    if repeat > 1:
        rate = statistics.median(v["lines_per_second"] for v in vs)
        cpu = statistics.median(per100k(v) for v in vs)
        rss = max(v["peak_rss_kb"] for v in vs) / 1024
        gaps = [v["gap"] for v in vs if v["gap"] is not None]
        text = f"median of {repeat}, {count} lines: vesker {rate:,.0f} lines/s, {cpu:.3f} CPU s per 100k lines, " \
               f"peak RSS at most {rss:.1f} MB" + (f", longest gap {max(gaps):.1f} ms" if gaps else "")
        if weechat:
            wrate = statistics.median(w["lines_per_second"] for w in ws)
            wcpu = statistics.median(per100k(w) for w in ws)
            text += f"; weechat-headless {wrate:,.0f} lines/s, {wcpu:.3f} CPU s; ratio {rate / wrate:.1f}x (lines/s), " \
                    f"{wcpu / cpu:.1f}x (CPU)"
        print(text)
PY
