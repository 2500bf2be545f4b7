#!/usr/bin/python3
"""What LibreOffice Impress reads from presentations: converts each file given to flat ODF
(soffice --convert-to fodp) and prints, per slide, one line with its number of shapes and one
line per non-empty text paragraph, in the format of slidora-dump without the shape columns:

    FILE TAB SLIDE TAB shapes TAB N
    FILE TAB SLIDE TAB text TAB PARAGRAPH

Usage: lo_reference.py OUTDIR FILE...   (OUTDIR receives the .fodp files and a profile)
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "presentation": "urn:oasis:names:tc:opendocument:xmlns:presentation:1.0",
}


def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)


def field(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def para_text(p):
    out = []

    def walk(e):
        if e.text:
            out.append(e.text)
        for c in e:
            if c.tag == q("text", "s"):
                out.append(" " * int(c.get(q("text", "c"), "1")))
            elif c.tag == q("text", "tab"):
                out.append("\t")
            elif c.tag == q("text", "line-break"):
                out.append("\u2028")
            else:
                walk(c)
            if c.tail:
                out.append(c.tail)

    walk(p)
    return "".join(out)


def paragraphs(e, out):
    for c in e:
        if c.tag in (q("presentation", "notes"), q("draw", "object"), q("draw", "object-ole")):
            continue
        if c.tag == q("text", "p") or c.tag == q("text", "h"):
            out.append(para_text(c))
        else:
            paragraphs(c, out)


def main():
    outdir, files = sys.argv[1], sys.argv[2:]
    os.makedirs(outdir, exist_ok=True)
    subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.abspath(outdir) + "/profile",
                    "--headless", "--convert-to", "fodp", "--outdir", outdir] + files,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    for f in files:
        name = os.path.basename(f)
        fodp = os.path.join(outdir, os.path.splitext(name)[0] + ".fodp")
        if not os.path.exists(fodp):
            print("%s\t0\tunreadable\t" % name)
            continue
        root = ET.parse(fodp).getroot()
        pres = root.find("office:body/office:presentation", NS)
        pages = pres.findall("draw:page", NS) if pres is not None else []
        for n, page in enumerate(pages, 1):
            shapes = [c for c in page if c.tag not in (q("presentation", "notes"), q("office", "forms"))
                      and c.tag.startswith("{%s}" % NS["draw"])]
            print("%s\t%d\tshapes\t%d" % (name, n, len(shapes)))
            paras = []
            for s in shapes:
                paragraphs(s, paras)
            for p in paras:
                if p.strip():
                    print("%s\t%d\ttext\t%s" % (name, n, field(p)))


if __name__ == "__main__":
    main()
