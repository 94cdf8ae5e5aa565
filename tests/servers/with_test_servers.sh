#!/usr/bin/env bash
# Runs a command beside the Internet tests' servers (test_servers.py, under Debian's Python with its
# FTP server library), each on a loopback port that the system picks, so that tests running in
# parallel never clash. In the command's arguments, "@HTTP@", "@HTTPS@", "@HTTPS_WRONG_HOST@",
# "@HTTPS_EXPIRED@", "@HTTPS_SELF_SIGNED@", "@HTTPS_UNKNOWN_AUTHORITY@" and "@FTP@" become the
# servers' addresses ("http://127.0.0.1:<port>/", "https://localhost:<port>/",
# "ftp://127.0.0.1:<port>/"); the command also finds them in KIVORA_HTTP_URL, KIVORA_HTTPS_URL,
# KIVORA_HTTPS_WRONG_HOST_URL, KIVORA_HTTPS_EXPIRED_URL, KIVORA_HTTPS_SELF_SIGNED_URL,
# KIVORA_HTTPS_UNKNOWN_AUTHORITY_URL and KIVORA_FTP_URL. The HTTPS certificates are made for this
# run: the first three signed by the test authority of the Wine prefix, which trusts it, the last
# by an authority of the run's own, which it does not. The servers end with the command.
#   with_test_servers.sh <command> [argument...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/env.sh"
kivora_prepare_prefix
work=$(mktemp -d)
server=
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; } || true; rm -rf -- "$work"' EXIT
"$here/make_certificates.sh" "$KIVORA_TEST_AUTHORITY" "$work/certificates"
mkdir "$work/ftp"
/usr/bin/python3 "$here/test_servers.py" "$work/certificates" "$work/ftp" "$work/ports" &
server=$!
for _ in $(seq 100); do
  [ -f "$work/ports" ] && break
  kill -0 "$server" 2>/dev/null || { echo "with_test_servers.sh: the servers did not start" >&2; exit 1; }
  sleep 0.1
done
[ -f "$work/ports" ] || { echo "with_test_servers.sh: the servers gave no ports" >&2; exit 1; }
port() { sed -n "s/^$1=//p" "$work/ports"; }
export KIVORA_HTTP_URL="http://127.0.0.1:$(port http)/"
export KIVORA_HTTPS_URL="https://localhost:$(port https)/"
export KIVORA_HTTPS_WRONG_HOST_URL="https://localhost:$(port https_wrong_host)/"
export KIVORA_HTTPS_EXPIRED_URL="https://localhost:$(port https_expired)/"
export KIVORA_HTTPS_SELF_SIGNED_URL="https://localhost:$(port https_self_signed)/"
export KIVORA_HTTPS_UNKNOWN_AUTHORITY_URL="https://localhost:$(port https_unknown_authority)/"
export KIVORA_FTP_URL="ftp://127.0.0.1:$(port ftp)/"
# The FTP server's folder, which the "writer" user may change.
export KIVORA_FTP_FOLDER="$work/ftp"
args=()
for arg in "$@"; do
  arg=${arg//@HTTP@/$KIVORA_HTTP_URL}
  arg=${arg//@HTTPS@/$KIVORA_HTTPS_URL}
  arg=${arg//@HTTPS_WRONG_HOST@/$KIVORA_HTTPS_WRONG_HOST_URL}
  arg=${arg//@HTTPS_EXPIRED@/$KIVORA_HTTPS_EXPIRED_URL}
  arg=${arg//@HTTPS_SELF_SIGNED@/$KIVORA_HTTPS_SELF_SIGNED_URL}
  arg=${arg//@HTTPS_UNKNOWN_AUTHORITY@/$KIVORA_HTTPS_UNKNOWN_AUTHORITY_URL}
  arg=${arg//@FTP@/$KIVORA_FTP_URL}
  args+=("$arg")
done
"${args[@]}"
