#!/usr/bin/python3
"""The peer of slidora_pptx_to_pptx: an ordinary parse-and-rewrite of a .pptx as a python-pptx
style program does it. Every XML part (.xml, .rels) is parsed with lxml and serialised back;
other parts are copied; the new archive is deflated. With --times, how long reading and
writing took goes to standard error. Usage: lxml_rewrite.py [--times] IN.pptx OUT.pptx"""
import sys
import time
import zipfile

from lxml import etree


def main():
    args = sys.argv[1:]
    times = bool(args) and args[0] == "--times"
    if times:
        args = args[1:]
    if len(args) != 2:
        sys.exit("usage: lxml_rewrite.py [--times] IN.pptx OUT.pptx")
    source, target = args
    start = time.perf_counter()
    parts = []
    with zipfile.ZipFile(source) as z:
        for info in z.infolist():
            data = z.read(info)
            if info.filename.endswith((".xml", ".rels")):
                parts.append((info.filename, etree.fromstring(data)))
            else:
                parts.append((info.filename, data))
    opened = time.perf_counter()
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as z:
        for name, part in parts:
            if isinstance(part, bytes):
                z.writestr(name, part)
            else:
                z.writestr(name, etree.tostring(part, xml_declaration=True, encoding="UTF-8", standalone=True))
    if times:
        end = time.perf_counter()
        print("open %.1f ms, save %.1f ms" % ((opened - start) * 1e3, (end - opened) * 1e3), file=sys.stderr)


if __name__ == "__main__":
    main()
