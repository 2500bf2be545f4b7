#!/usr/bin/python3
"""Opening a 200-slide presentation: slidora-dump against LibreOffice Impress converting it to
ODF, whole processes, wall time and peak memory side by side.
Usage: compare_libreoffice.py BUILD_DIR [SLIDES]   (BUILD_DIR holds bin/slidora-dump)"""
import os
import resource
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))


def measure(argv):
    """Wall seconds and peak resident kilobytes of the command and its children."""
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execvp(argv[0], argv)
    t0 = time.monotonic()
    _, status, usage = os.wait4(pid, 0)
    seconds = time.monotonic() - t0
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % argv[0])
    return seconds, usage.ru_maxrss


def main():
    build = sys.argv[1]
    slides = sys.argv[2] if len(sys.argv) > 2 else "200"
    corpus = os.path.join(here, "..", "..", "..", "shared", "corpus", "pptx", "python-pptx")
    template = os.path.join(corpus, "src_pptx_templates_default.pptx")
    with tempfile.TemporaryDirectory() as work:
        deck = os.path.join(work, "deck.pptx")
        subprocess.run([sys.executable, os.path.join(here, "make_deck.py"), template, deck, slides], check=True)
        dump = [os.path.join(build, "bin", "slidora-dump"), deck]
        lo = ["soffice", "-env:UserInstallation=file://" + work + "/profile", "--headless", "--convert-to", "odp",
              "--outdir", os.path.join(work, "lo"), deck]
        measure(lo)  # the profile is made once, outside the timing
        ours = min((measure(dump) for _ in range(3)), key=lambda m: m[0])
        theirs = min((measure(lo) for _ in range(2)), key=lambda m: m[0])
        print("deck: %s slides, %d bytes" % (slides, os.path.getsize(deck)))
        print("slidora-dump: %7.0f ms  %7.1f MB peak" % (ours[0] * 1000, ours[1] / 1024))
        print("libreoffice:  %7.0f ms  %7.1f MB peak" % (theirs[0] * 1000, theirs[1] / 1024))
        print("ratio: %.1fx faster, %.1fx less memory" % (theirs[0] / ours[0], theirs[1] / max(ours[1], 1)))


if __name__ == "__main__":
    main()
