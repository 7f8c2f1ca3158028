"""Loopback FTP server for the updater's download tests.

Serves one folder to the user "updater" (password "secret") on a free port of 127.0.0.1,
prints "port <n>", then one line for every REST command it receives. A file whose name begins
with "unsized-" is announced as 1000 bytes long by the first SIZE asked of it; later ones are
refused, so the connection that fetches it learns no length.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class Handler(FTPHandler):
    sized = set()

    def ftp_SIZE(self, path):
        name = os.path.basename(path)
        if not name.startswith("unsized-"):
            return super().ftp_SIZE(path)
        if name in Handler.sized:
            self.respond("502 Command not implemented.")
        else:
            Handler.sized.add(name)
            self.respond("213 1000")

    def ftp_REST(self, line):
        print("REST %s" % line, flush=True)
        return super().ftp_REST(line)


def main():
    logging.disable(logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user("updater", "secret", sys.argv[1], perm="elr")
    Handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("port %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
