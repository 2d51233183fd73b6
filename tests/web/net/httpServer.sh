#!/usr/bin/env bash
# Starts or stops the real HTTP server of the network tests and benchmark:
# Debian's lighttpd on 127.0.0.1, serving <dir>/docroot, its port written to
# <dir>/port and the pid of the process started here to <dir>/pid.
#   httpServer.sh start <dir>
#   httpServer.sh stop <dir>
set -euo pipefail
action=${1:?start or stop}
dir=${2:?server folder}
lighttpd=$(command -v lighttpd || echo /usr/sbin/lighttpd)

port_answers() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

stop_server() {
  [ -f "$dir/pid" ] || return 0
  local pid
  pid=$(cat "$dir/pid")
  rm -f "$dir/pid" "$dir/port"
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}

case "$action" in
  start)
    stop_server
    mkdir -p "$dir/docroot"
    # A free port is found by trying a few random ones: lighttpd cannot
    # report one that the system picked.
    for _ in $(seq 10); do
      port=$((20000 + RANDOM % 40000))
      port_answers "$port" && continue
      cat > "$dir/lighttpd.conf" <<CONF
server.document-root = "$dir/docroot"
server.bind = "127.0.0.1"
server.port = $port
server.errorlog = "$dir/error.log"
server.max-keep-alive-requests = 0
mimetype.assign = (".htm" => "text/html", ".html" => "text/html", ".txt" => "text/plain",
                   ".gif" => "image/gif", "" => "application/octet-stream")
CONF
      "$lighttpd" -D -f "$dir/lighttpd.conf" >"$dir/stdout.log" 2>&1 </dev/null &
      pid=$!
      echo "$pid" > "$dir/pid"
      for _ in $(seq 50); do
        if port_answers "$port"; then
          echo "$port" > "$dir/port"
          echo "lighttpd $pid on 127.0.0.1:$port serving $dir/docroot"
          exit 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      stop_server
    done
    echo "httpServer.sh: lighttpd did not start; see $dir/error.log" >&2
    exit 1
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "httpServer.sh: start or stop" >&2
    exit 2
    ;;
esac
