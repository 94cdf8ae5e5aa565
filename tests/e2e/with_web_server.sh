#!/usr/bin/env bash
# Runs a command beside a small web server on a free loopback port that serves a folder; every
# argument "@WEB@" becomes the server's address, "http://127.0.0.1:<port>/". The server answers
# every request it can (404 for files it lacks) and ends with the command.
#   with_web_server.sh <folder> <command> [argument...]
set -euo pipefail
folder=$1; shift
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf -- "$work"' EXIT
python3 - "$folder" "$work/port" <<'PY' &
import functools, http.server, os, sys

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

handler = functools.partial(QuietHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
with open(sys.argv[2] + ".new", "w") as out:
    out.write(str(server.server_address[1]))
os.rename(sys.argv[2] + ".new", sys.argv[2])
server.serve_forever()
PY
server=$!
for _ in $(seq 100); do
  [ -f "$work/port" ] && break
  kill -0 "$server" 2>/dev/null || { echo "with_web_server.sh: the web server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -f "$work/port" ] || { echo "with_web_server.sh: the web server gave no port" >&2; exit 1; }
address="http://127.0.0.1:$(cat "$work/port")/"
args=()
for arg in "$@"; do
  [ "$arg" = "@WEB@" ] && arg=$address
  args+=("$arg")
done
"${args[@]}"
