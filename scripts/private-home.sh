# Sourced by the scripts that start the build's programs: runs a command in a
# private home of its own, so that it neither reads nor changes the user's
# settings, and without a display (Qt's offscreen platform).
#   in_private_home <folder> <command> [arguments...]
in_private_home() {
  local home="$1"
  shift
  mkdir -p "$home"/{config,data,cache,state,runtime,tmp}
  chmod 700 "$home/runtime"
  HOME="$home" \
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" \
  XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" QT_QPA_PLATFORM=offscreen \
    "$@"
}
