"""Timing whole processes beside their peers, shared by bench/peers/office and bench/peers/penmoro.

Every command runs under a fresh Python whose RUSAGE_CHILDREN peak covers it and every process
it starts and waits for (LibreOffice's soffice.bin under its launcher); within a round every
command runs once, in turn, and the best time and the lowest peak of the rounds count."""
import json
import pathlib
import subprocess
import sys

PY = '/usr/bin/python3'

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


def measure(cmd):
    """(seconds, peak MB) of one run; RuntimeError with its last words when it fails."""
    out = subprocess.run([PY, '-c', MEASURE, *map(str, cmd)], stdout=subprocess.PIPE, text=True, check=True).stdout
    got = json.loads(out.strip().splitlines()[-1])
    if got['rc'] != 0:
        raise RuntimeError(f"{pathlib.Path(str(cmd[0])).name} failed: {got['err'].strip()}")
    return got['s'], got['peak_kib'] / 1024.0


def best(commands, rounds):
    """{name: (seconds, peak MB)}, each command once per round, in turn; a failing one is left out."""
    res = {}
    for _ in range(rounds):
        for name, cmd in commands:
            try:
                s, mb = measure(cmd)
            except RuntimeError as e:
                print(f'  {name}: {e}', file=sys.stderr)
                continue
            old = res.get(name)
            res[name] = (s, mb) if old is None else (min(old[0], s), min(old[1], mb))
    return res
