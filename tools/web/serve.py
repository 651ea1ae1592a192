#!/usr/bin/env python3
"""Serves the web build on this machine only (make serve; the browser test):
    tools/web/serve.py FOLDER PORT
Static files, with the types a browser wants for wasm and the manifest. A phone
plays it over the local network too when bound wider, but adds it to its home
screen only from HTTPS (README.md: hosting)."""
import functools, http.server, sys

folder, port = sys.argv[1], int(sys.argv[2])
host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=folder))
print(f"serving {folder} on http://{host}:{server.server_address[1]}/", flush=True)
server.serve_forever()
