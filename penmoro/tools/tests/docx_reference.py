#!/usr/bin/python3
"""Writes what python-docx reads from each .docx of a folder, one line per paragraph in the
shape of penmoro-dump without style and list level: file, story, text.

Run once when the corpus changes:
  /usr/bin/python3 docx_reference.py ../../../tests/corpus/docx/python-docx > data/docx_reference.tsv

Paragraphs come in document order: body paragraphs and tables (cells row by row at their
grid columns, a grid column skipped or spanned as an empty cell; a table in a cell adds its
paragraphs to that cell), paragraphs in block content controls, then the
last section's default header and footer, as penmoro-dump lists them. Text is python-docx's
Paragraph.text.
"""
import os
import sys

import docx
from docx.oxml.ns import qn
from docx.table import _Cell
from docx.text.paragraph import Paragraph


def esc(text):
    return (text.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')
            .replace('\r', '\\r'))


def grid_value(pr, tag):
    el = pr.find(qn(tag)) if pr is not None else None
    v = el.get(qn('w:val')) if el is not None else None
    return int(v) if v is not None and v.isdigit() else 0


def blocks(el, parent, cell, out):
    for child in el.iterchildren():
        if child.tag == qn('w:p'):
            out.append((cell, Paragraph(child, parent).text))
        elif child.tag == qn('w:tbl'):
            if cell is not None:
                for p in child.iter(qn('w:p')):
                    out.append((cell, Paragraph(p, parent).text))
                continue
            grid = child.find(qn('w:tblGrid'))
            columns = len(grid.findall(qn('w:gridCol'))) if grid is not None else 0
            for r, tr in enumerate(child.iterchildren(qn('w:tr'))):
                # Cells stand at their grid columns: skipped and spanned columns are
                # empty cells of their own, as python-docx's grid offsets count them.
                c = min(grid_value(tr.find(qn('w:trPr')), 'w:gridBefore'), columns)
                for k in range(c):
                    out.append(('cell(%d,%d)' % (r, k), ''))
                for tc in tr.iterchildren(qn('w:tc')):
                    before = len(out)
                    blocks(tc, _Cell(tc, parent), 'cell(%d,%d)' % (r, c), out)
                    if len(out) == before:
                        out.append(('cell(%d,%d)' % (r, c), ''))
                    span = max(min(grid_value(tc.find(qn('w:tcPr')), 'w:gridSpan'), columns - c), 1)
                    for k in range(1, span):
                        out.append(('cell(%d,%d)' % (r, c + k), ''))
                    c += span
        elif child.tag == qn('w:sdt'):
            content = child.find(qn('w:sdtContent'))
            if content is not None:
                blocks(content, parent, cell, out)
        elif child.tag == qn('w:customXml'):
            blocks(child, parent, cell, out)


def story(part_el, parent):
    out = []
    blocks(part_el, parent, None, out)
    return out


def main():
    folder = sys.argv[1]
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.docx'):
            continue
        d = docx.Document(os.path.join(folder, name))
        lines = [('body' if c is None else c, t) for c, t in story(d.element.body, d)]
        if d.sections:
            sect = d.sections[-1]
            for kind, hf in (('header', sect.header), ('footer', sect.footer)):
                if hf.is_linked_to_previous:
                    continue
                paras = story(hf._element, hf)
                if any(t for _, t in paras):
                    lines += [(kind, t) for _, t in paras]
        for where, text in lines:
            print('%s\t%s\t%s' % (name, where, esc(text)))


main()
