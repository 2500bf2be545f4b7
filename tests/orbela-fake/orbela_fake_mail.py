"""The mail routes of the Orbela fake (authorised, under /api/mail/).

GET  /api/mail/start                          the state's "mail_start" (404 when it is null)
GET  /api/mail/postfaecher/{id}/faeden        the state's "mail_faeden" (newest first) paged as the
                                              service pages: newest first (no "sortierung"), rows
                                              older than "vor" only, and of more than 40 rows the
                                              first 40 with "weiter", the time ("am") of the 40th;
                                              the other orders answer every row
POST /api/mail/aktion                         {"betroffen": number of "faeden" plus "ids"}
GET, PUT, DELETE /api/mail/entwuerfe/{id}     the state's "mail_entwuerfe" by id (404 when absent)
POST /api/mail/senden                         204; the body is kept under "mail_gesendet". A
                                              "client_id" seen before is answered with its first
                                              result and delivers nothing more; "mail_client_ids"
                                              counts the requests per client_id
GET  /api/mail/suche                          {"treffer": the state's "mail_treffer"}
GET  /api/mail/kontakte?q=                    {"kontakte": entries of "mail_kontakte" whose
                                              address or name contains q, case-folded}

A generated mailbox (orbela_fake_generated.py), the state's "mail_erzeugt": {"postfach": id,
"anzahl": N, "jetzt": seconds of the newest message}, is served whole: its inbox's list (in
place of "mail_faeden", paged as above), and
GET  /api/mail/postfaecher/{id}/faeden/{faden}  {"nachrichten": the conversation, oldest first}
GET  /api/mail/nachrichten/{id}/inhalt          {"text", "html": null, "anhaenge": []}
each 404 for a conversation or message the mailbox lacks.
"""

import datetime
import re
import urllib.parse

import orbela_fake_generated as generated

DRAFT_PATH = re.compile(r"^/api/mail/entwuerfe/([^/]+)$")
THREADS_PATH = re.compile(r"^/api/mail/postfaecher/([^/]+)/faeden$")
THREAD_PATH = re.compile(r"^/api/mail/postfaecher/([^/]+)/faeden/([^/]+)$")
BODY_PATH = re.compile(r"^/api/mail/nachrichten/([^/]+)/inhalt$")
PAGE = 40  # threads in one page of the newest-first list
EPOCH = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)


def _millis(value):
    """Milliseconds of a time given as a number or as RFC 3339 text; None for anything else."""
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if not isinstance(value, str) or not value:
        return None
    try:
        at = datetime.datetime.fromisoformat(value.replace("Z", "+00:00"))
    except ValueError:
        return None
    if at.tzinfo is None:
        at = at.replace(tzinfo=datetime.timezone.utc)
    return (at - EPOCH) // datetime.timedelta(milliseconds=1)


def _row_millis(row):
    return _millis(row.get("am")) if isinstance(row, dict) else None


def threads_page(rows, query):
    """One page of the list as the service answers it."""
    if query.get("sortierung"):
        return {"faeden": rows}
    before = _millis((query.get("vor") or [""])[0])
    if before is not None:
        rows = [r for r in rows if (_row_millis(r) or 0) < before]
    if len(rows) <= PAGE:
        return {"faeden": rows}
    return {"faeden": rows[:PAGE], "weiter": _row_millis(rows[PAGE - 1]) or 0}


_GENERATED_ROWS = {}  # (anzahl, jetzt) -> the rows, made once: a reload answers at the service's pace


def _generated(state):
    """(mailbox id, N, now) of the state's generated mailbox, or None."""
    g = state.get("mail_erzeugt")
    if not isinstance(g, dict):
        return None
    n, now = g.get("anzahl"), g.get("jetzt")
    if not isinstance(n, int) or not isinstance(now, int) or n < 0:
        return None
    return str(g.get("postfach", "pf-1")), n, now


def _generated_route(method, path, query, state):
    gen = _generated(state)
    if gen is None or method != "GET":
        return None
    mailbox, n, now = gen
    m = THREADS_PATH.match(path)
    if m and urllib.parse.unquote(m.group(1)) == mailbox:
        if (query.get("ordner") or ["eingang"])[0] != "eingang" or query.get("nur") or query.get("kategorie"):
            return 200, {"faeden": []}
        key = (n, now)
        if key not in _GENERATED_ROWS:
            _GENERATED_ROWS.clear()
            _GENERATED_ROWS[key] = generated.thread_rows(n, now)
        return 200, threads_page(_GENERATED_ROWS[key], query)
    m = THREAD_PATH.match(path)
    if m and urllib.parse.unquote(m.group(1)) == mailbox:
        found = generated.thread_messages(n, now, urllib.parse.unquote(m.group(2)), mailbox)
        return (404, {"error": "Diesen Faden gibt es nicht."}) if found is None else (200, {"nachrichten": found})
    m = BODY_PATH.match(path)
    if m:
        found = generated.body_json(n, now, urllib.parse.unquote(m.group(1)))
        return (404, {"error": "Diese Nachricht gibt es nicht."}) if found is None else (200, found)
    return None


def route(method, path, query, body, state, lock):
    """(status, body) for a mail route, or None for any other path."""
    if not path.startswith("/api/mail/"):
        return None
    with lock:
        answer = _generated_route(method, path, query, state)
        if answer is not None:
            return answer
        if path == "/api/mail/start" and method == "GET":
            start = state.get("mail_start")
            return (404, {"error": "kein Postfach"}) if start is None else (200, start)
        if THREADS_PATH.match(path) and method == "GET":
            return 200, threads_page(state.get("mail_faeden", []), query)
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
