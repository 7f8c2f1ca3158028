#!/usr/bin/env python3
"""A small receiver of the log tool's uploads, to try an installation's UploadServer against.

It takes what the log tool sends: an HTTP POST to /test// whose body is a multipart form
(multipart/form-data) with the archive in the field "trackdata" (its file name in the part's
filename) and the field "submitted"; it keeps the archive in --folder under its file name and
answers 200. Over https when given a certificate and its key (--cert, --key). It prints
"listening on HOST:PORT" once it listens (--port 0 takes any free port).
"""
import argparse
import http.server
import os
import re
import ssl
import sys

UPLOAD_PATH = "/test//"
MAX_BODY = 1 << 30  # a larger upload is refused


def form_parts(body, boundary):
    """The parts of a multipart body: (headers text, content bytes) for each."""
    delimiter = b"--" + boundary
    for chunk in body.split(delimiter)[1:]:
        if chunk.startswith(b"--"):
            break
        head, separator, content = chunk.partition(b"\r\n\r\n")
        if not separator:
            continue
        if content.endswith(b"\r\n"):
            content = content[:-2]
        yield head.decode("latin-1"), content


class Receiver(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        if self.path != UPLOAD_PATH:
            return self.send_error(404)
        match = re.search(r'boundary="?([^";]+)"?', self.headers.get("Content-Type", ""))
        length = self.headers.get("Content-Length", "")
        if not match or not length.isdigit() or int(length) > MAX_BODY:
            return self.send_error(400)
        body = self.rfile.read(int(length))
        for head, content in form_parts(body, match.group(1).encode("latin-1")):
            field = re.search(r'name="([^"]*)"', head)
            filename = re.search(r'filename="([^"]*)"', head)
            if field and field.group(1) == "trackdata" and filename:
                # Only the name's last component, and nothing that could leave the folder.
                name = os.path.basename(filename.group(1).replace("\\", "/"))
                if name in ("", ".", ".."):
                    return self.send_error(400)
                with open(os.path.join(self.server.folder, name), "xb") as archive:
                    archive.write(content)
                self.server.received += 1
                self.send_response(200)
                self.send_header("Content-Length", "2")
                self.end_headers()
                self.wfile.write(b"OK")
                return
        self.send_error(400)

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--folder", default=".")
    parser.add_argument("--cert", help="certificate (PEM) for https")
    parser.add_argument("--key", help="the certificate's private key (PEM)")
    parser.add_argument("--once", action="store_true", help="end after one archive was kept")
    options = parser.parse_args()
    server = http.server.HTTPServer((options.bind, options.port), Receiver)
    server.folder = options.folder
    server.received = 0
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    host, port = server.server_address[:2]
    print(f"listening on {host}:{port}", flush=True)
    while not (options.once and server.received):
        server.handle_request()


if __name__ == "__main__":
    sys.exit(main())
