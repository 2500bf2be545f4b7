#!/usr/bin/python3
"""Writes a presentation of N slides (default 200) onto python-pptx's default template: each
slide a title, a body of five bullet paragraphs in two levels, a 4 x 3 table and a group of two
shapes with text. Usage: make_deck.py TEMPLATE.pptx OUT.pptx [N]"""
import sys
import zipfile

A = 'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"'
P = 'xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"'
R = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
SLIDE_TYPE = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml"


def run(text):
    return '<a:r><a:rPr lang="de-DE" dirty="0"/><a:t>%s</a:t></a:r>' % text


def sp(id_, name, ph, x, y, w, h, paras):
    ph_xml = '<p:nvPr>%s</p:nvPr>' % ph
    body = "".join('<a:p><a:pPr lvl="%d"/>%s</a:p>' % (lvl, run(t)) for lvl, t in paras)
    return ('<p:sp><p:nvSpPr><p:cNvPr id="%d" name="%s"/><p:cNvSpPr/>%s</p:nvSpPr>'
            '<p:spPr><a:xfrm><a:off x="%d" y="%d"/><a:ext cx="%d" cy="%d"/></a:xfrm>'
            '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr>'
            '<p:txBody><a:bodyPr/><a:lstStyle/>%s</p:txBody></p:sp>') % (id_, name, ph_xml, x, y, w, h, body)


def table(n):
    rows = "".join('<a:tr h="370840">%s</a:tr>' % "".join(
        '<a:tc><a:txBody><a:bodyPr/><a:lstStyle/><a:p>%s</a:p></a:txBody><a:tcPr/></a:tc>' % run("Zelle %d.%d.%d" % (n, r, c))
        for c in range(3)) for r in range(4))
    return ('<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="5" name="Tabelle"/><p:cNvGraphicFramePr/><p:nvPr/>'
            '</p:nvGraphicFramePr><p:xfrm><a:off x="457200" y="4800600"/><a:ext cx="5486400" cy="1483360"/></p:xfrm>'
            '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table"><a:tbl>'
            '<a:tblPr firstRow="1" bandRow="1"/><a:tblGrid>%s</a:tblGrid>%s</a:tbl></a:graphicData></a:graphic>'
            '</p:graphicFrame>') % ('<a:gridCol w="1828800"/>' * 3, rows)


def slide(n):
    title = sp(2, "Titel", '<p:ph type="title"/>', 457200, 274638, 8229600, 1143000, [(0, "Folie %d: Umsatz" % n)])
    body = sp(3, "Inhalt", '<p:ph idx="1"/>', 457200, 1600200, 8229600, 3000000,
              [(0, "Erster Punkt %d" % n), (1, "Unterpunkt a"), (1, "Unterpunkt b"), (0, "Zweiter Punkt"),
               (0, "Dritter Punkt mit etwas mehr Text, damit die Zeile umbricht")])
    group = ('<p:grpSp><p:nvGrpSpPr><p:cNvPr id="6" name="Gruppe"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>'
             '<p:grpSpPr><a:xfrm><a:off x="6400800" y="4800600"/><a:ext cx="2286000" cy="1371600"/>'
             '<a:chOff x="0" y="0"/><a:chExt cx="2286000" cy="1371600"/></a:xfrm></p:grpSpPr>%s%s</p:grpSp>') % (
        sp(7, "A", "", 0, 0, 2286000, 685800, [(0, "Kasten A")]),
        sp(8, "B", "", 0, 685800, 2286000, 685800, [(0, "Kasten B")]))
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?><p:sld %s %s %s><p:cSld><p:spTree>'
            '<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>'
            '%s%s%s%s</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>') % (
        A, P, R, title, body, table(n), group)


def main():
    template, out = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    src = zipfile.ZipFile(template)
    parts = {n: src.read(n) for n in src.namelist()}
    types = parts["[Content_Types].xml"].decode()
    types = types.replace("</Types>", "".join(
        '<Override PartName="/ppt/slides/slide%d.xml" ContentType="%s"/>' % (i, SLIDE_TYPE)
        for i in range(1, count + 1)) + "</Types>")
    parts["[Content_Types].xml"] = types.encode()
    rels = parts["ppt/_rels/presentation.xml.rels"].decode()
    rels = rels.replace("</Relationships>", "".join(
        '<Relationship Id="rIdS%d" Type="%s/slide" Target="slides/slide%d.xml"/>' % (i, REL, i)
        for i in range(1, count + 1)) + "</Relationships>")
    parts["ppt/_rels/presentation.xml.rels"] = rels.encode()
    pres = parts["ppt/presentation.xml"].decode()
    ids = "<p:sldIdLst>%s</p:sldIdLst>" % "".join(
        '<p:sldId id="%d" r:id="rIdS%d"/>' % (255 + i, i) for i in range(1, count + 1))
    pres = pres.replace("<p:sldIdLst/>", "")
    pres = pres.replace("</p:sldMasterIdLst>", "</p:sldMasterIdLst>" + ids, 1)
    parts["ppt/presentation.xml"] = pres.encode()
    for i in range(1, count + 1):
        parts["ppt/slides/slide%d.xml" % i] = slide(i).encode()
        parts["ppt/slides/_rels/slide%d.xml.rels" % i] = (
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships '
            'xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
            'Type="%s/slideLayout" Target="../slideLayouts/slideLayout2.xml"/></Relationships>' % REL).encode()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for n, b in parts.items():
            z.writestr(n, b)


if __name__ == "__main__":
    main()
