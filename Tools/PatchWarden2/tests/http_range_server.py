"""Loopback HTTP server for the updater's download tests.

Serves the files of one folder on a free port of 127.0.0.1 and prints "port <n>", then one
line per request with its Range and User-Agent headers, and its If-Range header when it has one.
Every answer carries a strong entity tag, the MD5 of the file; a range is served only when the
request's If-Range, if any, is that tag or the file's Last-Modified date. The folders before a
file's name choose how it is answered, and may be combined (/weak/cut/<name>): /norange/ ignores
ranges, /nolm/ answers without Last-Modified, /weak/ gives the tag as a weak one (W/"..."), which
no If-Range matches, /notag/ gives no tag. Redirects: /redirect/<n>/<name> sends
<n> redirects before the file, /loop/<name> redirects to itself, /noloc/<name> answers 302 with
a body and no Location, /away?to=<url> redirects to <url>. /stall/<name> sends the head and half
the file, prints "stalling <n>" (the n-th such request), then sends nothing for up to 30 s. /cut/<name> sends
the head and half of what was asked, then closes the connection. /huge/<name> claims 10^15 bytes, sends
the file and closes. /trickle/<name> sends the head, prints "trickling <n>" (the n-th such
request), then the body one byte every 50 ms, printing "trickled <n> <count>" after each, so that a
test can tell how far the bytes got before it moves its clock. With a certificate and key after the folder it
speaks HTTPS.
"""
import email.utils
import hashlib
import http.server
import os
import ssl
import sys
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        modes = set(path.split("/")[1:-1])
        ignore_range = "norange" in modes
        no_last_modified = "nolm" in modes
        name = os.path.basename(path)
        if_range = self.headers.get("If-Range")
        print("GET %s range=%s ua=%s%s" % (path, self.headers.get("Range", "-"),
                                            self.headers.get("User-Agent", "-"),
                                            "" if if_range is None else " if-range=" + if_range), flush=True)
        if self.redirected(path):
            return
        full = os.path.join(self.server.root, name)
        try:
            with open(full, "rb") as f:
                data = f.read()
            mtime = os.path.getmtime(full)
        except OSError:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        strong_tag = '"%s"' % hashlib.md5(data).hexdigest()
        etag = "W/" + strong_tag if "weak" in modes else strong_tag
        last_modified = email.utils.formatdate(mtime, usegmt=True)
        start = 0
        wanted = self.headers.get("Range")
        if wanted and not ignore_range and wanted.startswith("bytes=") and wanted.endswith("-"):
            start = int(wanted[len("bytes="):-1])
        if if_range is not None and if_range != last_modified and (if_range != etag or "weak" in modes):
            start = 0  # another file than the one the part came from: all of it
        if start:
            self.send_response(206)
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data)))
        else:
            self.send_response(200)
        if "notag" not in modes:
            self.send_header("ETag", etag)
        if not no_last_modified:
            self.send_header("Last-Modified", last_modified)
        if "huge" in modes:
            self.send_header("Content-Length", str(10 ** 15))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(data)
            self.close_connection = True
            return
        self.send_header("Content-Length", str(len(data) - start))
        self.end_headers()
        if "cut" in modes:
            self.wfile.write(data[start:start + (len(data) - start) // 2])
            self.close_connection = True
            return
        if "trickle" in modes:
            self.server.trickles += 1
            count = self.server.trickles
            print("trickling %d" % count, flush=True)
            for at in range(start, len(data)):
                self.wfile.write(data[at:at + 1])
                self.wfile.flush()
                print("trickled %d %d" % (count, at + 1 - start), flush=True)
                time.sleep(0.05)
            return
        if "stall" in modes:
            self.server.stalls += 1
            count = self.server.stalls
            self.wfile.write(data[start:start + (len(data) - start) // 2])
            self.wfile.flush()
            print("stalling %d" % count, flush=True)
            time.sleep(30)
            return
        self.wfile.write(data[start:])

    def redirect(self, location, body=b""):
        self.send_response(302)
        if location is not None:
            self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirected(self, path):
        parts = path.split("/")
        if path.startswith("/redirect/") and len(parts) == 4:
            count = int(parts[2])
            self.redirect("/redirect/%d/%s" % (count - 1, parts[3]) if count > 1 else "/" + parts[3])
        elif path.startswith("/loop/"):
            self.redirect(path)
        elif path.startswith("/noloc/"):
            self.redirect(None, b"#!/bin/sh\necho planted\n")
        elif path == "/away":
            query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
            self.redirect(query["to"][0])
        else:
            return False
        return True


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a client that ends a transfer early is part of the tests


def main():
    server = Server(("127.0.0.1", 0), Handler)
    server.root = sys.argv[1]
    server.stalls = 0
    server.trickles = 0
    if len(sys.argv) == 4:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("port %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
