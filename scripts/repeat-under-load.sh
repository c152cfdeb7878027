#!/usr/bin/env bash
# Runs one CTest test of the test build again and again, held to two cores
# beside a load on those same cores, as a small CI machine that other work
# shares runs it: until it fails, or until it has passed COUNT times.
#
#   scripts/repeat-under-load.sh TEST COUNT [GTEST_FILTER]
#
# TEST is the CTest test's name (a suite, such as NewPrintWalk); with
# GTEST_FILTER only those tests of its suite run (NewPrintWalk.AMenuPrint*),
# the suite's command otherwise as CTest runs it. The environment chooses:
#   CORES   the cores the test and the load run on (default 0,1)
#   LOAD    busy loops per core beside it (default 1; 0 for none)
#   BUILD   the test build (default build/test)
#   KEEP_GOING=1  go on past a failure, and count the failures
#   LOGS    where each run's output is kept (default a fresh folder in /tmp)
# It ends with one line, "TEST: runs N, failures F", and fails when a run did.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,17p' "$0"; exit 2; }
test_name="$1"
count="$2"
filter="${3:-}"
cores="${CORES:-0,1}"
load="${LOAD:-1}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build/test}"
logs="${LOGS:-$(mktemp -d "${TMPDIR:-/tmp}/repeat-${test_name}-XXXXXX")}"
mkdir -p "$logs"

# The test's command, folder and environment as CTest has them.
listing="$(cd "$build" && ctest --show-only=json-v1 -R "^${test_name}\$")"
mapfile -d '' -t run < <(python3 -c '
import json, sys
tests = json.loads(sys.argv[1])["tests"]
if len(tests) != 1:
    sys.exit("no single CTest test of that name")
t = tests[0]
props = {p["name"]: p["value"] for p in t.get("properties", [])}
out = [props.get("WORKING_DIRECTORY", "."), str(props.get("TIMEOUT", 600))]
out += [str(len(props.get("ENVIRONMENT", [])))] + list(props.get("ENVIRONMENT", []))
out += t["command"]
sys.stdout.write("\0".join(out) + "\0")
' "$listing")
workdir="${run[0]}"
timeout_s="${run[1]}"
envcount="${run[2]}"
environment=("${run[@]:3:$envcount}")
command=("${run[@]:$((3 + envcount))}")
[ -n "$filter" ] && command+=("--gtest_filter=$filter")

loops=()
stop_load() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_load EXIT
IFS=',' read -r -a core_list <<<"$cores"
for core in "${core_list[@]}"; do
  for ((i = 0; i < load; i++)); do
    taskset -c "$core" bash -c 'while :; do :; done' &
    loops+=($!)
  done
done

runs=0
failures=0
for ((n = 1; n <= count; n++)); do
  log="$logs/run-$n.log"
  start=$SECONDS
  if (cd "$workdir" && env "${environment[@]}" timeout "$timeout_s" taskset -c "$cores" "${command[@]}") >"$log" 2>&1; then
    status=0
  else
    status=$?
  fi
  runs=$n
  echo "$test_name run $n: $([ $status -eq 0 ] && echo passed || echo "FAILED ($status)") in $((SECONDS - start)) s"
  if [ $status -ne 0 ]; then
    failures=$((failures + 1))
    grep -E "Failure|FAILED|error:|stopped at|stalled" "$log" | head -20 || true
    echo "  the run's output: $log"
    [ "${KEEP_GOING:-0}" = 1 ] || break
  fi
done
echo "$test_name${filter:+ ($filter)}: runs $runs, failures $failures (cores $cores, $load busy loop(s) a core; logs in $logs)"
[ $failures -eq 0 ]
