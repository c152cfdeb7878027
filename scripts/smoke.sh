#!/usr/bin/env bash
# Starts each of the three programs of a build without a display (Qt's
# offscreen platform) and fails if one of them exits within the first
# seconds; a program still running then has started, and is stopped.
#   scripts/smoke.sh <bundles folder> [seconds]
set -uo pipefail
bundles="${1:?usage: smoke.sh <bundles folder> [seconds]}"
seconds="${2:-5}"

programs=(
  "Verdanto.app/Contents/MacOS/Verdanto"
  "Verdanto Tray.app/Contents/MacOS/VerdantoTray"
  "Verdanto Display.app/Contents/MacOS/Verdanto Display"
)

# A private home, so the run neither reads nor changes the user's settings.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

failed=0
for program in "${programs[@]}"; do
  path="$bundles/$program"
  name="$(basename "$program")"
  if [ ! -x "$path" ]; then
    echo "FAIL $name: no program at $path"
    failed=1
    continue
  fi
  mkdir -p "$home/$name"/{config,data,cache,state,runtime,tmp}
  chmod 700 "$home/$name/runtime"
  log="$home/$name.log"
  start=$SECONDS
  HOME="$home/$name" \
  XDG_CONFIG_HOME="$home/$name/config" XDG_DATA_HOME="$home/$name/data" \
  XDG_CACHE_HOME="$home/$name/cache" XDG_STATE_HOME="$home/$name/state" \
  XDG_RUNTIME_DIR="$home/$name/runtime" TMPDIR="$home/$name/tmp" QT_QPA_PLATFORM=offscreen \
    timeout -k 5 "$seconds" "$path" >"$log" 2>&1 </dev/null
  status=$?
  # 124: stopped at the time limit; 137: it ignored the stop and was killed then.
  if [ "$status" -eq 124 ] || { [ "$status" -eq 137 ] && [ $((SECONDS - start)) -ge "$seconds" ]; }; then
    echo "ok   $name: still running after ${seconds} s"
  else
    echo "FAIL $name: exited with status $status within ${seconds} s"
    sed 's/^/     | /' "$log" | tail -n 40
    failed=1
  fi
done
exit "$failed"
