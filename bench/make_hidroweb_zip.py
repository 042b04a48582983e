#!/usr/bin/python3
"""Writes a generated download of many stations as the agency's portal
hands it out: one zip holding one zip per station, each holding that
station's vazoes_T_<code>.csv (bench/make_hidroweb_file.py); with FOLDER,
the same files in that folder too, for the same network unzipped.

Usage: make_hidroweb_zip.py STATIONS YEARS OUT [FOLDER]
"""

import io
import os
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_hidroweb_file import hidroweb_bytes  # noqa: E402


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: make_hidroweb_zip.py STATIONS YEARS OUT [FOLDER]")
    stations, years, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    folder = sys.argv[4] if len(sys.argv) == 5 else None
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as download:
        for seed in range(1, stations + 1):
            code = str(56110000 + seed)
            name, data = f"vazoes_T_{code}.csv", hidroweb_bytes(years, seed, code)
            inner = io.BytesIO()
            with zipfile.ZipFile(inner, "w", zipfile.ZIP_DEFLATED) as station:
                station.writestr(name, data)
            if folder is not None:
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(data)
            download.writestr(f"{code}.zip", inner.getvalue())


if __name__ == "__main__":
    main()
