#!/usr/bin/python3
"""A local fake of the Orbela service for the tests.

Serves the service on 127.0.0.1 (TLS with the certificate it is given, or plain HTTP) and a
plain control port beside it. Tests script answers and faults per route through the control
port and read back every request the service received. The built-in routes behave like the
real service: account configuration, sign-in page and ticket redemption (with the proof-key
check), token refresh with rotating refresh tokens, logout, profiles, the assistant and any
authorised "/api/" path.

With ORBELA_FAKE_CORES (a comma-separated list of processor numbers) in its environment it
runs on those cores only, so that a benchmark can keep it off the ones it measures a client on.

Control port:
  POST /script    {"method", "path", "status", "body" | "json" | "hex" (raw bytes), "headers", "delay",
                   "fault": "reset" | "oversize" | "silent" | "headers" | "trickle", "size",
                   "times",  (times 0: for ever)
                   (silent: no answer at all; headers: the status and headers, then no body;
                   trickle: one byte of the body every "every" seconds; each stalls until the
                   client gives up, at most "for" seconds, 30 unless told)
                   "builtin": true,  (after the delay, answer as the built-in route does)
                   "hold": NAME}  (answer only once the gate NAME is released; at most 60 s)
  POST /release   {"name"}: releases that gate, for the held answers and those still to come
  GET  /requests  every request so far: method, target, path, headers (lower-case), body
  POST /clear     forgets the requests and scripts
  GET  /state     the service state (tokens, counters)
  POST /state     merges the given object into the state

Sharing routes (authorised): GET /api/dateien/empfaenger, GET /api/dateien/geteilt?app=,
GET and PUT /api/dateien/{id}/freigaben, DELETE /api/dateien/{id}/freigaben/{raum|person}/{id};
the files, recipients and shared list live in the state ("dateien", "empfaenger", "geteilt").

Mail routes of the mail client's tests (authorised): start data, thread lists, actions, drafts,
sending, search and completion; see orbela_fake_mail.py. The news stream, uploads, mailbox
administration and the calendar; see orbela_fake_mailbox.py.

File-store routes (authorised): GET /api/dateien?app= lists the user's files of that program;
POST /api/dateien?app=&name= stores the body as a new file (201); GET /api/dateien/{id}/inhalt
sends a file's bytes; PUT /api/dateien/{id}/inhalt replaces them when If-Match names the
current version ("v7" in double quotes; else 412 with the current version) or is left out, the user may
edit ("recht": "ansehen" gives 403 "nur_ansehen", "keins" gives 403 "kein_zugriff" to every
content route) and the file exists (else 404). A file in "dateien" may carry "app" (default
"cellaro"), "version" (default 1), "geaendert_am", "ext" (listed as it is), "recht" and
"inhalt" (Base64). The state's "gesperrt": true answers every file-store route with 423.

Update feeds (open): GET /orbela/download/mac/tarvolo-mac.xml and
/orbela/download/linux/tarvolo-linux.xml answer a feed that offers the state's
"update_fassung", or 404 while it is empty.

Assistant route (authorised): GET and POST /api/tarvolo/ki; see Service._assistant.
"""

import argparse
import base64
import hashlib
import json
import orbela_fake_mail
import orbela_fake_mailbox
import os
import re
import secrets
import select
import socket
import ssl
import struct
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()
REQUESTS = []
SCRIPTS = []
GATES = {}  # name -> threading.Event
STATE = {
    "anon_key": "anon-key-1",
    "user": {"id": "u-1", "email": "ada@example.org", "full_name": "Ada Lovelace"},
    "profile_name": "Ada Lovelace",
    "expires_in": 3600,
    "access": {},      # access token -> user id
    "refresh": {},     # refresh token -> user id (rotated on every use)
    "tickets": {},     # ticket -> challenge
    "refreshes": 0,
    "redemptions": 0,
    "logouts": 0,
    "sign_in_error": None,   # a "fehler" value the sign-in page sends back instead of a ticket
    # Sharing: files by id with their shares, who they can be shared with, and the files
    # others shared with the user. Tests replace them through POST /state.
    "dateien": {"f-1": {"name": "Plan 2027.xlsx", "freigaben": []}},
    "empfaenger": {
        "raeume": [
            {"id": "r-1", "titel": "Team Nord", "art": "gruppe", "anzahl": 6, "andere": 5},
            {"id": "r-2", "titel": "Vertrieb", "art": "kanal", "anzahl": 12, "andere": 11},
            {"id": "r-3", "titel": "Grace Hopper", "art": "direkt", "anzahl": 2, "andere": 1},
        ],
        "personen": [
            {"id": "p-2", "name": "Grace Hopper", "email": "grace@example.org"},
            {"id": "p-3", "name": "Alan Turing", "email": "alan@example.org"},
        ],
    },
    "geteilt": [],
}
STATE.update(orbela_fake_mailbox.initial_state())

CONTENT_PATH = re.compile(r"^/api/dateien/([^/]+)/inhalt$")
SHARE_PATH = re.compile(r"^/api/dateien/([A-Za-z0-9_-]+)/freigaben(?:/(raum|person)/([A-Za-z0-9_-]+))?$")


def b64url(data):
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode()


def new_session():
    access = "acc-" + secrets.token_hex(8)
    refresh = "ref-" + secrets.token_hex(8)
    user = STATE["user"]
    STATE["access"][access] = user["id"]
    STATE["refresh"][refresh] = user["id"]
    return {
        "access_token": access,
        "refresh_token": refresh,
        "token_type": "bearer",
        "expires_in": STATE["expires_in"],
        "user": {"id": user["id"], "email": user["email"],
                 "user_metadata": {"full_name": user["full_name"]}},
    }


class Service(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "OrbelaFake"
    # The headers and the body go out in two writes: with Nagle's algorithm the body waited for
    # the client's delayed acknowledgement of the headers, 40 ms an answer on a kept connection.
    disable_nagle_algorithm = True

    def log_message(self, fmt, *args):
        pass

    def _record(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        parts = urllib.parse.urlsplit(self.path)
        entry = {
            "method": self.command,
            "target": self.path,
            "path": parts.path,
            "query": parts.query,
            "headers": {k.lower(): v for k, v in self.headers.items()},
            "body": body.decode("utf-8", "replace"),
        }
        with LOCK:
            REQUESTS.append(entry)
        # The raw bytes travel with the request being answered, not in the record.
        return dict(entry, raw=body)

    def _send(self, status, body=b"", headers=None):
        if isinstance(body, (dict, list)):
            body = json.dumps(body).encode()
            headers = dict(headers or {}, **{"Content-Type": "application/json"})
        elif isinstance(body, str):
            body = body.encode()
        self.send_response(status)
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body and self.command != "HEAD":
            self.wfile.write(body)

    def _scripted(self, req):
        with LOCK:
            for s in SCRIPTS:
                if s.get("method", "*") not in ("*", req["method"]):
                    continue
                want = s["path"]
                have = req["target"] if "?" in want else req["path"]
                if want != have:
                    continue
                if s.get("times", 1) > 0:
                    s["times"] = s.get("times", 1) - 1
                    if s["times"] == 0:
                        SCRIPTS.remove(s)
                return s
        return None

    def _play(self, s, req):
        if s.get("hold"):
            with LOCK:
                gate = GATES.setdefault(s["hold"], threading.Event())
            gate.wait(60)
        if s.get("delay"):
            time.sleep(s["delay"])
        if s.get("builtin"):
            return self._builtin(req)
        fault = s.get("fault")
        if fault == "reset":
            sock = self.connection
            try:
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            except OSError:
                pass
            self.close_connection = True
            try:
                sock.close()
            except OSError:
                pass
            return
        if fault in ("silent", "headers", "trickle"):
            return self._stall(fault, s)
        if fault == "oversize":
            size = int(s.get("size", 1 << 20))
            self.send_response(s.get("status", 200))
            self.send_header("Content-Length", str(size))
            self.end_headers()
            chunk = b"x" * 65536
            left = size
            while left > 0:
                n = min(left, len(chunk))
                self.wfile.write(chunk[:n])
                left -= n
            return
        headers = dict(s.get("headers") or {})
        if "json" in s:
            body = json.dumps(s["json"])
            headers.setdefault("Content-Type", "application/json")
        elif "hex" in s:
            body = bytes.fromhex(s["hex"])
        else:
            body = s.get("body", "")
        self._send(s.get("status", 200), body, headers)

    def _client_gone(self):
        try:
            # The client sends nothing more on this request: anything readable is its end.
            ready, _, _ = select.select([self.connection], [], [], 0)
            return bool(ready)
        except OSError:
            return True

    def _stall(self, fault, s):
        until = time.monotonic() + float(s.get("for", 30))
        if fault != "silent":
            self.send_response(s.get("status", 200))
            self.send_header("Content-Length", str(int(s.get("size", 1 << 20))))
            self.end_headers()
            self.wfile.flush()
        every = float(s.get("every", 0.2))
        try:
            while time.monotonic() < until and not self._client_gone():
                if fault == "trickle":
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(every)
                else:
                    time.sleep(0.05)
        except OSError:
            pass
        self.close_connection = True

    def _bearer_user(self, req):
        auth = req["headers"].get("authorization", "")
        if not auth.startswith("Bearer "):
            return None
        with LOCK:
            return STATE["access"].get(auth[7:])

    def _apikey_ok(self, req):
        return req["headers"].get("apikey") == STATE["anon_key"]

    def _builtin(self, req):
        path, query = req["path"], urllib.parse.parse_qs(req["query"])
        try:
            body = json.loads(req["body"]) if req["body"] else None
        except ValueError:
            body = None
        if path in ("/orbela/download/mac/tarvolo-mac.xml", "/orbela/download/linux/tarvolo-linux.xml") \
                and req["method"] == "GET":
            with LOCK:
                offered = STATE.get("update_fassung", "")
            if not offered:
                return self._send(404, "")
            feed = '<?xml version="1.0"?><feed><eintrag fassung="%s"/></feed>' % offered
            return self._send(200, feed, {"Content-Type": "application/xml"})
        if path == "/api/konto-konfig" and req["method"] == "GET":
            return self._send(200, {"anonKey": STATE["anon_key"]})
        if path == "/" and "app-anmeldung" in query:
            redirect, state = query["redirect"][0], query["state"][0]
            with LOCK:
                if STATE["sign_in_error"]:
                    extra = {"fehler": STATE["sign_in_error"]}
                else:
                    ticket = "tkt-" + secrets.token_hex(8)
                    STATE["tickets"][ticket] = query["challenge"][0]
                    extra = {"ticket": ticket}
            target = redirect + "?" + urllib.parse.urlencode(dict({"state": state}, **extra))
            return self._send(302, "", {"Location": target})
        if path == "/auth/v1/app-anmeldung/einloesen" and req["method"] == "POST":
            if not self._apikey_ok(req):
                return self._send(401, {"message": "Invalid API key"})
            if not isinstance(body, dict):
                return self._send(400, {"error": "invalid_request"})
            with LOCK:
                challenge = STATE["tickets"].pop(body.get("ticket"), None)
                verifier = body.get("verifier", "")
                if challenge is None or b64url(hashlib.sha256(verifier.encode()).digest()) != challenge:
                    return self._send(400, {"error": "invalid_grant",
                                            "error_description": "ticket or verifier wrong"})
                STATE["redemptions"] += 1
                return self._send(200, new_session())
        if path == "/auth/v1/token" and req["method"] == "POST":
            if not self._apikey_ok(req):
                return self._send(401, {"message": "Invalid API key"})
            token = body.get("refresh_token") if isinstance(body, dict) else None
            with LOCK:
                STATE["refreshes"] += 1
                if token not in STATE["refresh"]:
                    return self._send(400, {"error": "invalid_grant",
                                            "error_description": "Invalid Refresh Token"})
                del STATE["refresh"][token]
                return self._send(200, new_session())
        if path == "/auth/v1/logout" and req["method"] == "POST":
            if self._bearer_user(req) is None:
                return self._send(401, {"message": "invalid token"})
            with LOCK:
                STATE["logouts"] += 1
            return self._send(204)
        if path == "/rest/v1/profiles" and req["method"] == "GET":
            if self._bearer_user(req) is None:
                return self._send(401, {"message": "invalid token"})
            return self._send(200, [{"full_name": STATE["profile_name"]}])
        if path.startswith("/api/"):
            if self._bearer_user(req) is None:
                return self._send(401, {"error": "unauthorized", "message": "JWT expired"})
            mail = orbela_fake_mail.route(req["method"], path, query, body, STATE, LOCK)
            if mail is not None:
                return self._send(*mail)
            stored = self._store(req, path, query)
            if stored is not None:
                return stored
            shared = self._sharing(req, path, query, body)
            if shared is not None:
                return shared
            if path == "/api/tarvolo/ki":
                return self._assistant(req, body)
            if orbela_fake_mailbox.handle(self, LOCK, STATE, req, path, query, body) is not None:
                return None
            return self._send(200, {"ok": True, "method": req["method"], "path": path, "body": body})
        return self._send(404, "<html>not found</html>", {"Content-Type": "text/html"})

    def _sharing(self, req, path, query, body):
        """The sharing routes: a file's shares, who it can be shared with, the shared list."""
        method = req["method"]
        if path == "/api/dateien/empfaenger" and method == "GET":
            with LOCK:
                return self._send(200, STATE["empfaenger"])
        if path == "/api/dateien/geteilt" and method == "GET":
            if not query.get("app"):
                return self._send(400, {"code": "app_fehlt", "message": "Which app?"})
            with LOCK:
                return self._send(200, {"dateien": STATE["geteilt"]})
        m = SHARE_PATH.match(path)
        if m is None:
            if path.startswith("/api/dateien/") and "/freigaben" in path:
                return self._send(400, {"code": "pfad", "message": "Bad sharing path"})
            return None
        file_id, art, rid = m.groups()
        with LOCK:
            datei = STATE["dateien"].get(file_id)
            if datei is not None:
                # Files put in by tests of the store may come without shares.
                datei.setdefault("freigaben", [])
            if datei is None:
                return self._send(404, {"code": "datei_unbekannt", "message": "This file is unknown."})
            if method == "GET" and art is None:
                return self._send(200, self._shares(file_id, datei))
            if method == "PUT" and art is None:
                if (not isinstance(body, dict) or not isinstance(body.get("empfaenger"), list)
                        or body.get("recht") not in ("ansehen", "bearbeiten")):
                    return self._send(400, {"code": "anfrage", "message": "Bad share request"})
                for e in body["empfaenger"]:
                    if not isinstance(e, dict) or e.get("art") not in ("raum", "person") or not isinstance(e.get("id"), str):
                        return self._send(400, {"code": "anfrage", "message": "Bad recipient"})
                    if self._recipient(e["art"], e["id"]) is None:
                        return self._send(404, {"code": "empfaenger_unbekannt", "message": "Unknown recipient"})
                for e in body["empfaenger"]:
                    shares = datei["freigaben"]
                    old = next((f for f in shares if f["art"] == e["art"] and f["id"] == e["id"]), None)
                    if old is None:
                        shares.append({"art": e["art"], "id": e["id"], "recht": body["recht"]})
                    else:
                        old["recht"] = body["recht"]
                return self._send(200, self._shares(file_id, datei))
            if method == "DELETE" and art is not None:
                before = len(datei["freigaben"])
                datei["freigaben"] = [f for f in datei["freigaben"] if not (f["art"] == art and f["id"] == rid)]
                if len(datei["freigaben"]) == before:
                    return self._send(404, {"code": "freigabe_unbekannt", "message": "No such share"})
                return self._send(200, self._shares(file_id, datei))
        return self._send(405, {"code": "methode", "message": "Method not allowed"})

    # [SECTION] File store
    @staticmethod
    def _entry(file_id, datei):
        entry = {"id": file_id, "name": datei["name"], "version": datei.get("version", 1),
                 "geaendert_am": datei.get("geaendert_am", "")}
        if "ext" in datei:
            entry["ext"] = datei["ext"]
        return entry

    def _store(self, req, path, query):
        """The file-store routes; None for other paths."""
        method = req["method"]
        m = CONTENT_PATH.match(path)
        if path != "/api/dateien" and m is None:
            return None
        with LOCK:
            if STATE.get("gesperrt"):
                return self._send(423, {"code": "gesperrt", "message": "Account locked"})
            files = STATE["dateien"]
            if m is None:
                app = (query.get("app") or [""])[0]
                if not app:
                    return self._send(400, {"code": "app_fehlt", "message": "Which app?"})
                if method == "GET":
                    own = [self._entry(i, d) for i, d in files.items() if d.get("app", "cellaro") == app]
                    return self._send(200, {"dateien": own})
                if method == "POST":
                    name = (query.get("name") or [""])[0]
                    if not name:
                        return self._send(400, {"code": "name_fehlt", "message": "Which name?"})
                    STATE["neu"] = STATE.get("neu", 0) + 1
                    file_id = "n-%d" % STATE["neu"]
                    files[file_id] = {"name": name, "app": app, "version": 1, "freigaben": [],
                                      "geaendert_am": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime()),
                                      "inhalt": base64.b64encode(req["raw"]).decode()}
                    return self._send(201, self._entry(file_id, files[file_id]))
                return self._send(405, {"code": "methode", "message": "Method not allowed"})
            file_id = urllib.parse.unquote(m.group(1))
            datei = files.get(file_id)
            if datei is None:
                return self._send(404, {"code": "datei_unbekannt", "message": "This file is unknown."})
            if datei.get("recht") == "keins":
                return self._send(403, {"code": "kein_zugriff", "error": "You no longer have access to this file."})
            if method == "GET":
                raw = base64.b64decode(datei.get("inhalt", ""))
                return self._send(200, raw, {"Content-Type": "application/octet-stream"})
            if method == "PUT":
                if datei.get("recht") == "ansehen":
                    return self._send(403, {"code": "nur_ansehen", "error": "You may only view this file."})
                version = datei.get("version", 1)
                # No If-Match: the owner overwrites whatever version the store holds.
                wanted = req["headers"].get("if-match")
                if wanted is not None and wanted != '"v%d"' % version:
                    return self._send(412, {"code": "version", "version": version})
                datei["version"] = version + 1
                datei["inhalt"] = base64.b64encode(req["raw"]).decode()
                datei["geaendert_am"] = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime())
                return self._send(200, self._entry(file_id, datei))
            return self._send(405, {"code": "methode", "message": "Method not allowed"})

    # [SECTION] Assistant
    def _assistant(self, req, body):
        """The assistant route. GET: may the user use it (the state's "ki_an", default yes).
        POST in the chat's form (an object with "messages"): the next answer from the state's
        "ki_antworten" list, tool calls included; with none left, a built-in round: a request
        with tools is answered with a call of "inspect_document", a tool result with a text, a
        request without tools with "Erledigt.". Any other body is echoed."""
        if req["method"] == "GET":
            with LOCK:
                return self._send(200, {"an": STATE.setdefault("ki_an", True)})
        if not isinstance(body, dict) or not isinstance(body.get("messages"), list):
            return self._send(200, {"antwort": "ok", "anfrage": body})
        with LOCK:
            scripted = STATE.setdefault("ki_antworten", [])
            if scripted:
                return self._send(200, scripted.pop(0))
        messages = body["messages"]
        last = messages[-1] if messages and isinstance(messages[-1], dict) else {}
        if last.get("role") == "tool":
            return self._send(200, {"text": "Angesehen: " + str(last.get("content", ""))[:80]})
        if body.get("tools"):
            n = sum(1 for m in messages if isinstance(m, dict) and m.get("role") == "user")
            return self._send(200, {"text": "Ich sehe mir das Dokument an.",
                                    "aufrufe": [{"id": "call-%d" % n, "name": "inspect_document", "args": {}}]})
        return self._send(200, {"text": "Erledigt."})

    @staticmethod
    def _recipient(art, rid):
        group = STATE["empfaenger"]["raeume" if art == "raum" else "personen"]
        return next((r for r in group if r.get("id") == rid), None)

    def _shares(self, file_id, datei):
        out = []
        for f in datei["freigaben"]:
            r = self._recipient(f["art"], f["id"])
            entry = {"id": f["id"], "art": f["art"], "recht": f["recht"]}
            if r is None:
                entry.update({"name": f.get("name", f["id"]), "weg": True})
            elif f["art"] == "raum":
                entry.update({"name": r["titel"], "raum_art": r.get("art"), "anzahl": r.get("anzahl", 0)})
            else:
                entry.update({"name": r["name"], "email": r.get("email")})
            out.append(entry)
        return {"datei": {"id": file_id, "name": datei["name"]}, "freigaben": out}

    def _handle(self):
        req = self._record()
        s = self._scripted(req)
        if s is not None:
            return self._play(s, req)
        return self._builtin(req)

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = do_HEAD = _handle


class Control(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, fmt, *args):
        pass

    def _answer(self, value):
        data = json.dumps(value).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        with LOCK:
            if self.path == "/requests":
                return self._answer(REQUESTS)
            if self.path == "/state":
                return self._answer(STATE)
        self._answer(None)

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        data = json.loads(self.rfile.read(length) or b"null")
        with LOCK:
            if self.path == "/script":
                SCRIPTS.append(data)
            elif self.path == "/clear":
                REQUESTS.clear()
                SCRIPTS.clear()
            elif self.path == "/state":
                STATE.update(data)
            elif self.path == "/release":
                GATES.setdefault(data["name"], threading.Event()).set()
        self._answer(True)


class TlsServer(ThreadingHTTPServer):
    daemon_threads = True
    context = None

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so a stalled client stalls
        # nobody else.
        if self.context is not None:
            try:
                request = self.context.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
        super().finish_request(request, client_address)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cert")
    ap.add_argument("--key")
    args = ap.parse_args()
    # A benchmark may keep the stand-in for a remote service off the cores it measures the
    # client on: every thread started below inherits these.
    if os.environ.get("ORBELA_FAKE_CORES"):
        os.sched_setaffinity(0, {int(c) for c in os.environ["ORBELA_FAKE_CORES"].split(",")})
    service = TlsServer(("127.0.0.1", 0), Service)
    if args.cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(args.cert, args.key)
        service.context = ctx
    control = ThreadingHTTPServer(("127.0.0.1", 0), Control)
    control.daemon_threads = True
    threading.Thread(target=control.serve_forever, daemon=True).start()
    threading.Thread(target=service.serve_forever, daemon=True).start()
    print(f"PORTS {service.server_address[1]} {control.server_address[1]}", flush=True)
    # The test owns us through our standard input: when it closes, we end.
    sys.stdin.read()


if __name__ == "__main__":
    main()
