"""Timing whole processes beside their peers, shared by bench/peers/office and bench/peers/penmoro.

Every command runs under a fresh Python whose RUSAGE_CHILDREN peak covers it and every process
it starts and waits for (LibreOffice's soffice.bin under its launcher); within a run every
command runs once, in turn. A command that fails (or leaves no output file) is tried again, up to
a bounded number of times; a run in which it never succeeds is left out of its figures."""
import json
import os
import pathlib
import statistics
import subprocess
import sys

PY = '/usr/bin/python3'

# Tries of one command in one run before that run counts as failed.
TRIES = 3

MEASURE = r'''
import json, resource, subprocess, sys, time
t0 = time.perf_counter()
p = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
dt = time.perf_counter() - t0
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(json.dumps({'rc': p.returncode, 's': dt, 'peak_kib': peak, 'err': p.stderr.decode(errors='replace')[-200:]}))
'''

# python-docx reading every paragraph's and table cell's text, and its open-and-save.
PYTHON_DOCX_READ = r'''
import sys, docx
d = docx.Document(sys.argv[1])
n = sum(len(p.text) for p in d.paragraphs)
n += sum(len(c.text) for t in d.tables for r in t.rows for c in r.cells)
'''
PYTHON_DOCX_SAVE = 'import sys, docx; docx.Document(sys.argv[1]).save(sys.argv[2])'


def measure(cmd, out=None):
    """(seconds, peak MB) of one run; RuntimeError with its last words when it fails or, given
    out, leaves no such file (LibreOffice can end with 0 without having converted)."""
    if out is not None and os.path.exists(out):
        os.remove(out)
    got = subprocess.run([PY, '-c', MEASURE, *map(str, cmd)], stdout=subprocess.PIPE, text=True, check=True).stdout
    got = json.loads(got.strip().splitlines()[-1])
    name = pathlib.Path(str(cmd[0])).name
    last = (got['err'].strip().splitlines() or [''])[-1]  # a traceback's last line says what went wrong
    if got['rc'] != 0:
        raise RuntimeError(f"{name} failed with {got['rc']}: {last}")
    if out is not None and not os.path.exists(out):
        raise RuntimeError(f"{name} wrote no {pathlib.Path(out).name}: {last}")
    return got['s'], got['peak_kib'] / 1024.0


def attempt(name, fn, tries=TRIES):
    """fn(), tried again while it raises RuntimeError, at most tries times; None when it never succeeds."""
    for i in range(1, tries + 1):
        try:
            return fn()
        except RuntimeError as e:
            again = 'trying again' if i < tries else f'left out of this run after {tries} tries'
            print(f'  {name}: {e} ({again})', file=sys.stderr, flush=True)
    return None


def runs(commands, n, tries=TRIES):
    """{name: [(seconds, peak MB) or None, one per run]}: each command once per run, in turn, so a
    busy machine slows all alike. A command is (name, argv) or (name, argv, output file)."""
    res = {c[0]: [] for c in commands}
    for _ in range(n):
        for name, cmd, *out in commands:
            # Looked up at each call, so that a test can stand in for the measurement.
            res[name].append(attempt(name, lambda: sys.modules[__name__].measure(cmd, *out), tries))
    return res


class Spread:
    """The median of several runs and their range."""

    def __init__(self, values):
        self.values = sorted(values)
        self.n = len(self.values)
        self.median = statistics.median(self.values)
        self.lo, self.hi = self.values[0], self.values[-1]

    def format(self, fmt='{:.3f}', unit='', runs=False):
        """'0.53 (0.51–0.56) s, 5 runs'; the range only when there are several runs."""
        text = fmt.format(self.median)
        if self.n > 1:
            text += f' ({fmt.format(self.lo)}–{fmt.format(self.hi)})'
        text += unit
        if runs:
            text += f', {self.n} run' + ('s' if self.n != 1 else '')
        return text


def spread(values):
    """A Spread of the values that are not None, or None when there are none."""
    got = [v for v in values if v is not None]
    return Spread(got) if got else None


def paired(ours, peer, key=lambda r: r):
    """Ours ÷ peer run by run, over the runs in which both were measured."""
    return [key(o) / key(p) for o, p in zip(ours, peer) if o is not None and p is not None and key(p)]


def best(commands, rounds, tries=TRIES):
    """{name: (seconds, peak MB)}: the best time and the lowest peak of the runs; a command that
    never succeeded is left out."""
    res = {}
    for name, got in runs(commands, rounds, tries).items():
        got = [g for g in got if g is not None]
        if got:
            res[name] = (min(g[0] for g in got), min(g[1] for g in got))
    return res
