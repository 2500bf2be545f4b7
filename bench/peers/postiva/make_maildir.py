#!/usr/bin/env python3
"""Writes the mailbox of the Postiva comparison: N messages as a Maildir (DIR/Maildir) and the
same files as an MH folder (DIR/Mail/inbox/1..N, hard links), the folder Claws Mail reads.

The messages are those bench_postiva_views fills the demonstration office with
(list_view_bench.cpp): one-message conversations, message i from NAMES[i % 5] with the subject
SUBJECTS[i % 6] and its number, 10 minutes older than message i - 1; the first
LARGEST messages form one conversation instead (the largest thread), each with a plain body of
about BODY bytes.

    make_maildir.py N DIR
"""
import email.utils
import os
import sys
import time

SUBJECTS = ["Angebot Dachsanierung Ahornweg", "Baubesprechung am Montag", "Rechnung 2026-0417",
            "Lieferverzug Bewehrungsstahl", "Stundenzettel Oktober", "Nachforderung von Unterlagen"]
NAMES = ["Petra Lindner", "Jonas Weber", "Frank Hoffmann", "Sabine Roth", "Dr. Claudia Vogt"]
LARGEST = 12
BODY = 20_000


def message(i, now):
    date = email.utils.formatdate(now - i * 600, localtime=False)
    name = NAMES[i % 5]
    sender = "kontakt%d@firma.example" % (i % 97)
    preview = "Sehr geehrte Frau Brandt, anbei wie besprochen die Unterlagen zum Vorgang %d." % i
    headers = ["From: %s <%s>" % (name, sender), "To: Katrin Brandt <k.brandt@brandt-bau.example>",
               "Date: " + date, "Message-ID: <m%d@bench.example>" % i, "MIME-Version: 1.0",
               "Content-Type: text/plain; charset=utf-8", "Content-Transfer-Encoding: 8bit"]
    if i < LARGEST:
        # Oldest first: message LARGEST - 1 starts the thread, each newer one answers the one before.
        subject = "Bauabschnitt Nord: Abstimmung"
        if i < LARGEST - 1:
            subject = "Re: " + subject
            headers.append("In-Reply-To: <m%d@bench.example>" % (i + 1))
            headers.append("References: " + " ".join("<m%d@bench.example>" % k for k in range(LARGEST - 1, i, -1)))
        line = preview + " Die Lieferung der Bewehrung verschiebt sich um zwei Tage.\n"
        body = line * (BODY // len(line) + 1)
    else:
        subject = "%s %d" % (SUBJECTS[i % 6], i)
        body = preview + "\n"
    headers.insert(2, "Subject: " + subject)
    return ("\n".join(headers) + "\n\n" + body).encode()


def main():
    n, root = int(sys.argv[1]), sys.argv[2]
    now = int(time.time())
    for d in ("Maildir/cur", "Maildir/new", "Maildir/tmp", "Mail/inbox"):
        os.makedirs(os.path.join(root, d), exist_ok=True)
    for i in range(n):
        # Seen messages in cur/, as Maildir names them; the MH folder numbers the oldest 1.
        seen = i % 3 != 0
        path = os.path.join(root, "Maildir/cur", "%d.M%dP1.bench:2,%s" % (now - i * 600, i, "S" if seen else ""))
        with open(path, "wb") as f:
            f.write(message(i, now))
        os.link(path, os.path.join(root, "Mail/inbox", str(n - i)))


if __name__ == "__main__":
    main()
