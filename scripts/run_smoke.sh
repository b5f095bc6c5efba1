#!/usr/bin/env bash
# Runs the README's run command on a profile of its own under the offscreen platform until the
# window is up, then ends it with SIGTERM, which closes the client with its saves: the window file
# shows that the frame existed and closed properly.
set -euo pipefail
cd "$(dirname "$0")/.."
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
printf '[Server.00]\r\nName="Main"\r\nHost="127.0.0.1"\r\nPort=1\r\nNickname="smoke"\r\nAutoConnect=0\r\n' \
  >"$profile/items.ini"
QT_QPA_PLATFORM=offscreen scripts/run.sh "ProfilePath=$profile" "User=smoke$$" &
runner=$!
# The build comes first; once the client has made the profile's folders it takes the signal, which
# it handles when its loop runs. The window file only appears at the close.
for _ in $(seq 1 1200); do
  [ -d "$profile/macro/file" ] && break
  kill -0 "$runner" 2>/dev/null || { echo "run.sh ended early" >&2; exit 1; }
  sleep 0.5
done
kill -TERM "$runner"
wait "$runner" || true
grep -q '^\[MainWindow\]' "$profile/window.ini" || { echo "the client did not save its window" >&2; exit 1; }
echo "run smoke: the client started and closed with its saves"
