#!/usr/bin/env bash
# Makes the HTTPS servers' certificates and keys in a folder, signed by the test authority (a folder
# with ca.pem and ca.key): good (for "localhost" and 127.0.0.1), wrong_host (for another host) and
# expired (for this host, valid only in 2020). The three share one key, server.key.
#   make_certificates.sh <authority folder> <output folder>
set -euo pipefail
authority=$1 out=$2
mkdir -p "$out/ca"
touch "$out/ca/index.txt"
cat >"$out/ca.cnf" <<CNF
[ca]
default_ca = test
[test]
database = $out/ca/index.txt
new_certs_dir = $out/ca
certificate = $authority/ca.pem
private_key = $authority/ca.key
default_md = sha256
policy = any
copy_extensions = none
unique_subject = no
rand_serial = yes
[any]
commonName = supplied
CNF
openssl genrsa -out "$out/server.key" 2048 2>/dev/null
# make <name> <host> [openssl ca date options...]
make() {
  local name=$1 host=$2; shift 2
  local names="DNS:$host"
  [ "$host" = localhost ] && names="$names,IP:127.0.0.1"
  printf 'subjectAltName=%s\nbasicConstraints=CA:false\nextendedKeyUsage=serverAuth\nkeyUsage=critical,digitalSignature,keyEncipherment\n' \
    "$names" >"$out/$name.ext"
  openssl req -new -key "$out/server.key" -out "$out/$name.csr" -subj "/CN=$host" 2>/dev/null
  openssl ca -batch -config "$out/ca.cnf" -in "$out/$name.csr" -out "$out/$name.pem" -notext \
    -extfile "$out/$name.ext" "$@" 2>/dev/null
}
make good localhost -days 30
make wrong_host wrong-host.invalid -days 30
make expired localhost -startdate 20200101000000Z -enddate 20200201000000Z
