"""Writes the benchmark report (JSON from bench_penmoro_export) as DOCX with python-docx."""
import json
import sys

import docx
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt

STYLES = {0: "Normal", 1: "Title", 2: "Subtitle", 3: "Heading 1", 4: "Heading 2", 5: "Heading 3"}


def main(src, dst):
    body = json.load(open(src, encoding="utf-8"))["body"]
    d = docx.Document()
    d.styles["Normal"].font.name = "Arial"
    d.styles["Normal"].font.size = Pt(11)
    i = 0
    while i < len(body):
        p = body[i]
        if "cell" in p:
            table_id = p["cell"][0]
            cells = []
            while i < len(body) and "cell" in body[i] and body[i]["cell"][0] == table_id:
                cells.append(body[i])
                i += 1
            rows = max(c["cell"][1] for c in cells) + 1
            cols = max(c["cell"][2] for c in cells) + 1
            t = d.add_table(rows=rows, cols=cols)
            t.style = "Table Grid"
            for c in cells:
                t.cell(c["cell"][1], c["cell"][2]).text = "".join(r["text"] for r in c["runs"])
            continue
        style = STYLES.get(p["style"], "Normal")
        if p["list"] >= 0:
            style = ("List Number" if p["list"] == 1 else "List Bullet") + (" 2" if p["level"] else "")
        para = d.add_paragraph(style=style)
        if p["justify"]:
            para.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY
        for r in p["runs"]:
            run = para.add_run(r["text"])
            run.bold = r["bold"] or None
            run.italic = r["italic"] or None
        i += 1
    d.save(dst)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
