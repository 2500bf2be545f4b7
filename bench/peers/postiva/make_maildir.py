#!/usr/bin/env python3
"""Writes the mailbox of the Postiva comparison: N messages as a Maildir (DIR/Maildir) and the
same files as an MH folder (DIR/Mail/inbox/1..N, hard links), the folder Claws Mail reads.

The messages are those the project's fake service serves for a generated mailbox
(tests/orbela-fake/orbela_fake_generated.py) and bench_postiva_views fills the demonstration
office with (list_view_bench.cpp): one-message conversations, message i from NAMES[i % 5] with
the subject SUBJECTS[i % 6] and its number, 10 minutes older than message i - 1; the first
LARGEST messages form one conversation instead (the largest thread), each with a plain body of
about BODY bytes.

    make_maildir.py N DIR [NOW]

NOW (seconds since 1970) dates the newest message; the fake is given the same.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "orbela-fake"))
import orbela_fake_generated as generated  # noqa: E402


def main():
    n, root = int(sys.argv[1]), sys.argv[2]
    now = int(sys.argv[3]) if len(sys.argv) > 3 else int(time.time())
    for d in ("Maildir/cur", "Maildir/new", "Maildir/tmp", "Mail/inbox"):
        os.makedirs(os.path.join(root, d), exist_ok=True)
    for i in range(n):
        m = generated.Message(i, now)
        # Seen messages in cur/, as Maildir names them; the MH folder numbers the oldest 1.
        path = os.path.join(root, "Maildir/cur", "%d.M%dP1.bench:2,%s" % (m.date, i, "S" if m.seen else ""))
        with open(path, "wb") as f:
            f.write(generated.message_bytes(m))
        os.link(path, os.path.join(root, "Mail/inbox", str(n - i)))


if __name__ == "__main__":
    main()
