# A private X display and the persistent wineserver for the project's prefix,
# started on demand and stopped on exit: only what this shell started.
# Sourced, not run.

session_xvfb_pid=""
session_wineserver_pid=""

session_start_display() {
  local n
  for n in $(seq 90 190); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    session_xvfb_pid=$!
    local tries
    for tries in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$session_xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ -e "/tmp/.X11-unix/X$n" ]; then
      export DISPLAY=":$n"
      return 0
    fi
    session_xvfb_pid=""
  done
  echo "no free X display for Xvfb" >&2
  return 1
}

session_start_wineserver() {
  # In the foreground (-f) the server is a child of this shell; when a server
  # already runs for the prefix, the new one ends at once and that one is
  # used (and left running).
  wineserver -f -p >/dev/null 2>&1 &
  session_wineserver_pid=$!
  sleep 0.2
  kill -0 "$session_wineserver_pid" 2>/dev/null || session_wineserver_pid=""
  # The first program of a prefix starts Wine's services, which would keep a
  # test runner's output pipes open: start them here, detached.
  wine wineboot.exe </dev/null >/dev/null 2>&1 || true
}

session_stop() {
  if [ -n "$session_wineserver_pid" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wait "$session_wineserver_pid" 2>/dev/null || true
    session_wineserver_pid=""
  fi
  if [ -n "$session_xvfb_pid" ]; then
    kill "$session_xvfb_pid" 2>/dev/null || true
    wait "$session_xvfb_pid" 2>/dev/null || true
    session_xvfb_pid=""
  fi
}
