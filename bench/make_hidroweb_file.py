#!/usr/bin/python3
"""Writes a generated Hidroweb daily-flow CSV, as the agency's portal
lays it out (docs/hidroweb.md): a dozen lines of text, the header line from
EstacaoCodigo, then one row per month and consistency level, newest first,
ISO 8859-1 and CR LF, values with a decimal comma, a few empty days.

Usage: make_hidroweb_file.py YEARS OUT [SEED] [CODE]
Every month has a raw row (level 1); all but the last two years also have a
consisted row (level 2) with slightly different values, so the default
choice (consisted, else raw) has work to do.
"""

import calendar
import random
import sys

COLUMNS = (["EstacaoCodigo", "NivelConsistencia", "Data", "Hora", "MediaDiaria", "MetodoObtencaoVazoes",
            "Maxima", "Minima", "Media", "DiaMaxima", "DiaMinima", "MaximaStatus", "MinimaStatus",
            "MediaStatus", "MediaAnual", "MediaAnualStatus"]
           + [f"Vazao{d:02d}" for d in range(1, 32)] + [f"Vazao{d:02d}Status" for d in range(1, 32)])


def text_of(value):
    return f"{value:.3f}".rstrip("0").rstrip(".").replace(".", ",")


def month_row(code, level, year, month, rng, base):
    days = calendar.monthrange(year, month)[1]
    values, status = [], []
    for day in range(1, 32):
        if day > days:
            values.append("")
            status.append("0")
        elif rng.random() < 0.01:
            values.append("")
            status.append("1")
        else:
            flow = base * (1.6 + (month in (12, 1, 2, 3)) - 0.4 * (month in (7, 8, 9))) * rng.lognormvariate(0, 0.35)
            if level == 2:
                flow *= 1.02
            values.append(text_of(flow))
            status.append("1")
    fields = [code, str(level), f"01/{month:02d}/{year}", "", "1", "1", "", "", "", "", "", "", "", "", "", ""]
    return ";".join(fields + values + status) + ";"


def hidroweb_bytes(years, seed, code):
    """The bytes of the file of YEARS years of station CODE, drawn from SEED."""
    rng = random.Random(seed)
    base = rng.uniform(5, 500)
    first_year = 2024 - years
    lines = ["Sistema de Informações Hidrológicas - HidroWeb", "", "Agência Nacional de Águas e Saneamento Básico",
             "", "Dados de vazões diárias", f"Estação: {code}", "Nome: POSTO GERADO SÃO JOÃO", "",
             "NivelConsistencia: 1 = Bruto, 2 = Consistido", "MetodoObtencaoVazoes: 1 = Curva-chave", "",
             "Gerado para testes de desempenho", "", ";".join(COLUMNS) + ";"]
    for year in range(2023, first_year - 1, -1):
        for month in range(12, 0, -1):
            if year < 2022:
                lines.append(month_row(code, 2, year, month, random.Random(seed * 100003 + year * 13 + month), base))
            lines.append(month_row(code, 1, year, month, random.Random(seed * 100003 + year * 13 + month), base))
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def main():
    if len(sys.argv) not in (3, 4, 5):
        sys.exit("usage: make_hidroweb_file.py YEARS OUT [SEED] [CODE]")
    years = int(sys.argv[1])
    out = sys.argv[2]
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    code = sys.argv[4] if len(sys.argv) > 4 else str(56110000 + seed)
    with open(out, "wb") as f:
        f.write(hidroweb_bytes(years, seed, code))


if __name__ == "__main__":
    main()
