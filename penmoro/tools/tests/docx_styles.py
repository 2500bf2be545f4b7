#!/usr/bin/python3
"""The look of the built-in paragraph styles of Word files, as python-docx reads them.

docx_styles.py make FILE   writes a file with its own Normal and Heading 1 look
docx_styles.py FILE...     prints one line per file and style: the resolved font, size,
                           bold, italic, colour, alignment and spacing (points)
"""
import sys

import docx
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt, RGBColor

STYLES = ["Normal", "Title", "Subtitle", "Heading 1", "Heading 2", "Heading 3", "Quote"]


def make(path):
    d = docx.Document()
    normal = d.styles["Normal"]
    normal.font.name = "Liberation Mono"
    normal.font.size = Pt(10)
    normal.paragraph_format.space_after = Pt(0)
    h = d.styles["Heading 1"]
    h.font.name = "Liberation Serif"
    h.font.size = Pt(24)
    h.font.bold = False
    h.font.italic = True
    h.font.color.rgb = RGBColor(0xFF, 0, 0)
    h.paragraph_format.alignment = WD_ALIGN_PARAGRAPH.CENTER
    # A theme font named beside the face wins in other programs: the face alone.
    from docx.oxml.ns import qn
    fonts = h.element.rPr.find(qn("w:rFonts"))
    for k in ("w:asciiTheme", "w:hAnsiTheme", "w:eastAsiaTheme", "w:cstheme"):
        if fonts.get(qn(k)) is not None:
            del fonts.attrib[qn(k)]
    d.add_paragraph("Eigene Formatvorlagen", style="Heading 1")
    d.add_paragraph("Ein Absatz in zehn Punkt Schreibmaschinenschrift ohne Abstand danach.")
    d.add_paragraph("Noch ein Absatz direkt darunter.")
    d.save(path)


def resolved(style, get):
    s = style
    while s is not None:
        v = get(s)
        if v is not None:
            return v
        s = s.base_style
    return None


def defaults(d):
    """Font name, size and spacing of the document defaults."""
    from docx.oxml.ns import qn
    out = {"font": None, "size": None, "before": None, "after": None}
    dd = d.styles.element.find(qn("w:docDefaults"))
    if dd is None:
        return out
    fonts = dd.find(".//" + qn("w:rFonts"))
    if fonts is not None:
        out["font"] = fonts.get(qn("w:ascii"))
    sz = dd.find(".//" + qn("w:sz"))
    if sz is not None:
        out["size"] = Pt(int(sz.get(qn("w:val"))) / 2)
    sp = dd.find(".//" + qn("w:pPrDefault") + "//" + qn("w:spacing"))
    if sp is not None:
        for k in ("before", "after"):
            if sp.get(qn("w:" + k)) is not None:
                out[k] = Pt(int(sp.get(qn("w:" + k))) / 20)
    return out


def font_of(style):
    """The style's own font name; "~theme" for a theme font, which python-docx does not name."""
    from docx.oxml.ns import qn
    rpr = style.element.rPr
    fonts = rpr.find(qn("w:rFonts")) if rpr is not None else None
    if fonts is None:
        return None
    if fonts.get(qn("w:ascii")) is not None:
        return fonts.get(qn("w:ascii"))
    return "~theme" if fonts.get(qn("w:asciiTheme")) is not None else None


def first(*values):
    for v in values:
        if v is not None:
            return v
    return None


def pt(v):
    return "-" if v is None else "%g" % v.pt


def look(path):
    d = docx.Document(path)
    names = {s.name for s in d.styles}
    base = defaults(d)
    for name in STYLES:
        if name not in names:
            continue
        s = d.styles[name]
        font = resolved(s, font_of) or base["font"]
        colour = resolved(s, lambda x: x.font.color.rgb if x.font.color and x.font.color.type is not None else None)
        align = resolved(s, lambda x: x.paragraph_format.alignment)
        fields = [
            name,
            font or "-",
            pt(first(resolved(s, lambda x: x.font.size), base["size"])),
            "b" if resolved(s, lambda x: x.font.bold) else "-",
            "i" if resolved(s, lambda x: x.font.italic) else "-",
            str(colour) if colour is not None else "-",
            str(int(align)) if align is not None else "0",
            pt(first(resolved(s, lambda x: x.paragraph_format.space_before), base["before"], Pt(0))),
            pt(first(resolved(s, lambda x: x.paragraph_format.space_after), base["after"], Pt(0))),
        ]
        print("\t".join(fields))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        for p in sys.argv[1:]:
            look(p)
