#!/usr/bin/env python3
"""Serves the web build on localhost: python3 tools/web/serve.py [--dir build/web] [--port 8241]

Plain files with the types browsers insist on (application/wasm for the wasm, which streaming
compilation needs) and "Cache-Control: no-cache", so a new build is seen on the next load (the
service worker still keeps the files for offline starts). --port 0 picks a free port; the first
line printed is the address, which the browser test reads.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".html": "text/html",
    ".css": "text/css",
    ".png": "image/png",
}


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that drops a download halfway (a page closed, a stream cancelled) is no error.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default="build/web", help="folder to serve (default build/web)")
    parser.add_argument("--port", type=int, default=8241, help="port on 127.0.0.1, 0 for a free one (default 8241)")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.dir, "index.html")):
        sys.exit(f"serve.py: {options.dir} has no index.html; build the web version first (./run.sh web)")
    handler = functools.partial(Handler, directory=options.dir)
    try:
        server = Server(("127.0.0.1", options.port), handler)
    except OSError as e:
        sys.exit(f"serve.py: cannot listen on 127.0.0.1:{options.port}: {e.strerror}")
    server.verbose = options.verbose
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    print(f"Serving {options.dir}; Ctrl+C stops", file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
