#!/usr/bin/env python3
"""Resident memory of a process grouped by what its mappings hold, read from a copy of
/proc/PID/smaps: prints "group kB" lines, largest first, groups of 256 kB and more.

Heap is the allocator's main arena plus its thread arenas (anonymous 64 MiB reservations);
thread stacks are anonymous mappings right above a small inaccessible guard."""
import re
import sys

HEAD = re.compile(r'^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \S+\s*(.*)$')
ARENA = 64 << 20


def read(path):
    maps = []
    with open(path) as f:
        for line in f:
            m = HEAD.match(line)
            if m:
                maps.append({'lo': int(m[1], 16), 'hi': int(m[2], 16), 'perm': m[3], 'name': m[4].strip(), 'rss': 0})
            elif line.startswith('Rss:') and maps:
                maps[-1]['rss'] = int(line.split()[1])
    return maps


def group(maps, i):
    m = maps[i]
    name, perm = m['name'], m['perm']
    kind = 'code' if 'x' in perm else 'data'
    prev = maps[i - 1] if i else None
    nxt = maps[i + 1] if i + 1 < len(maps) else None
    if name == '[heap]':
        return 'heap'
    if name == '':
        if (prev and prev['name'] == '' and prev['perm'].startswith('---') and prev['hi'] == m['lo']
                and prev['hi'] - prev['lo'] <= 64 << 10):
            return 'thread stacks'
        whole = m['hi'] - m['lo'] == ARENA or (nxt and nxt['name'] == '' and nxt['lo'] == m['hi']
                                                and nxt['hi'] - m['lo'] == ARENA)
        if m['lo'] % ARENA == 0 and whole:
            return 'heap'
        return 'other anonymous'
    if name.startswith('/SYSV'):
        return 'X shared-memory images'
    if name.startswith('['):
        return name.strip('[]').split(':')[0]
    if 'libLLVM' in name:
        return 'libLLVM ' + kind
    if '/dri/' in name or 'libgallium' in name or 'libGL' in name or 'libglapi' in name:
        return 'GL driver ' + kind
    if '.so' in name:
        return 'other libraries ' + kind
    if name.endswith(('.ttf', '.otf', '.ttc', '.pfb')):
        return 'font files'
    return 'program and other files'


def main():
    maps = read(sys.argv[1])
    sums = {}
    for i, m in enumerate(maps):
        g = group(maps, i)
        sums[g] = sums.get(g, 0) + m['rss']
    for g, kb in sorted(sums.items(), key=lambda x: -x[1]):
        if kb >= 256:
            print(f'{g.replace(" ", "_")} {kb}')


if __name__ == '__main__':
    main()
