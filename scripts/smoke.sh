#!/usr/bin/env bash
# Starts each of the three programs of a build without a display (Qt's
# offscreen platform) and fails if one of them exits within the first
# seconds; a program still running then has started, and is stopped.
#   scripts/smoke.sh <bundles folder> [seconds]
set -uo pipefail
bundles="${1:?usage: smoke.sh <bundles folder> [seconds]}"
seconds="${2:-5}"
. "$(dirname "$0")/private-home.sh"

programs=(
  "Verdanto.app/Contents/MacOS/Verdanto"
  "Verdanto Tray.app/Contents/MacOS/VerdantoTray"
  "Verdanto Display.app/Contents/MacOS/Verdanto Display"
)

# Each program's private home is made in here.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

# The three start side by side: each waits out its seconds alone.
check_one() {
  local program="$1" path name log start status
  path="$bundles/$program"
  name="$(basename "$program")"
  if [ ! -x "$path" ]; then
    echo "FAIL $name: no program at $path"
    return 1
  fi
  log="$home/$name.log"
  start=$SECONDS
  in_private_home "$home/$name" timeout -k 5 "$seconds" "$path" >"$log" 2>&1 </dev/null
  status=$?
  # 124: stopped at the time limit; 137: it ignored the stop and was killed then.
  if [ "$status" -eq 124 ] || { [ "$status" -eq 137 ] && [ $((SECONDS - start)) -ge "$seconds" ]; }; then
    echo "ok   $name: still running after ${seconds} s"
    return 0
  fi
  # One write, so that the reports of programs that end together do not mix.
  printf 'FAIL %s: exited with status %s within %s s\n%s\n' "$name" "$status" "$seconds" \
    "$(sed 's/^/     | /' "$log" | tail -n 40)"
  return 1
}

pids=()
for program in "${programs[@]}"; do
  check_one "$program" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
exit "$failed"
