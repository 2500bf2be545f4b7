"""The mailbox routes of the Orbela fake: the news stream, attachment uploads, mailbox
administration and the calendar.

State (in the fake's STATE, replaced by tests through POST /state):
  "strom": the coming stream connections, oldest first; each {"zeilen": [...], "offen": s}.
           A line is a text sent as it stands (with its own "\\n"), {"hex": "..."} for raw bytes,
           {"pause": s}, {"fuell": n} for n bytes "x" without a line feed, or
           {"kommentare": n, "alle": s} for n keep-alive comments s apart.
           After the lines the stream stays open "offen" seconds (default 0), then ends.
           Without a scripted connection the stream sends one comment and stays open 30 s.
  "postfaecher": mailboxes by id, as the service describes them (with "ordner", "regeln",
           "abwesenheit", "signatur"); "kategorien"; "uploads": what each upload carried.
  "kalender": calendars by id; "termine": events by id; "frei": address -> booked intervals;
           "antworten": the answers given, "geloescht": the deleted events with their scope.
Detection (POST /api/mail/konten/erkennen) knows outlook.com (Microsoft), gmx.de (IMAP with
a hint) and verboten.example (refused with a "fehler").
"""
import base64
import datetime
import io
import time
import urllib.parse


STANDARD_ROLES = ("eingang", "entwuerfe", "gesendet", "archiv", "spam", "papierkorb")


def initial_state():
    return {
        "strom": [],
        "postfaecher": {
            "pf-1": {
                "id": "pf-1", "adresse": "ada@example.org", "name": "Ada Lovelace", "typ": "persoenlich",
                "status": "aktiv", "art": "orbela", "signatur": "",
                "ordner": [
                    {"rolle": "eingang", "name": "Posteingang", "ungelesen": 2, "gesamt": 5},
                    {"rolle": "papierkorb", "name": "Papierkorb", "ungelesen": 0, "gesamt": 3},
                    {"rolle": "o-7", "name": "Rechnungen", "ungelesen": 1, "gesamt": 4},
                ],
                "regeln": [], "abwesenheit": {"an": False},
            },
        },
        "kategorien": [],
        "uploads": [],
        "microsoft_verbunden": False,
        "kalender": {
            "k-1": {"id": "k-1", "name": "Kalender", "farbe": 3, "eigen": True, "schreibbar": True,
                    "haupt": True, "besitzer": {"adresse": "ada@example.org", "name": "Ada Lovelace"}},
        },
        "termine": {},
        "frei": {},
        "antworten": [],
        "geloescht": [],
        "zaehler": 100,
    }


def _next_id(state, prefix):
    state["zaehler"] += 1
    return "%s-%d" % (prefix, state["zaehler"])


def _millis(text):
    if isinstance(text, int):
        return text
    try:
        return int(datetime.datetime.fromisoformat(text.replace("Z", "+00:00")).timestamp() * 1000)
    except (AttributeError, ValueError):
        return None


def _sent(handler, status, body=b"", headers=None):
    """Answers and tells the caller that the route was handled."""
    handler._send(status, body, headers)
    return True


def _segments(path):
    return [urllib.parse.unquote(s) for s in path.split("/")[1:]]


# [SECTION] News stream

def stream(handler, lock, state):
    with lock:
        script = state["strom"].pop(0) if state["strom"] else {"zeilen": [": hallo\n"], "offen": 30}
    handler.send_response(200)
    handler.send_header("Content-Type", "text/event-stream")
    handler.send_header("Cache-Control", "no-cache")
    handler.send_header("Connection", "close")
    handler.end_headers()
    handler.close_connection = True
    out = handler.wfile
    try:
        out.flush()
        for line in script.get("zeilen", []):
            if isinstance(line, str):
                out.write(line.encode())
            elif "hex" in line:
                out.write(bytes.fromhex(line["hex"]))
            elif "fuell" in line:
                left = line["fuell"]
                while left > 0:
                    n = min(left, 65536)
                    out.write(b"x" * n)
                    left -= n
            elif "pause" in line:
                out.flush()
                time.sleep(line["pause"])
            elif "kommentare" in line:
                for _ in range(line["kommentare"]):
                    out.write(b": ping\n")
                    out.flush()
                    time.sleep(line.get("alle", 0.1))
            out.flush()
        deadline = time.time() + script.get("offen", 0)
        while time.time() < deadline:
            time.sleep(0.05)
    except OSError:
        pass


# [SECTION] Uploads

def upload(handler, lock, state, req):
    # Imported here: only the upload route needs the parser (python3-multipart).
    import multipart
    from multipart.multipart import parse_options_header
    ctype = req["headers"].get("content-type", "")
    kind, options = parse_options_header(ctype)
    if kind != b"multipart/form-data" or b"boundary" not in options:
        return _sent(handler, 400, {"error": "Kein Formular."})
    raw = req["raw"]
    fields, files = [], []
    headers = {"Content-Type": ctype, "Content-Length": str(len(raw))}
    try:
        multipart.parse_form(headers, io.BytesIO(raw), fields.append, files.append)
    except Exception as e:  # the parser's own errors: a broken form
        return _sent(handler, 400, {"error": "Das Formular ist kaputt: %s" % e})
    if fields or len(files) != 1 or files[0].field_name != b"datei" or files[0].file_name is None:
        return _sent(handler, 400, {"error": "Keine Datei im Formular."})
    part = files[0]
    part.file_object.seek(0)
    content = part.file_object.read()
    name = part.file_name.decode("utf-8", "replace")
    with lock:
        uid = _next_id(state, "up")
        state["uploads"].append({
            "id": uid, "felder": [f.field_name.decode() for f in fields] + ["datei"], "dateiname": name,
            "groesse": len(content), "inhalt": base64.b64encode(content).decode(),
            "expect": req["headers"].get("expect"),
        })
    return _sent(handler, 200, {"id": uid, "name": name, "groesse": len(content)})


# [SECTION] Mailbox administration

def _mailbox(handler, state, mid):
    box = state["postfaecher"].get(mid)
    if box is None:
        _sent(handler, 404, {"error": "Dieses Postfach gibt es nicht."})
    return box


def _folder(box, key):
    for f in box["ordner"]:
        if f.get("rolle") == key:
            return f
    return None


def admin(handler, state, req, segs, body):
    method = req["method"]
    if segs[:3] == ["api", "mail", "konten"]:
        if segs[3:] == ["erkennen"] and method == "POST":
            address = (body or {}).get("adresse", "")
            domain = address.rpartition("@")[2].lower()
            if domain == "outlook.com":
                return _sent(handler, 200, {"erlaubt": True,
                                           "anbieter": {"name": "Microsoft", "art": "microsoft", "hinweis": ""},
                                           "microsoft": {"verbunden": state["microsoft_verbunden"]}})
            if domain == "gmx.de":
                return _sent(handler, 200, {"erlaubt": True, "anbieter": {
                    "name": "GMX", "art": "imap", "hinweis": "IMAP muss in GMX eingeschaltet sein."}})
            if domain == "verboten.example":
                return _sent(handler, 200, {"erlaubt": False, "anbieter": None,
                                           "fehler": "Diese Adresse darf nicht verbunden werden."})
            return _sent(handler, 200, {"erlaubt": True, "anbieter": None})
        if len(segs) == 3 and method == "POST":
            body = body or {}
            if body.get("passwort") == "falsch":
                return _sent(handler, 400, {"error": "Das Passwort stimmt nicht."})
            mid = _next_id(state, "pf")
            art = "microsoft" if body.get("art") == "microsoft" and "passwort" not in body else "imap"
            state["postfaecher"][mid] = {"id": mid, "adresse": body.get("adresse", ""), "name": "",
                                         "status": "aktiv", "art": art, "ordner": [], "regeln": []}
            return _sent(handler, 201, {"postfach": state["postfaecher"][mid]})
        if len(segs) == 4 and method == "DELETE":
            if state["postfaecher"].pop(segs[3], None) is None:
                return _sent(handler, 404, {"error": "Dieses Postfach gibt es nicht."})
            return _sent(handler, 204)
        return None
    if segs[:3] == ["api", "mail", "einstellungen"] and len(segs) == 3 and method == "PUT":
        body = body or {}
        for mid, text in (body.get("signaturen") or {}).items():
            if mid in state["postfaecher"]:
                state["postfaecher"][mid]["signatur"] = text
        if "kategorien" in body:
            state["kategorien"] = body["kategorien"]
        return _sent(handler, 204)
    if segs[:3] != ["api", "mail", "postfaecher"] or len(segs) < 5:
        return None
    rest = segs[4:]
    # Only the administration's own routes: other mailbox paths stay with the other routes.
    known = (rest, method) in ((["regeln"], "PUT"), (["regeln", "anwenden"], "POST"), (["abwesenheit"], "PUT"),
                               (["ordner"], "POST")) \
        or (len(rest) == 2 and rest[0] == "ordner" and method in ("PATCH", "DELETE")) \
        or (len(rest) == 3 and rest[0] == "ordner" and rest[2] == "leeren" and method == "POST")
    if not known:
        return None
    box = _mailbox(handler, state, segs[3])
    if box is None:
        return True
    if rest == ["regeln"] and method == "PUT":
        box["regeln"] = (body or {}).get("regeln", [])
        return _sent(handler, 204)
    if rest == ["regeln", "anwenden"] and method == "POST":
        return _sent(handler, 200, {"betroffen": state.get("regel_treffer", 3 * len(box["regeln"]))})
    if rest == ["abwesenheit"] and method == "PUT":
        box["abwesenheit"] = body
        return _sent(handler, 204)
    if rest == ["ordner"] and method == "POST":
        key = _next_id(state, "o")
        folder = {"rolle": key, "name": (body or {}).get("name", ""), "ungelesen": 0, "gesamt": 0}
        box["ordner"].append(folder)
        return _sent(handler, 201, {"ordner": folder})
    if len(rest) >= 2 and rest[0] == "ordner":
        folder = _folder(box, rest[1])
        if folder is None:
            return _sent(handler, 404, {"error": "Diesen Ordner gibt es nicht."})
        if len(rest) == 2 and method == "PATCH":
            folder["name"] = (body or {}).get("name", folder["name"])
            return _sent(handler, 200, {"ordner": folder})
        if len(rest) == 2 and method == "DELETE":
            if folder["rolle"] in STANDARD_ROLES:
                return _sent(handler, 409, {"error": "Dieser Ordner kann nicht gelöscht werden."})
            box["ordner"].remove(folder)
            return _sent(handler, 204)
        if rest[2:] == ["leeren"] and method == "POST":
            removed = folder.get("gesamt", 0)
            folder["gesamt"] = folder["ungelesen"] = 0
            return _sent(handler, 200, {"betroffen": removed})
    return None


# [SECTION] Calendar

def calendar(handler, state, req, segs, body, query):
    method = req["method"]
    if segs[:2] != ["api", "kalender"]:
        return None
    rest = segs[2:]
    cals = state["kalender"]
    if rest == [] and method == "GET":
        return _sent(handler, 200, {"kalender": list(cals.values())})
    if rest == [] and method == "POST":
        cid = _next_id(state, "k")
        cals[cid] = {"id": cid, "name": (body or {}).get("name", ""), "farbe": (body or {}).get("farbe", 0),
                     "eigen": True, "schreibbar": True, "haupt": False}
        return _sent(handler, 201, {"kalender": cals[cid]})
    if len(rest) == 1 and rest[0] != "termine" and rest[0] != "frei":
        cal = cals.get(rest[0])
        if cal is None:
            return _sent(handler, 404, {"error": "Diesen Kalender gibt es nicht."})
        if method == "PATCH":
            cal.update({k: v for k, v in (body or {}).items() if k in ("name", "farbe")})
            return _sent(handler, 200, {"kalender": cal})
        if method == "DELETE":
            del cals[rest[0]]
            state["termine"] = {i: t for i, t in state["termine"].items() if t.get("kalender_id") != rest[0]}
            return _sent(handler, 204)
    if rest == ["frei"] and method == "POST":
        people = []
        for address in (body or {}).get("adressen", []):
            known = address in state["frei"]
            people.append({"adresse": address, "unbekannt": not known, "zeiten": state["frei"].get(address, [])})
        return _sent(handler, 200, {"personen": people})
    if rest == ["termine"] and method == "GET":
        start, end = _millis(query.get("von", [""])[0]), _millis(query.get("bis", [""])[0])
        if start is None or end is None:
            return _sent(handler, 400, {"error": "Zeitraum unlesbar."})
        hits = [t for t in state["termine"].values()
                if _millis(t["beginn"]) < end and _millis(t["ende"]) > start]
        hits.sort(key=lambda t: _millis(t["beginn"]))
        return _sent(handler, 200, {"termine": hits})
    if rest == ["termine"] and method == "POST":
        event = dict((body or {}).get("termin") or {})
        event["id"] = _next_id(state, "t")
        event["umfang"] = (body or {}).get("umfang")
        state["termine"][event["id"]] = event
        return _sent(handler, 201, {"termin": event})
    if len(rest) >= 2 and rest[0] == "termine":
        event = state["termine"].get(rest[1])
        if event is None:
            return _sent(handler, 404, {"error": "Diesen Termin gibt es nicht."})
        if len(rest) == 2 and method == "PUT":
            event = dict((body or {}).get("termin") or {})
            event["id"] = rest[1]
            event["umfang"] = (body or {}).get("umfang")
            state["termine"][rest[1]] = event
            return _sent(handler, 200, {"termin": event})
        if len(rest) == 2 and method == "DELETE":
            del state["termine"][rest[1]]
            state["geloescht"].append({"id": rest[1], "umfang": query.get("umfang", [""])[0]})
            return _sent(handler, 204)
        if rest[2:] == ["antwort"] and method == "POST":
            event["meine_antwort"] = (body or {}).get("antwort")
            state["antworten"].append({"id": rest[1], "antwort": event["meine_antwort"]})
            return _sent(handler, 204)
    return None


def handle(handler, lock, state, req, path, query, body):
    """Answers a mail or calendar route; None for other paths."""
    if path == "/api/mail/strom" and req["method"] == "GET":
        stream(handler, lock, state)
        return True
    if path == "/api/mail/uploads" and req["method"] == "POST":
        upload(handler, lock, state, req)
        return True
    segs = _segments(path)
    with lock:
        done = admin(handler, state, req, segs, body)
        if done is None:
            done = calendar(handler, state, req, segs, body, query)
    return done
