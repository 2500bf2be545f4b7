"""A generated mailbox of N messages, the same for the fake's mail routes and for the Maildir a
peer mail program reads (bench/peers/postiva/make_maildir.py), so both see one mailbox.

Message i (0 is the newest) comes from NAMES[i % 5] with the subject SUBJECTS[i % 6] and its
number, 10 minutes older than message i - 1, seen unless i % 3 == 0, in a conversation of its
own; the first LARGEST messages form one conversation instead (the largest thread, newest at
the top of the list), each with a plain body of about BODY bytes.
"""

SUBJECTS = ["Angebot Dachsanierung Ahornweg", "Baubesprechung am Montag", "Rechnung 2026-0417",
            "Lieferverzug Bewehrungsstahl", "Stundenzettel Oktober", "Nachforderung von Unterlagen"]
NAMES = ["Petra Lindner", "Jonas Weber", "Frank Hoffmann", "Sabine Roth", "Dr. Claudia Vogt"]
LARGEST = 12
BODY = 20_000
THREAD_SUBJECT = "Bauabschnitt Nord: Abstimmung"
ME = ("Katrin Brandt", "k.brandt@brandt-bau.example")
LARGEST_ID = "t-gross"


class Message:
    """Message i of a mailbox whose newest message is dated `now` (seconds)."""

    def __init__(self, i, now):
        self.i = i
        self.date = now - i * 600
        self.name = NAMES[i % 5]
        self.sender = "kontakt%d@firma.example" % (i % 97)
        self.preview = "Sehr geehrte Frau Brandt, anbei wie besprochen die Unterlagen zum Vorgang %d." % i
        self.seen = i % 3 != 0
        self.message_id = "m%d" % i
        if i < LARGEST:
            # Oldest first: message LARGEST - 1 starts the thread, each newer one answers the one before.
            self.thread_id = LARGEST_ID
            self.subject = THREAD_SUBJECT if i == LARGEST - 1 else "Re: " + THREAD_SUBJECT
            self.parents = list(range(LARGEST - 1, i, -1))
            line = self.preview + " Die Lieferung der Bewehrung verschiebt sich um zwei Tage.\n"
            self.body = line * (BODY // len(line) + 1)
        else:
            self.thread_id = "t%d" % i
            self.subject = "%s %d" % (SUBJECTS[i % 6], i)
            self.parents = []
            self.body = self.preview + "\n"


# [SECTION] As the service answers

def _person(name, address):
    return {"name": name, "adresse": address}


def message_json(m, mailbox):
    return {"id": m.message_id, "postfach_id": mailbox, "faden_id": m.thread_id, "rolle": "eingang",
            "betreff": m.subject, "von": _person(m.name, m.sender), "an": [_person(*ME)],
            "am": m.date * 1000, "vorschau": m.preview, "gelesen": m.seen, "hat_html": False}


def thread_rows(n, now):
    """The inbox's list rows, newest first."""
    rows = []
    largest = [Message(i, now) for i in range(min(n, LARGEST))]
    if largest:
        newest = largest[0]
        rows.append({"id": LARGEST_ID, "betreff": newest.subject, "vorschau": newest.preview,
                     "am": newest.date * 1000, "anzahl": len(largest),
                     "ungelesen": sum(1 for m in largest if not m.seen),
                     "von": _person(newest.name, newest.sender),
                     "mit": [_person(m.name, m.sender) for m in largest[:3]]})
    for i in range(LARGEST, n):
        m = Message(i, now)
        rows.append({"id": m.thread_id, "betreff": m.subject, "vorschau": m.preview, "am": m.date * 1000,
                     "anzahl": 1, "ungelesen": 0 if m.seen else 1, "von": _person(m.name, m.sender)})
    return rows


def thread_messages(n, now, thread_id, mailbox):
    """A conversation's messages, oldest first; None for a conversation the mailbox lacks."""
    if thread_id == LARGEST_ID and n > 0:
        return [message_json(Message(i, now), mailbox) for i in range(min(n, LARGEST) - 1, -1, -1)]
    index = _number(thread_id, "t")
    if index is None or not LARGEST <= index < n:
        return None
    return [message_json(Message(index, now), mailbox)]


def body_json(n, now, message_id):
    """A message's content as the service answers it; None for a message the mailbox lacks."""
    index = _number(message_id, "m")
    if index is None or not 0 <= index < n:
        return None
    return {"text": Message(index, now).body, "html": None, "anhaenge": []}


def _number(text, prefix):
    digits = text[len(prefix):] if text.startswith(prefix) else ""
    return int(digits) if digits.isdigit() and len(digits) < 10 else None


# [SECTION] As a file

def message_bytes(m):
    """The message as RFC 5322 bytes, as a Maildir holds it."""
    import email.utils
    headers = ["From: %s <%s>" % (m.name, m.sender), "To: %s <%s>" % ME,
               "Subject: " + m.subject, "Date: " + email.utils.formatdate(m.date, localtime=False),
               "Message-ID: <m%d@bench.example>" % m.i, "MIME-Version: 1.0",
               "Content-Type: text/plain; charset=utf-8", "Content-Transfer-Encoding: 8bit"]
    if m.parents:
        headers.append("In-Reply-To: <m%d@bench.example>" % m.parents[-1])
        headers.append("References: " + " ".join("<m%d@bench.example>" % k for k in m.parents))
    return ("\n".join(headers) + "\n\n" + m.body).encode()
