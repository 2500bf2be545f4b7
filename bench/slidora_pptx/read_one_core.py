#!/usr/bin/python3
"""Reading decks on one pinned core: slidora-dump against the lxml reader (lxml_read.py), with
the growth of Slidora's memory set beside the XML the deck holds.

Every command runs under `taskset -c CPU` as a whole process (bench/peers/whole_process.py: the
peak resident memory of the process, runs in turn so a busy machine slows all alike). The
process's own memory is slidora-dump's peak on the smallest deck; growth is the peak above it.
XML is the sum of the uncompressed .xml and .rels parts of the deck. Per slide: time and growth
divided by the slides above the smallest deck, so a flat model shows the same figure at every
size.

    cmake --build build/release --target slidora-dump
    bench/slidora_pptx/read_one_core.py [--build build/release] [--cpu 3] [--runs 3]
        [--sizes 20,1000,4000] [--work DIR] [--before OTHER/slidora-dump]

With --before, a second slidora-dump (an earlier build) runs in the same turns and gets rows of
its own, so before and after are measured under the same load.
"""
import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import zipfile

TOP = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(TOP / 'bench' / 'peers'))
import whole_process  # noqa: E402

PY = whole_process.PY
TEMPLATE = TOP / 'tests' / 'corpus' / 'pptx' / 'python-pptx' / 'src_pptx_templates_default.pptx'


def xml_bytes(deck):
    with zipfile.ZipFile(deck) as z:
        return sum(i.file_size for i in z.infolist() if i.filename.lower().endswith(('.xml', '.rels')))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--build', default=str(TOP / 'build' / 'release'))
    ap.add_argument('--cpu', type=int, default=max(0, (os.cpu_count() or 1) - 1))
    ap.add_argument('--runs', type=int, default=3)
    ap.add_argument('--sizes', default='20,1000,4000')
    ap.add_argument('--template', default=str(TEMPLATE))
    ap.add_argument('--work', help='folder for the decks (kept); a temporary one otherwise')
    ap.add_argument('--before', help='an earlier slidora-dump, measured in the same turns')
    a = ap.parse_args()
    dump = pathlib.Path(a.build) / 'bin' / 'slidora-dump'
    if not dump.exists():
        sys.exit(f'{dump}: build slidora-dump first')
    sizes = sorted(int(s) for s in a.sizes.split(','))
    tmp = None if a.work else tempfile.TemporaryDirectory()
    work = pathlib.Path(a.work or tmp.name)
    work.mkdir(parents=True, exist_ok=True)
    pin = ['taskset', '-c', str(a.cpu)]
    tools = [('slidora-dump', dump)] + ([('before', pathlib.Path(a.before))] if a.before else [])
    rows = {name: [] for name, _ in tools}
    med = statistics.median
    for n in sizes:
        deck = work / f'deck-{n}.pptx'
        if not deck.exists():
            subprocess.run([PY, str(TOP / 'bench' / 'slidora_pptx' / 'make_deck.py'), a.template, str(deck), str(n)],
                           check=True, stdout=subprocess.DEVNULL)
        commands = [(name, [*pin, str(path), str(deck)]) for name, path in tools]
        commands.append(('lxml', [*pin, PY, str(TOP / 'bench' / 'slidora_pptx' / 'lxml_read.py'), str(deck)]))
        res = whole_process.runs(commands, a.runs)
        for name, _ in tools:
            pairs = [(o, p) for o, p in zip(res[name], res['lxml']) if o and p]
            if not pairs:
                sys.exit(f'{name}, {n} slides: no run succeeded')
            rows[name].append({
                'n': n, 'xml': xml_bytes(deck), 'runs': len(pairs),
                'ours_s': med(o[0] for o, _ in pairs), 'ours_mb': med(o[1] for o, _ in pairs),
                'lxml_s': med(p[0] for _, p in pairs), 'lxml_mb': med(p[1] for _, p in pairs),
                'ratio_s': [o[0] / p[0] for o, p in pairs], 'ratio_mb': [o[1] / p[1] for o, p in pairs],
            })
        print(f'{n} slides done', file=sys.stderr, flush=True)
    print(f'cpu {a.cpu}, medians of {a.runs} runs (ratios: median and range of the runs\' own)')
    for name, _ in tools:
        table(name, rows[name])


def table(name, rows):
    base = rows[0]
    print(f'\n{name}; the process\'s own: {base["ours_mb"]:.1f} MB (its peak on {base["n"]} slides)')
    print('| slides | XML MB | lxml reader | slidora-dump | time ratio | memory ratio | growth MB | growth ÷ XML |'
          ' ms a slide | KB a slide |')
    print('|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|')
    for r in rows:
        growth = r['ours_mb'] - base['ours_mb']
        extra = r['n'] - base['n']
        per_ms = f'{(r["ours_s"] - base["ours_s"]) * 1000 / extra:.3f}' if extra else '–'
        per_kb = f'{growth * 1024 / extra:.2f}' if extra else '–'
        ratio = lambda v: f'{statistics.median(v):.3f} ({min(v):.3f}–{max(v):.3f})'  # noqa: E731
        xml_mb = r['xml'] / 1e6
        print(f'| {r["n"]:,} | {xml_mb:.1f} | {r["lxml_s"]:.3f} s, {r["lxml_mb"]:.1f} MB '
              f'| {r["ours_s"]:.3f} s, {r["ours_mb"]:.1f} MB | {ratio(r["ratio_s"])} | {ratio(r["ratio_mb"])} '
              f'| {growth:.1f} | {growth * 1.048576 / xml_mb:.2f} | {per_ms} | {per_kb} |')


if __name__ == '__main__':
    main()
