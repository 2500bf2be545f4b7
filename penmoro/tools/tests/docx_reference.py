#!/usr/bin/python3
"""Writes what python-docx reads from each .docx of a folder, one line per paragraph in the
shape of penmoro-dump without style and list level: file, story, text.

Run once when the corpus changes:
  /usr/bin/python3 docx_reference.py /work/shared/corpus/docx/python-docx > data/docx_reference.tsv

Paragraphs come in document order: body paragraphs and tables (cells row by row; a table in
a cell adds its paragraphs to that cell), paragraphs in block content controls, then the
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


def blocks(el, parent, cell, out):
    for child in el.iterchildren():
        if child.tag == qn('w:p'):
            out.append((cell, Paragraph(child, parent).text))
        elif child.tag == qn('w:tbl'):
            if cell is not None:
                for p in child.iter(qn('w:p')):
                    out.append((cell, Paragraph(p, parent).text))
                continue
            for r, tr in enumerate(child.iterchildren(qn('w:tr'))):
                for c, tc in enumerate(tr.iterchildren(qn('w:tc'))):
                    before = len(out)
                    blocks(tc, _Cell(tc, parent), 'cell(%d,%d)' % (r, c), out)
                    if len(out) == before:
                        out.append(('cell(%d,%d)' % (r, c), ''))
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
