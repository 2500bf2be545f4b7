#!/usr/bin/python3
"""Writes a long Word document (about 300 pages in LibreOffice's layout) with python-docx:
headings, formatted runs, bulleted and numbered lists, a table every few pages, a header
and a footer. Deterministic: the same text every time.

  /usr/bin/python3 make_long_docx.py OUT.docx [SECTIONS]   (540 sections: about 300 pages)
"""
import random
import sys

import docx
from docx.shared import Pt

WORDS = ('lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor '
         'incididunt ut labore et dolore magna aliqua enim ad minim veniam quis nostrud '
         'exercitation ullamco laboris nisi aliquip ex ea commodo consequat Überprüfung '
         'Straße Grüße çalışma źdźbło').split()


def sentence(rnd, n):
    return ' '.join(rnd.choice(WORDS) for _ in range(n)).capitalize() + '.'


def main():
    out = sys.argv[1]
    pages = int(sys.argv[2]) if len(sys.argv) > 2 else 540
    rnd = random.Random(7)
    d = docx.Document()
    sect = d.sections[0]
    sect.header.paragraphs[0].text = 'Langer Bericht\tEntwurf'
    sect.footer.paragraphs[0].text = 'Vertraulich'
    for page in range(pages):
        if page % 10 == 0:
            d.add_heading('Kapitel %d' % (page // 10 + 1), level=1)
        d.add_heading('Abschnitt %d' % (page + 1), level=2)
        for _ in range(3):
            p = d.add_paragraph()
            for k in range(6):
                r = p.add_run(sentence(rnd, rnd.randint(6, 14)) + ' ')
                r.bold = k == 1
                r.italic = k == 3
                if k == 4:
                    r.font.size = Pt(12)
        for k in range(3):
            d.add_paragraph(sentence(rnd, 8), style='List Bullet' if page % 2 else 'List Number')
        if page % 5 == 2:
            t = d.add_table(rows=4, cols=3)
            for row in t.rows:
                for cell in row.cells:
                    cell.text = sentence(rnd, 3)
    d.save(out)


main()
