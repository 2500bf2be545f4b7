#!/usr/bin/python3
"""Table styles of Word files, as python-docx reads them.

docx_tables.py make FILE   writes a file with a banded table in a built-in table style
docx_tables.py FILE...     prints one line per table: the style's name, whether the table
                           shows the header row and the bands, the header fill, bold and
                           colour, and the band fill
"""
import sys

import docx
from docx.oxml.ns import qn


def make(path):
    d = docx.Document()
    d.add_paragraph("Umsatz nach Region")
    t = d.add_table(rows=4, cols=3)
    t.style = d.styles["Medium Shading 1 Accent 1"]
    for r, row in enumerate([("Region", "2025", "2026"), ("Nord", "12", "14"), ("Sued", "9", "11"), ("West", "7", "8")]):
        for c, text in enumerate(row):
            t.cell(r, c).text = text
    d.save(path)


def part(style, kind):
    for p in style.element.findall(qn("w:tblStylePr")):
        if p.get(qn("w:type")) == kind:
            return p
    return None


def fill(p):
    shd = p.find(qn("w:tcPr") + "/" + qn("w:shd")) if p is not None else None
    return shd.get(qn("w:fill")) if shd is not None else "-"


def rpr(p, tag):
    el = p.find(qn("w:rPr") + "/" + qn(tag)) if p is not None else None
    if el is None:
        return "-"
    return el.get(qn("w:val")) or "on"


def flag(look, name, bit):
    v = look.get(qn("w:" + name))
    if v is not None:
        return v in ("1", "true", "on")
    return bool(int(look.get(qn("w:val"), "0"), 16) & bit)


def tables(path):
    d = docx.Document(path)
    for t in d.tables:
        s = t.style
        look = t._tbl.tblPr.find(qn("w:tblLook"))
        header = flag(look, "firstRow", 0x20) if look is not None else True
        banded = not flag(look, "noHBand", 0x200) if look is not None else True
        first, band = part(s, "firstRow"), part(s, "band1Horz")
        print("\t".join([s.name, "header" if header else "-", "banded" if banded else "-", fill(first),
                         rpr(first, "w:b"), rpr(first, "w:color"), fill(band)]))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        for p in sys.argv[1:]:
            tables(p)
