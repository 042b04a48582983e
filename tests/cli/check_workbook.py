"""Reads a workbook of --planilha-xlsx back with openpyxl, a reader
independent of the program, and checks it against the CSV files the same
run wrote for scripts:

    check_workbook.py WORKBOOK SHEET=CSV...

The sheets are the ones named, in that order, and each cell holds its CSV
field with the type a spreadsheet keeps: an empty field no cell; a day
(AAAA-MM-DD, from 1900 on) in a date column a date shown as yyyy-mm-dd; a
station code or a file name a text; a number's text a number (to 15
significant digits: libxlsxwriter may write 16 digits of a double); anything
else the same text. The headings' row is frozen and every column at least as
wide as its widest cell (60 at most). Prints "ok: N cells" and exits 0, or
prints each difference and exits 1.
"""

import csv
import datetime
import io
import math
import re
import sys

import openpyxl
from openpyxl.utils import get_column_letter

DATE_COLUMNS = {"inicio", "fim", "ultimo_dia", "cobertura_inicio", "cobertura_fim",
                "periodo_inicio", "periodo_fim", "data"}
TEXT_COLUMNS = {"arquivo", "estacao"}
NUMBER = re.compile(r"-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?")
DAY = re.compile(r"([0-9]{4})-([0-9]{2})-([0-9]{2})")
WIDEST = 60


def expected(heading, field):
    """The kind and value a cell under `heading` holding `field` must have."""
    if field == "":
        return "empty", None
    day = DAY.fullmatch(field)
    if heading in DATE_COLUMNS and day and int(day.group(1)) >= 1900:
        try:
            return "date", datetime.date(*(int(part) for part in day.groups()))
        except ValueError:
            pass
    if heading not in TEXT_COLUMNS and NUMBER.fullmatch(field):
        return "number", float(field)
    return "text", field


def check_cell(cell, heading, field, faults):
    kind, value = expected(heading, field)
    where = f"{cell.parent.title}!{cell.coordinate} ({heading}: {field!r})"
    got = cell.value
    if kind == "empty":
        if got is not None:
            faults.append(f"{where}: expected no cell, got {got!r}")
    elif kind == "date":
        if not cell.is_date or not isinstance(got, datetime.datetime) or got.date() != value:
            faults.append(f"{where}: expected the date {value}, got {got!r}")
        elif "yyyy" not in cell.number_format.lower():
            faults.append(f"{where}: the date's format is {cell.number_format!r}")
    elif kind == "number":
        if cell.data_type != "n" or isinstance(got, bool) or not isinstance(got, (int, float)):
            faults.append(f"{where}: expected the number {value!r}, got {got!r} ({cell.data_type})")
        elif not math.isclose(got, value, rel_tol=1e-15, abs_tol=0.0) and got != value:
            faults.append(f"{where}: expected {value!r}, got {got!r}")
    elif cell.data_type != "s" or got != value:
        faults.append(f"{where}: expected the text {value!r}, got {got!r} ({cell.data_type})")


def shown_width(heading, field):
    kind, _ = expected(heading, field)
    return 10 if kind == "date" else len(field)


def check_sheet(sheet, rows, faults):
    headings = rows[0]
    width = max(len(row) for row in rows)
    if sheet.max_row != len(rows) or sheet.max_column != width:
        faults.append(f"{sheet.title}: {sheet.max_row} rows and {sheet.max_column} columns, "
                      f"expected {len(rows)} and {width}")
    if sheet.freeze_panes != "A2":
        faults.append(f"{sheet.title}: frozen at {sheet.freeze_panes!r}, expected the headings' row (A2)")
    cells = 0
    for number, row in enumerate(rows, start=1):
        for column, field in enumerate(row, start=1):
            cell = sheet.cell(row=number, column=column)
            if number == 1:
                if cell.data_type != "s" or cell.value != field or not cell.font.b:
                    faults.append(f"{sheet.title}!{cell.coordinate}: expected the bold heading {field!r}, "
                                  f"got {cell.value!r}")
            else:
                check_cell(cell, headings[column - 1] if column <= len(headings) else "", field, faults)
            cells += 1
    for column in range(1, width + 1):
        heading = headings[column - 1] if column <= len(headings) else ""
        widest = max(shown_width(heading, row[column - 1]) if number else len(row[column - 1])
                     for number, row in enumerate(rows) if column <= len(row))
        letter = get_column_letter(column)
        got = sheet.column_dimensions[letter].width if letter in sheet.column_dimensions else None
        if got is None or got < min(widest, WIDEST):
            faults.append(f"{sheet.title}: column {letter} is {got} wide, its widest cell {widest}")
    return cells


def main(arguments):
    workbook = openpyxl.load_workbook(arguments[0])
    named = [argument.split("=", 1) for argument in arguments[1:]]
    faults = []
    if workbook.sheetnames != [name for name, _ in named]:
        faults.append(f"the sheets are {workbook.sheetnames}, expected {[name for name, _ in named]}")
    cells = 0
    for name, path in named:
        if name not in workbook.sheetnames:
            continue
        with open(path, encoding="utf-8", newline="") as file:
            rows = list(csv.reader(io.StringIO(file.read()), delimiter=";", quotechar='"'))
        cells += check_sheet(workbook[name], rows, faults)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"ok: {cells} cells")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
