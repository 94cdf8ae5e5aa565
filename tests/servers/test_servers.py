#!/usr/bin/env python3
"""The Internet tests' servers on loopback ports that the system picks: HTTP, five HTTPS servers
(a certificate for this host from the test authority, one for another host, an expired one, a
self-signed one and one from an authority nobody trusts) and anonymous read-only FTP. Writes "name=port" lines to the ports file once every server listens,
then serves until ended.

    test_servers.py <certificate folder> <FTP folder> <ports file>

HTTP paths (the same on every HTTPS server):
  /status/NNN       answers status NNN with the body "status NNN"; 301 and 302 lead to /status/200
  /nolength         a body of known bytes without Content-Length (the connection closes after it)
  /slow             64 KiB in 1 KiB pieces, 50 ms apart, with Content-Length (for cancelling)
  /large            4 MiB of known bytes with Content-Length (for progress)
  /huge             Content-Length 5000000000 (over 32 bits) and no body: the connection closes
  /echo             the decoded form pairs of the query (GET) or body (POST), see echo_text
  /auth             200 with the user name "kivora" and password "secret" (basic), else 401
  /to-http          (HTTPS) 302 to the plain HTTP server's /status/200

FTP (anonymous, or "kivora" with "secret"; read only), made in the FTP folder:
  /pub/readme.txt                  the text "FTP test file\n"
  /pub/nested/deeper/known.bin     100000 known bytes
The FTP user "writer" with "secret" may change the FTP folder: a client that creates folders while
it only reads leaves them there for the test to find.
"""
import base64
import functools
import http.server
import logging
import os
import ssl
import sys
import threading
import time
import urllib.parse

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import ThreadedFTPServer

SLOW_SIZE, SLOW_PIECE, SLOW_PAUSE = 64 * 1024, 1024, 0.05
LARGE_SIZE = 4 * 1024 * 1024
HUGE_SIZE = 5000000000
NOLENGTH_SIZE = 10000
KNOWN_SIZE = 100000
REDIRECTS = {301, 302}
AUTH_USER, AUTH_PASSWORD = "kivora", "secret"
WRITER_USER = "writer"


@functools.lru_cache(maxsize=None)
def pattern(size):
    """Known bytes: byte i is i modulo 251, so that a shifted or repeated piece shows."""
    return bytes(i % 251 for i in range(size))


def echo_text(method, encoded):
    """The method on the first line, then one line per pair: the byte length of the name, ":", the
    name, "=", the length of the value, ":", the value. The lengths make any byte round-trip."""
    lines = [method.encode()]
    for name, value in urllib.parse.parse_qsl(encoded, keep_blank_values=True, encoding="latin-1"):
        name, value = name.encode("latin-1"), value.encode("latin-1")
        lines.append(b"%d:%s=%d:%s" % (len(name), name, len(value), value))
    return b"\n".join(lines) + b"\n"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    plain_port = 0  # the plain HTTP server's port, for the redirect from HTTPS

    def log_message(self, *args):
        pass

    def answer(self, status, body, headers=(), content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):
        self.route(b"")

    def do_HEAD(self):
        self.route(b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.route(self.rfile.read(length))

    def route(self, body):
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        if path.startswith("/status/") and path[8:].isdigit():
            status = int(path[8:])
            location = [("Location", "/status/200")] if status in REDIRECTS else []
            self.answer(status, b"status %d" % status, location)
        elif path == "/nolength":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            if self.command != "HEAD":
                self.wfile.write(pattern(NOLENGTH_SIZE))
        elif path == "/slow":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(SLOW_SIZE))
            self.end_headers()
            data = pattern(SLOW_SIZE)
            for start in range(0, SLOW_SIZE if self.command != "HEAD" else 0, SLOW_PIECE):
                self.wfile.write(data[start:start + SLOW_PIECE])
                self.wfile.flush()
                time.sleep(SLOW_PAUSE)
        elif path == "/huge":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(HUGE_SIZE))
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
        elif path == "/large":
            self.answer(200, pattern(LARGE_SIZE), content_type="application/octet-stream")
        elif path == "/echo":
            encoded = body.decode("latin-1") if self.command == "POST" else url.query
            self.answer(200, echo_text(self.command, encoded))
        elif path == "/auth":
            expected = base64.b64encode(f"{AUTH_USER}:{AUTH_PASSWORD}".encode()).decode()
            if self.headers.get("Authorization") == "Basic " + expected:
                self.answer(200, b"authorised")
            else:
                self.answer(401, b"status 401", [("WWW-Authenticate", 'Basic realm="kivora"')])
        elif path == "/to-http" and self.server.secure:
            target = f"http://127.0.0.1:{self.plain_port}/status/200"
            self.answer(302, b"status 302", [("Location", target)])
        else:
            self.answer(404, b"status 404")


class Server(http.server.ThreadingHTTPServer):
    """Serves each connection on a thread of its own; with a TLS context, the handshake happens on
    that thread too, so that a client that stalls or refuses the certificate delays no other."""
    daemon_threads = True
    context = None

    @property
    def secure(self):
        return self.context is not None

    def finish_request(self, request, client_address):
        if self.context:
            with self.context.wrap_socket(request, server_side=True) as secure:
                super().finish_request(secure, client_address)
        else:
            super().finish_request(request, client_address)

    def handle_error(self, request, client_address):
        # A client that refuses a certificate or leaves in the middle of a body is a test's doing.
        if not isinstance(sys.exc_info()[1], OSError):
            super().handle_error(request, client_address)


def http_server(certificates=None, name=None):
    server = Server(("127.0.0.1", 0), Handler)
    if certificates:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(certificates, name + ".pem"),
                                os.path.join(certificates, "server.key"))
        server.context = context
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def make_ftp_files(folder):
    deeper = os.path.join(folder, "pub", "nested", "deeper")
    os.makedirs(deeper, exist_ok=True)
    with open(os.path.join(folder, "pub", "readme.txt"), "wb") as out:
        out.write(b"FTP test file\n")
    with open(os.path.join(deeper, "known.bin"), "wb") as out:
        out.write(pattern(KNOWN_SIZE))


def ftp_server(folder):
    make_ftp_files(folder)
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(folder, perm="elr")
    authorizer.add_user(AUTH_USER, AUTH_PASSWORD, folder, perm="elr")
    authorizer.add_user(WRITER_USER, AUTH_PASSWORD, folder, perm="elradfmw")
    handler = type("ReadOnlyFTPHandler", (FTPHandler,), {"authorizer": authorizer})
    server = ThreadedFTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.address[1]


def main(certificates, ftp_folder, ports_file):
    # A handler of its own keeps the FTP server from setting up its chatty default logging.
    logging.getLogger("pyftpdlib").addHandler(logging.NullHandler())
    logging.getLogger("pyftpdlib").setLevel(logging.ERROR)
    plain = http_server()
    Handler.plain_port = plain
    ports = {
        "http": plain,
        "https": http_server(certificates, "good"),
        "https_wrong_host": http_server(certificates, "wrong_host"),
        "https_expired": http_server(certificates, "expired"),
        "https_self_signed": http_server(certificates, "self_signed"),
        "https_unknown_authority": http_server(certificates, "unknown_authority"),
        "ftp": ftp_server(ftp_folder),
    }
    with open(ports_file + ".new", "w") as out:
        out.writelines(f"{name}={port}\n" for name, port in ports.items())
    os.rename(ports_file + ".new", ports_file)
    threading.Event().wait()


if __name__ == "__main__":
    main(*sys.argv[1:4])
