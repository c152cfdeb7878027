#!/usr/bin/env bash
# Starts every benchmark executable of a build once, each benchmark in it for
# a single iteration (a benchmark with a fixed count runs that count), in a
# private home without a display, and fails if one does not run to its end
# and exit 0: a modal message that nobody answers, a crash or a hang at exit.
# It checks that they run, not what they measure.
#   scripts/bench-check.sh <benchmarks.list> [seconds per executable]
set -uo pipefail
list="${1:?usage: bench-check.sh <benchmarks.list> [seconds]}"
seconds="${2:-300}"
. "$(dirname "$0")/private-home.sh"

if [ ! -s "$list" ]; then
  echo "FAIL no benchmarks listed in $list"
  exit 1
fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

failed=0
count=0
while IFS= read -r path; do
  [ -n "$path" ] || continue
  count=$((count + 1))
  name="$(basename "$path")"
  log="$home/$name.log"
  start=$SECONDS
  in_private_home "$home/$name" timeout -k 5 "$seconds" "$path" --benchmark_min_time=0 >"$log" 2>&1 </dev/null
  status=$?
  took=$((SECONDS - start))
  if [ "$status" -eq 0 ]; then
    echo "ok   $name (${took} s)"
  else
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      echo "FAIL $name: still running after ${seconds} s"
    else
      echo "FAIL $name: exited with status $status after ${took} s"
    fi
    sed 's/^/     | /' "$log" | tail -n 40
    failed=1
  fi
done <"$list"
echo "$count benchmark executables started"
exit "$failed"
