#!/usr/bin/python3
"""Writes the benchmark deck (JSON from bench_slidora_pdf_export) as a PowerPoint package for
LibreOffice Impress: one blank layout, and per slide the same text boxes, shapes, photo and
tables. Usage: pptx_from_json.py DECK.json OUT.pptx"""
import json
import sys
import zipfile
from xml.sax.saxutils import escape

EMU = 12700  # per point
NS = ('xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
      'xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"')
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"


def emu(v):
    return int(round(v * EMU))


def xfrm(s):
    return (f'<a:xfrm><a:off x="{emu(s["x"])}" y="{emu(s["y"])}"/>'
            f'<a:ext cx="{emu(s["w"])}" cy="{emu(s["h"])}"/></a:xfrm>')


def paras(text):
    out = []
    for p in text["paras"]:
        ppr = f'<a:pPr algn="{p["align"]}" marL="{emu(p["margin"])}" indent="{emu(p["indent"])}">'
        ppr += f'<a:spcBef><a:spcPts val="0"/></a:spcBef><a:spcAft><a:spcPts val="{int(p["after"] * 100)}"/></a:spcAft>'
        ppr += '<a:buFont typeface="Arial"/><a:buChar char="•"/>' if p["bullet"] else '<a:buNone/>'
        ppr += '</a:pPr>'
        rpr = (f'<a:rPr lang="de-DE" sz="{int(p["size"] * 100)}" b="{1 if p["bold"] else 0}">'
               f'<a:solidFill><a:srgbClr val="{p["color"]}"/></a:solidFill>'
               '<a:latin typeface="Arial"/></a:rPr>')
        out.append(f'<a:p>{ppr}<a:r>{rpr}<a:t>{escape(p["text"])}</a:t></a:r></a:p>')
    return "".join(out)


def body(text):
    return (f'<p:txBody><a:bodyPr wrap="square" lIns="91440" tIns="45720" rIns="91440" bIns="45720" '
            f'anchor="{text["anchor"]}"><a:noAutofit/></a:bodyPr><a:lstStyle/>{paras(text)}</p:txBody>')


def media_name(path):
    return "photo.png" if path.lower().endswith(".png") else "photo.jpg"


def shape(i, s, rels):
    if s["kind"] == "geom":
        fill = f'<a:solidFill><a:srgbClr val="{s["fill"]}"/></a:solidFill>' if "fill" in s else '<a:noFill/>'
        text = body(s["text"]) if "text" in s else ""
        return (f'<p:sp><p:nvSpPr><p:cNvPr id="{i}" name="Shape {i}"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>'
                f'<p:spPr>{xfrm(s)}<a:prstGeom prst="{s["preset"]}"><a:avLst/></a:prstGeom>{fill}<a:ln><a:noFill/></a:ln></p:spPr>'
                f'{text}</p:sp>')
    if s["kind"] == "picture":
        rels.append(("rId2", REL + "/image", "../media/" + media_name(s["path"])))
        return (f'<p:pic><p:nvPicPr><p:cNvPr id="{i}" name="Photo {i}"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>'
                f'<p:blipFill><a:blip r:embed="rId2"/><a:stretch><a:fillRect/></a:stretch></p:blipFill>'
                f'<p:spPr>{xfrm(s)}<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:pic>')
    grid = "".join(f'<a:gridCol w="{emu(w)}"/>' for w in s["cols"])
    line = "".join(f'<a:{side} w="12700"><a:solidFill><a:srgbClr val="6B7280"/></a:solidFill></a:{side}>'
                   for side in ("lnL", "lnR", "lnT", "lnB"))
    rows = []
    for r in s["rows"]:
        cells = []
        for c in r["cells"]:
            fill = f'<a:solidFill><a:srgbClr val="{c["fill"]}"/></a:solidFill>' if "fill" in c else '<a:noFill/>'
            cells.append(f'<a:tc><a:txBody><a:bodyPr/><a:lstStyle/>{paras(c)}</a:txBody>'
                         f'<a:tcPr marL="91440" marR="91440" marT="45720" marB="45720">{line}{fill}</a:tcPr></a:tc>')
        rows.append(f'<a:tr h="{emu(r["height"])}">{"".join(cells)}</a:tr>')
    return (f'<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="{i}" name="Table {i}"/><p:cNvGraphicFramePr/><p:nvPr/>'
            f'</p:nvGraphicFramePr><p:xfrm><a:off x="{emu(s["x"])}" y="{emu(s["y"])}"/><a:ext cx="{emu(s["w"])}" cy="{emu(s["h"])}"/></p:xfrm>'
            f'<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table"><a:tbl>'
            f'<a:tblPr/><a:tblGrid>{grid}</a:tblGrid>{"".join(rows)}</a:tbl></a:graphicData></a:graphic></p:graphicFrame>')


def rels_xml(rels):
    items = "".join(f'<Relationship Id="{i}" Type="{t}" Target="{escape(g)}"/>' for i, t, g in rels)
    return f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="{PKG_REL}">{items}</Relationships>'


TREE = ('<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm>'
        '<a:off x="0" y="0"/><a:ext cx="0" cy="0"/><a:chOff x="0" y="0"/><a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>')
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'


def theme():
    colors = ["111827", "FFFFFF", "1E3A8A", "EFF4FF", "2563EB", "0EA5E9", "10B981", "F59E0B", "EF4444", "8B5CF6",
              "2563EB", "7C3AED"]
    names = ["dk1", "lt1", "dk2", "lt2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "hlink",
             "folHlink"]
    scheme = "".join(f'<a:{n}><a:srgbClr val="{c}"/></a:{n}>' for n, c in zip(names, colors))
    fonts = '<a:latin typeface="Arial"/><a:ea typeface=""/><a:cs typeface=""/>'
    fill = '<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>'
    line = '<a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>'
    return (f'{HEAD}<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Klar"><a:themeElements>'
            f'<a:clrScheme name="Klar">{scheme}</a:clrScheme><a:fontScheme name="Klar"><a:majorFont>{fonts}</a:majorFont>'
            f'<a:minorFont>{fonts}</a:minorFont></a:fontScheme><a:fmtScheme name="Klar"><a:fillStyleLst>{fill * 3}'
            f'</a:fillStyleLst><a:lnStyleLst>{line * 3}</a:lnStyleLst><a:effectStyleLst>'
            f'{"<a:effectStyle><a:effectLst/></a:effectStyle>" * 3}</a:effectStyleLst><a:bgFillStyleLst>{fill * 3}'
            f'</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>')


def main():
    deck = json.load(open(sys.argv[1], encoding="utf-8"))
    photo = None
    n = len(deck["slides"])
    with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as z:
        types = ['<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>',
                 '<Default Extension="xml" ContentType="application/xml"/>',
                 '<Default Extension="jpg" ContentType="image/jpeg"/>',
                 '<Default Extension="png" ContentType="image/png"/>',
                 '<Override PartName="/ppt/presentation.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"/>',
                 '<Override PartName="/ppt/slideMasters/slideMaster1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml"/>',
                 '<Override PartName="/ppt/slideLayouts/slideLayout1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml"/>',
                 '<Override PartName="/ppt/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>',
                 '<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>']
        types += [f'<Override PartName="/ppt/slides/slide{k + 1}.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slide+xml"/>'
                  for k in range(n)]
        z.writestr("[Content_Types].xml", f'{HEAD}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">{"".join(types)}</Types>')
        z.writestr("_rels/.rels", rels_xml([("rId1", REL + "/officeDocument", "ppt/presentation.xml"),
                                            ("rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", "docProps/core.xml")]))
        z.writestr("docProps/core.xml", f'{HEAD}<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
                   f'xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>{escape(deck["title"])}</dc:title></cp:coreProperties>')
        pres_rels = [("rId1", REL + "/slideMaster", "slideMasters/slideMaster1.xml"), ("rId2", REL + "/theme", "theme/theme1.xml")]
        ids = []
        for k in range(n):
            pres_rels.append((f"rId{k + 10}", REL + "/slide", f"slides/slide{k + 1}.xml"))
            ids.append(f'<p:sldId id="{256 + k}" r:id="rId{k + 10}"/>')
        z.writestr("ppt/_rels/presentation.xml.rels", rels_xml(pres_rels))
        z.writestr("ppt/presentation.xml", f'{HEAD}<p:presentation {NS}><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/>'
                   f'</p:sldMasterIdLst><p:sldIdLst>{"".join(ids)}</p:sldIdLst><p:sldSz cx="{emu(deck["width"])}" cy="{emu(deck["height"])}"/>'
                   f'<p:notesSz cx="6858000" cy="9144000"/></p:presentation>')
        z.writestr("ppt/theme/theme1.xml", theme())
        z.writestr("ppt/slideMasters/_rels/slideMaster1.xml.rels",
                   rels_xml([("rId1", REL + "/slideLayout", "../slideLayouts/slideLayout1.xml"), ("rId2", REL + "/theme", "../theme/theme1.xml")]))
        z.writestr("ppt/slideMasters/slideMaster1.xml", f'{HEAD}<p:sldMaster {NS}><p:cSld><p:bg><p:bgPr><a:solidFill><a:srgbClr val="FFFFFF"/>'
                   f'</a:solidFill><a:effectLst/></p:bgPr></p:bg><p:spTree>{TREE}</p:spTree></p:cSld>'
                   f'<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" '
                   f'accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>'
                   f'<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst></p:sldMaster>')
        z.writestr("ppt/slideLayouts/_rels/slideLayout1.xml.rels", rels_xml([("rId1", REL + "/slideMaster", "../slideMasters/slideMaster1.xml")]))
        z.writestr("ppt/slideLayouts/slideLayout1.xml", f'{HEAD}<p:sldLayout {NS} type="blank"><p:cSld name="Leer"><p:spTree>{TREE}</p:spTree>'
                   f'</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>')
        for k, slide in enumerate(deck["slides"]):
            rels = [("rId1", REL + "/slideLayout", "../slideLayouts/slideLayout1.xml")]
            shapes = []
            for i, s in enumerate(slide["shapes"]):
                shapes.append(shape(i + 2, s, rels))
                if s["kind"] == "picture":
                    photo = s["path"]
            z.writestr(f"ppt/slides/_rels/slide{k + 1}.xml.rels", rels_xml(rels))
            z.writestr(f"ppt/slides/slide{k + 1}.xml", f'{HEAD}<p:sld {NS}><p:cSld><p:spTree>{TREE}{"".join(shapes)}</p:spTree>'
                       f'</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>')
        if photo:
            z.write(photo, "ppt/media/" + media_name(photo))


if __name__ == "__main__":
    main()
