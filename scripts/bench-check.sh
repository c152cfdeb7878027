#!/usr/bin/env bash
# Starts every benchmark executable of a build once, each benchmark in it for
# a single iteration (VDT_BENCHMARK_ONCE: also those that ask for a least time
# or a fixed count, tests/support/BenchmarkLength.h), in a private home
# without a display, and fails if one does not run to its end
# and exit 0: a modal message that nobody answers, a crash or a hang at exit.
# It checks that they run, not what they measure, so they run side by side,
# as many at once as there are cores.
#   scripts/bench-check.sh <benchmarks.list> [seconds per executable]
set -uo pipefail
list="${1:?usage: bench-check.sh <benchmarks.list> [seconds]}"
seconds="${2:-300}"
here="$(dirname "$0")"

if [ ! -s "$list" ]; then
  echo "FAIL no benchmarks listed in $list"
  exit 1
fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

# One executable: its result in one write, so that lines of executables run
# at once do not interleave. Returns 1 when it failed.
check_one() {
  . "$here/private-home.sh"
  local path="$1" name start status took report
  name="$(basename "$path")"
  start=$SECONDS
  in_private_home "$home/$name" timeout -k 5 "$seconds" "$path" --benchmark_min_time=0 \
    >"$home/$name.log" 2>&1 </dev/null
  status=$?
  took=$((SECONDS - start))
  if [ "$status" -eq 0 ]; then
    printf 'ok   %s (%d s)\n' "$name" "$took"
    return 0
  fi
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    report="FAIL $name: still running after ${seconds} s"
  else
    report="FAIL $name: exited with status $status after ${took} s"
  fi
  if [ -s "$home/$name.log" ]; then
    report="$report"$'\n'"$(sed 's/^/     | /' "$home/$name.log" | tail -n 40)"
  fi
  printf '%s\n' "$report"
  return 1
}
export -f check_one
export here home seconds
export VDT_BENCHMARK_ONCE=1

count=$(grep -c . "$list")
grep . "$list" | xargs -d '\n' -P "$(nproc)" -n 1 bash -c 'check_one "$1"' _
status=$?
echo "$count benchmark executables started"
[ "$status" -eq 0 ]
