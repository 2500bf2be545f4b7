#!/usr/bin/python3
"""Writes a workbook of N sheets (default 100), each 30 rows of a number, a text and a row sum.
Usage: make_sheets.py OUT.xlsx [N]"""
import sys

import openpyxl


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for s in range(1, count + 1):
        ws = wb.create_sheet("Blatt %d" % s)
        for r in range(1, 31):
            ws.cell(row=r, column=1, value=r * s)
            ws.cell(row=r, column=2, value="Posten %d.%d" % (s, r))
            ws.cell(row=r, column=3, value=r * 0.5)
            ws.cell(row=r, column=4, value="=A%d+C%d" % (r, r))
    wb.save(out)


if __name__ == "__main__":
    main()
