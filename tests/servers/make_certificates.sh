#!/usr/bin/env bash
# Makes the HTTPS servers' certificates and keys in a folder: signed by the test authority (a folder
# with ca.pem and ca.key), good (for "localhost" and 127.0.0.1), wrong_host (for another host) and
# expired (for this host, valid only in 2020); for this host as well, self_signed (signed by its own
# key) and unknown_authority (signed by an authority made here, which no prefix trusts). All share
# one key, server.key.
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
certificate = \$ENV::CERT_AUTHORITY/ca.pem
private_key = \$ENV::CERT_AUTHORITY/ca.key
default_md = sha256
policy = any
copy_extensions = none
unique_subject = no
rand_serial = yes
[any]
commonName = supplied
CNF
openssl genrsa -out "$out/server.key" 2048 2>/dev/null
# The authority nobody trusts, made like the test authority.
mkdir -p "$out/unknown"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$out/unknown/ca.key" -out "$out/unknown/ca.pem" -days 30 \
  -subj "/CN=Kivora Unknown Authority" -addext "basicConstraints=critical,CA:true" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
# extensions <name> <host>: the server certificate's extensions into <name>.ext.
extensions() {
  local names="DNS:$2"
  [ "$2" = localhost ] && names="$names,IP:127.0.0.1"
  printf 'subjectAltName=%s\nbasicConstraints=CA:false\nextendedKeyUsage=serverAuth\nkeyUsage=critical,digitalSignature,keyEncipherment\n' \
    "$names" >"$out/$1.ext"
}
# make <authority folder> <name> <host> [openssl ca date options...]
make() {
  local signer=$1 name=$2 host=$3; shift 3
  extensions "$name" "$host"
  openssl req -new -key "$out/server.key" -out "$out/$name.csr" -subj "/CN=$host" 2>/dev/null
  CERT_AUTHORITY=$signer openssl ca -batch -config "$out/ca.cnf" -in "$out/$name.csr" -out "$out/$name.pem" \
    -notext -extfile "$out/$name.ext" "$@" 2>/dev/null
}
make "$authority" good localhost -days 30
make "$authority" wrong_host wrong-host.invalid -days 30
make "$authority" expired localhost -startdate 20200101000000Z -enddate 20200201000000Z
make "$out/unknown" unknown_authority localhost -days 30
extensions self_signed localhost
openssl req -x509 -new -key "$out/server.key" -out "$out/self_signed.pem" -days 30 -subj "/CN=localhost" \
  -extensions v3 -config <(printf '[req]\ndistinguished_name=dn\n[dn]\n[v3]\n'; cat "$out/self_signed.ext") 2>/dev/null
