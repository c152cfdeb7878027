#!/usr/bin/env bash
# Runs a command under a virtual X server of its own, which only a private
# cookie reaches. The server takes the first free display itself
# (-displayfd), so servers started at the same moment never get one number:
# `xvfb-run -a` guesses a free number and then starts the server, and CTest
# starting several X tests at once gave two of them one display, where one
# test's program was refused ("Authorization required") and aborted.
#
#   virtual-x.sh "<Xvfb arguments>" command [argument...]
#
# Exits with the command's status, or 1 when the server does not start.
set -euo pipefail
server_args="$1"
shift

dir="$(mktemp -d "${TMPDIR:-/tmp}/vdt-x-XXXXXX")"
server=""
command=""
end() {
  local status=$?
  trap - EXIT TERM INT HUP
  [ -n "$command" ] && kill -TERM "$command" 2>/dev/null && wait "$command" 2>/dev/null
  [ -n "$server" ] && kill -TERM "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$dir"
  exit "$status"
}
trap end EXIT
trap 'exit 143' TERM INT HUP

cookie="$(mcookie)"
# The server takes every cookie of its file, whatever display it names.
touch "$dir/server-auth" "$dir/auth"
xauth -q -f "$dir/server-auth" add :0 . "$cookie"
mkfifo "$dir/display"
# shellcheck disable=SC2086 # the server's arguments are separate words
Xvfb -displayfd 3 -nolisten tcp -auth "$dir/server-auth" $server_args 3>"$dir/display" 2>"$dir/server.log" &
server=$!
# The server writes its number once it takes connections; at its end the
# pipe closes and the read fails.
if ! read -r -t 60 number <"$dir/display" || [ -z "$number" ]; then
  echo "virtual-x.sh: the virtual X server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi

xauth -q -f "$dir/auth" add ":$number" . "$cookie"
export DISPLAY=":$number" XAUTHORITY="$dir/auth"
# In the background, so that a stop (CTest's timeout) reaches this script,
# which ends the command and the server with it.
set +e
"$@" &
command=$!
wait "$command"
status=$?
command=""
exit "$status"
