#!/usr/bin/python3
"""Writes the Word files beside this script that Penmoro's reading and saving is compared on
with LibreOffice's: python-docx builds each, a few parts are then edited as other programs
write them.

    /usr/bin/python3 make_fixtures.py   # rewrites three_bodies.docx, restarts.docx, styled_table.docx
"""
import io
import os
import re
import zipfile

import docx

HERE = os.path.dirname(os.path.abspath(__file__))


def rewrite(path, edits):
    """Replaces parts of the package at path: edits maps a part name to a function of its text."""
    with zipfile.ZipFile(path) as z:
        items = [(i, z.read(i.filename)) for i in z.infolist()]
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for info, data in items:
            if info.filename in edits:
                data = edits[info.filename](data.decode("utf-8")).encode("utf-8")
            z.writestr(info, data)
    with open(path, "wb") as f:
        f.write(out.getvalue())


def three_bodies():
    path = os.path.join(HERE, "three_bodies.docx")
    d = docx.Document()
    for part in ("Erster", "Zweiter", "Dritter"):
        d.add_paragraph(f"{part} Teil: ein Absatz, der gelesen werden muss.")
    d.save(path)

    def split(xml):
        # One w:body per paragraph; the section properties stay in the last.
        body = re.search(r"<w:body>(.*)</w:body>", xml, re.S).group(1)
        paras = re.findall(r"<w:p>.*?</w:p>|<w:p .*?</w:p>", body, re.S)
        sect = re.search(r"<w:sectPr.*</w:sectPr>", body, re.S).group(0)
        bodies = "".join(f"<w:body>{p}</w:body>" for p in paras[:-1]) + f"<w:body>{paras[-1]}{sect}</w:body>"
        return xml[: xml.index("<w:body>")] + bodies + xml[xml.index("</w:body>") + len("</w:body>"):]

    rewrite(path, {"word/document.xml": split})


def restarts():
    # Other programs show 1-3, then 10, 11 (a start override), 12, 13 (a list whose level
    # starts at 12) and 12 again (the first list going on after the override, which took its count).
    path = os.path.join(HERE, "restarts.docx")
    d = docx.Document()
    for t in ("Eins", "Zwei", "Drei"):
        d.add_paragraph(t, style="List Number")
    d.add_paragraph("Zwischentext.")
    for t in ("Zehn", "Elf"):
        d.add_paragraph(t, style="List Number").text = t
    d.add_paragraph("Noch ein Zwischentext.")
    for t in ("Zwölf", "Dreizehn"):
        d.add_paragraph(t, style="List Number")
    d.add_paragraph("Und weiter:")
    d.add_paragraph("Fortsetzung", style="List Number")
    d.save(path)

    def nums(xml):
        extra = ('<w:abstractNum w:abstractNumId="90"><w:multiLevelType w:val="singleLevel"/>'
                 '<w:lvl w:ilvl="0"><w:start w:val="12"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/>'
                 '<w:lvlJc w:val="left"/><w:pPr><w:ind w:left="360" w:hanging="360"/></w:pPr></w:lvl>'
                 '</w:abstractNum>')
        xml = xml.replace("<w:num ", extra + "<w:num ", 1)
        more = ('<w:num w:numId="90"><w:abstractNumId w:val="7"/><w:lvlOverride w:ilvl="0">'
                '<w:startOverride w:val="10"/></w:lvlOverride></w:num>'
                '<w:num w:numId="91"><w:abstractNumId w:val="90"/></w:num>')
        return xml.replace("</w:numbering>", more + "</w:numbering>")

    def document(xml):
        # Paragraphs 5-6 take the override, 8-9 the list starting at 12 (counted from 1).
        count = [0]

        def para(m):
            count[0] += 1
            num = {5: 90, 6: 90, 8: 91, 9: 91}.get(count[0])
            if num is None:
                return m.group(0)
            return m.group(0).replace('<w:pStyle w:val="ListNumber"/>',
                                      f'<w:pStyle w:val="ListNumber"/><w:numPr><w:ilvl w:val="0"/>'
                                      f'<w:numId w:val="{num}"/></w:numPr>')

        return re.sub(r"<w:p>.*?</w:p>", para, xml, flags=re.S)

    rewrite(path, {"word/numbering.xml": nums, "word/document.xml": document})


def styled_table():
    path = os.path.join(HERE, "styled_table.docx")
    d = docx.Document()
    d.add_paragraph("Eine Tabelle mit Tabellenformat:")
    t = d.add_table(rows=3, cols=3, style="Light Grid Accent 1")
    for r, row in enumerate([("Name", "Menge", "Preis"), ("Äpfel", "3", "1,20"), ("Birnen", "5", "2,10")]):
        for c, text in enumerate(row):
            t.cell(r, c).text = text
    d.add_paragraph("Erste Ebene", style="List Bullet")
    d.add_paragraph("Zweite Ebene", style="List Bullet 2")
    d.add_paragraph("Wieder die erste", style="List Bullet")
    d.save(path)


if __name__ == "__main__":
    three_bodies()
    restarts()
    styled_table()
