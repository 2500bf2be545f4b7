"""The mail routes of the Orbela fake (authorised, under /api/mail/).

GET  /api/mail/start                          the state's "mail_start" (404 when it is null)
GET  /api/mail/postfaecher/{id}/faeden        {"faeden": the state's "mail_faeden"}
POST /api/mail/aktion                         {"betroffen": number of "faeden" plus "ids"}
GET, PUT, DELETE /api/mail/entwuerfe/{id}     the state's "mail_entwuerfe" by id (404 when absent)
POST /api/mail/senden                         204; the body is kept under "mail_gesendet". A
                                              "client_id" seen before is answered with its first
                                              result and delivers nothing more; "mail_client_ids"
                                              counts the requests per client_id
GET  /api/mail/suche                          {"treffer": the state's "mail_treffer"}
GET  /api/mail/kontakte?q=                    {"kontakte": entries of "mail_kontakte" whose
                                              address or name contains q, case-folded}
"""

import re
import urllib.parse

DRAFT_PATH = re.compile(r"^/api/mail/entwuerfe/([^/]+)$")
THREADS_PATH = re.compile(r"^/api/mail/postfaecher/([^/]+)/faeden$")


def route(method, path, query, body, state, lock):
    """(status, body) for a mail route, or None for any other path."""
    if not path.startswith("/api/mail/"):
        return None
    with lock:
        if path == "/api/mail/start" and method == "GET":
            start = state.get("mail_start")
            return (404, {"error": "kein Postfach"}) if start is None else (200, start)
        if THREADS_PATH.match(path) and method == "GET":
            return 200, {"faeden": state.get("mail_faeden", [])}
        if path == "/api/mail/aktion" and method == "POST":
            if not isinstance(body, dict) or not isinstance(body.get("aktion"), str):
                return 400, {"error": "Unbekannte Aktion."}
            return 200, {"betroffen": len(body.get("faeden", [])) + len(body.get("ids", []))}
        m = DRAFT_PATH.match(path)
        if m:
            drafts = state.setdefault("mail_entwuerfe", {})
            draft_id = urllib.parse.unquote(m.group(1))
            if method == "GET":
                return (200, drafts[draft_id]) if draft_id in drafts else (404, {"error": "Kein Entwurf."})
            if method == "PUT":
                drafts[draft_id] = dict(body, id=draft_id) if isinstance(body, dict) else {"id": draft_id}
                return 200, {"ok": True}
            if method == "DELETE":
                return (200, {"ok": True}) if drafts.pop(draft_id, None) is not None else (404, {})
        if path == "/api/mail/senden" and method == "POST":
            client_id = body.get("client_id") if isinstance(body, dict) else None
            seen = state.setdefault("mail_client_ids", {})
            if isinstance(client_id, str) and client_id:
                seen[client_id] = seen.get(client_id, 0) + 1
                if seen[client_id] > 1:
                    return 204, b""
            state.setdefault("mail_gesendet", []).append(body)
            return 204, b""
        if path == "/api/mail/suche" and method == "GET":
            return 200, {"treffer": state.get("mail_treffer", [])}
        if path == "/api/mail/kontakte" and method == "GET":
            typed = (query.get("q") or [""])[0].casefold()
            found = [c for c in state.get("mail_kontakte", [])
                     if typed in str(c.get("adresse", "")).casefold() or typed in str(c.get("name", "")).casefold()]
            return 200, {"kontakte": found}
    return None
