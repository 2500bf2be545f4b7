#!/usr/bin/python3
"""Print the values another reader (openpyxl) finds in workbooks, one cell per line.

usage: openpyxl_values.py FILE...
Per file a line "file<TAB>path", then per stored cell: sheet, A1 address, kind (number,
date, text, bool, error) and value; or "fail<TAB>message" when the file does not open. Dates
come back as serial numbers of the 1900 system (kind date: openpyxl rounds them to whole
microseconds), as the differential test expects.
"""
import datetime
import sys
import warnings

import openpyxl
from openpyxl.utils import get_column_letter
from openpyxl.utils.datetime import to_excel

warnings.simplefilter("ignore")


def esc(s):
    return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def main():
    out = sys.stdout
    for path in sys.argv[1:]:
        out.write("file\t%s\n" % path)
        try:
            wb = openpyxl.load_workbook(path, data_only=True)
        except Exception as e:  # the file itself is what is tested
            out.write("fail\t%s\n" % esc(str(e).splitlines()[0] if str(e) else type(e).__name__))
            continue
        for ws in wb.worksheets:
            cells = getattr(ws, "_cells", {})
            for (r, c) in sorted(cells):
                cell = cells[(r, c)]
                v = cell.value
                if v is None:
                    continue
                addr = "%s%d" % (get_column_letter(c), r)
                if cell.data_type == "e":
                    kind, text = "error", str(v)
                elif isinstance(v, bool):
                    kind, text = "bool", "TRUE" if v else "FALSE"
                elif isinstance(v, (int, float)):
                    kind, text = "number", repr(float(v))
                elif isinstance(v, (datetime.datetime, datetime.date, datetime.time, datetime.timedelta)):
                    try:
                        kind, text = "date", repr(float(to_excel(v)))
                    except Exception:
                        kind, text = "text", str(v)
                else:
                    kind, text = "text", str(v)
                out.write("%s\t%s\t%s\t%s\n" % (esc(ws.title), addr, kind, esc(text)))


if __name__ == "__main__":
    main()
