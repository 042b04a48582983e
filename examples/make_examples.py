#!/usr/bin/env python3
"""Makes the sample series in this folder: a station file POSTO.DSC (binary
records of 2570 bytes of six-byte reals), a text series SERIE.DES (fixed
columns) and the same flows as the agency's Hidroweb download
vazoes_T_12345678.csv (docs/hidroweb.md), and 40 years of other flows as a
plain CSV of dates and flows, vazoes_40_anos.csv (docs/date_value_csv.md),
for the low-flow statistics. Synthetic, realistic daily flows with two
decimals: a wet and a dry season, a few floods, some missing days.
Deterministic: the same files on every run."""

import datetime

import math
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MISSING = 7777.0
DAYS_IN_MONTH = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def real48(x):
    """The six bytes of x: exponent biased by 129, 39-bit fraction least
    significant byte first, sign in bit 7 of byte 5; the significand rounded
    to 40 bits, halfway cases away from zero."""
    if abs(x) < 2.0 ** -128:
        return bytes(6)
    mantissa, exponent = math.frexp(abs(x))  # abs(x) = mantissa * 2**exponent, 0.5 <= mantissa < 1
    significand = math.floor(mantissa * 2 ** 40 + 0.5)
    if significand == 2 ** 40:
        significand //= 2
        exponent += 1
    e = exponent - 1 + 129
    if e > 255:
        raise OverflowError(x)
    fraction = significand - 2 ** 39
    raw = fraction.to_bytes(5, "little")
    last = raw[4] | (0x80 if x < 0 else 0)
    return bytes([e]) + raw[:4] + bytes([last])


def daily_flows(rng, years, wetness_spread=0.0):
    """Flows by year, month and day (31 slots a month; None for a missing
    day or a day the month does not have); each year's flows scaled by a
    log-normal factor of log-deviation `wetness_spread`."""
    series = []
    base = 42.0
    for _ in range(years):
        wetness = rng.lognormvariate(0, wetness_spread) if wetness_spread else 1.0
        year = []
        for month in range(12):
            season = 1.0 + 0.8 * math.cos(2 * math.pi * (month - 1) / 12)
            days = []
            for day in range(31):
                if day >= DAYS_IN_MONTH[month] or rng.random() < 0.02:
                    days.append(None)
                    continue
                base = 0.85 * base + 0.15 * 42.0 * wetness * season * rng.lognormvariate(0, 0.35)
                flood = rng.random() < 0.01
                flow = base * (4.0 + 6.0 * rng.random()) if flood else base
                days.append(round(flow, 2))
            year.append(days)
        series.append(year)
    return series


def station_file(series, station_code):
    out = bytearray()
    for number, year in enumerate(series):
        record = bytearray(2570)
        record[0:14] = f"{station_code:8d}{1971 + number:6d}".encode("ascii")
        for month, days in enumerate(year):
            for day, flow in enumerate(days):
                at = 14 + 186 * month + 6 * day
                record[at:at + 6] = real48(MISSING if flow is None else flow)
            present = [f for f in days if f is not None]
            monthly = round(sum(present) / len(present), 2) if present else MISSING
            at = 2252 + 27 * month
            record[at:at + 6] = real48(monthly)
        out += record
    return bytes(out)


def five_characters(flow):
    for decimals in (2, 1, 0):
        text = f"{flow:5.{decimals}f}"
        if len(text) <= 5:
            return text
    raise ValueError(flow)


def text_series(series):
    lines = ["POSTO 12345678 - VAZOES MEDIAS DIARIAS (SERIE SINTETICA)"]
    for number, year in enumerate(series):
        for month, days in enumerate(year):
            for part in range(3):
                values = days[11 * part:11 * part + 11]
                values += [None] * (11 - len(values))
                fields = "".join(" " + ("     " if f is None else five_characters(f)) for f in values)
                lines.append(f"{(71 + number) % 100:02d}{month + 1:2d}{part + 1:2d}{fields}")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


HIDROWEB_COLUMNS = (["EstacaoCodigo", "NivelConsistencia", "Data", "Hora", "MediaDiaria", "MetodoObtencaoVazoes",
                     "Maxima", "Minima", "Media", "DiaMaxima", "DiaMinima", "MaximaStatus", "MinimaStatus",
                     "MediaStatus", "MediaAnual", "MediaAnualStatus"]
                    + [f"Vazao{d:02d}" for d in range(1, 32)] + [f"Vazao{d:02d}Status" for d in range(1, 32)])


def hidroweb_file(series, station_code):
    """The flows as a Hidroweb CSV: text lines, the header, then one row a
    month and consistency level, newest first; the last year raw only, the
    others consisted too (the same flows); ISO 8859-1, CR LF, decimal
    commas, an empty value for a missing day."""
    lines = ["Sistema de Informações Hidrológicas - HidroWeb", "", f"Estação: {station_code}",
             "Nome: POSTO EXEMPLO (SÉRIE SINTÉTICA)", "", "NivelConsistencia: 1 = Bruto, 2 = Consistido", "",
             ";".join(HIDROWEB_COLUMNS) + ";"]
    for number in range(len(series) - 1, -1, -1):
        year = 1971 + number
        levels = (1,) if number == len(series) - 1 else (2, 1)
        for month in range(11, -1, -1):
            days = series[number][month]
            values = ["" if f is None else f"{f:.2f}".replace(".", ",") for f in days]
            status = ["1"] * 31
            for level in levels:
                fields = [str(station_code), str(level), f"01/{month + 1:02d}/{year}", "", "1", "1"] + [""] * 10
                lines.append(";".join(fields + values + status) + ";")
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def date_value_csv(series, first_year):
    """The flows as a plain CSV: "data;vazao", one line a day of the
    calendar, ISO dates, a full stop before the decimals, NA for a missing
    day; LF line ends."""
    lines = ["data;vazao"]
    for number, year in enumerate(series):
        for month, days in enumerate(year):
            for day, flow in enumerate(days):
                if day >= DAYS_IN_MONTH[month]:
                    continue
                date = datetime.date(first_year + number, month + 1, day + 1)
                lines.append(f"{date.isoformat()};{'NA' if flow is None else f'{flow:.2f}'}")
    return ("\n".join(lines) + "\n").encode("ascii")


def main():
    rng = random.Random(20261222)
    series = daily_flows(rng, years=5)
    with open(os.path.join(HERE, "POSTO.DSC"), "wb") as f:
        f.write(station_file(series, 12345678))
    with open(os.path.join(HERE, "SERIE.DES"), "wb") as f:
        f.write(text_series(series[:2]))
    with open(os.path.join(HERE, "vazoes_T_12345678.csv"), "wb") as f:
        f.write(hidroweb_file(series, 12345678))
    long_series = daily_flows(random.Random(20261231), years=40, wetness_spread=0.3)
    with open(os.path.join(HERE, "vazoes_40_anos.csv"), "wb") as f:
        f.write(date_value_csv(long_series, 1981))


if __name__ == "__main__":
    main()
