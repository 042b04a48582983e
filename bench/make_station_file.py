#!/usr/bin/python3
"""Writes a long synthetic MSDHD station file for the benchmarks.

Usage: make_station_file.py YEARS OUT [SEED]

YEARS records of 2570 bytes (docs/station_record.md), one per year from 1001
on: daily flows with two decimals, seasonal and autocorrelated, with a few
floods; about 2% of the days missing (7777); 7777 also in the slots of the
days a month does not have (29 February only in leap years); the monthly
values are the means of the month's days, 7777 for a month without any.
Deterministic: the same YEARS and SEED give the same bytes on every run;
another SEED makes another station of the same climate. Vectorised
with numpy, so 30 000 years (77 MB) take a few seconds.
"""

import sys

import numpy as np

RECORD_SIZE = 2570
DAILY_OFFSET = 14
MONTHLY_OFFSET = 2252
MONTHLY_GROUP = 27
MISSING = 7777.0
FIRST_YEAR = 1001
STATION_CODE = 12345678
SEED = 20261222

MEAN_FLOW = 42.0
PERSISTENCE = 0.85  # share of yesterday's base flow kept each day
MISSING_SHARE = 0.02
FLOOD_SHARE = 0.004
BLOCK = 64  # days per block of the vectorised recurrence


def real48(values):
    """The six bytes of each value (shape (..., 6), uint8): exponent biased
    by 129, 39-bit fraction least significant byte first, sign in bit 7 of
    byte 5; the significand rounded to 40 bits, halfway cases away from
    zero; 0 for magnitudes below 2^-128."""
    values = np.asarray(values, dtype=np.float64)
    magnitude = np.abs(values)
    mantissa, exponent = np.frexp(magnitude)  # magnitude = mantissa * 2**exponent, 0.5 <= mantissa < 1
    significand = np.floor(mantissa * 2.0**40 + 0.5).astype(np.uint64)
    carry = significand == np.uint64(1 << 40)
    significand[carry] >>= np.uint64(1)
    exponent = exponent + carry + 128
    if np.any(exponent[magnitude >= 2.0**-128] > 255):
        raise OverflowError("a value of 2^127 or more has no six-byte real")
    fraction = significand - np.uint64(1 << 39)
    out = np.empty(values.shape + (6,), dtype=np.uint8)
    out[..., 0] = exponent
    for i in range(1, 6):
        out[..., i] = (fraction >> np.uint64(8 * (i - 1))) & np.uint64(0xFF)
    out[..., 5] |= np.where(values < 0, 0x80, 0).astype(np.uint8)
    out[magnitude < 2.0**-128] = 0
    return out


def month_lengths(years):
    """Days of each month of each year, shape (len(years), 12)."""
    leap = ((years % 4 == 0) & (years % 100 != 0)) | (years % 400 == 0)
    lengths = np.tile(np.array([31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]), (years.size, 1))
    lengths[:, 1] += leap
    return lengths


def autoregressive(inputs):
    """base[t] = PERSISTENCE * base[t-1] + inputs[t], base[-1] = MEAN_FLOW,
    computed block by block: inside a block as a scaled cumulative sum, the
    carry from block to block in a short loop."""
    count = inputs.size
    blocks = -(-count // BLOCK)
    padded = np.zeros(blocks * BLOCK)
    padded[:count] = inputs
    padded = padded.reshape(blocks, BLOCK)
    k = np.arange(BLOCK)
    growth = PERSISTENCE ** (k + 1)  # weight of the carry-in at each day of a block
    # Within a block from a zero carry: sum_j<=k inputs[j] a^(k-j), formed as
    # a^k * cumsum(inputs[j] a^-j); a^-63 is about 3e4, far from overflow.
    local = np.cumsum(padded * PERSISTENCE ** (-k), axis=1) * PERSISTENCE**k
    carries = np.empty(blocks)
    carry = MEAN_FLOW
    last_growth = growth[-1]
    last_local = local[:, -1]
    for b in range(blocks):
        carries[b] = carry
        carry = last_growth * carry + last_local[b]
    return (local + carries[:, None] * growth).reshape(-1)[:count]


def daily_flows(rng, lengths):
    """Flows of the days that exist, in calendar order, and their month
    index (0 .. 12 * years - 1)."""
    days_per_month = lengths.reshape(-1)
    month_of_day = np.repeat(np.arange(days_per_month.size), days_per_month)
    calendar_month = month_of_day % 12
    season = 1.0 + 0.8 * np.cos(2 * np.pi * (calendar_month - 1) / 12)
    noise = rng.lognormal(0.0, 0.35, month_of_day.size)
    base = autoregressive((1 - PERSISTENCE) * MEAN_FLOW * season * noise)
    flood = rng.random(month_of_day.size) < FLOOD_SHARE
    peak = 4.0 + 6.0 * rng.random(month_of_day.size)
    flows = np.where(flood, base * peak, base)
    return np.round(flows, 2), month_of_day


def station_file(years_count, seed=SEED):
    rng = np.random.default_rng(seed)
    years = np.arange(FIRST_YEAR, FIRST_YEAR + years_count)
    lengths = month_lengths(years)
    flows, month_of_day = daily_flows(rng, lengths)
    missing = rng.random(flows.size) < MISSING_SHARE

    # Slots (years, 12, 31): 7777 where the day is missing or does not exist.
    first_day = np.concatenate(([0], np.cumsum(lengths.reshape(-1))[:-1]))
    day_in_month = np.arange(flows.size) - first_day[month_of_day]
    slots = np.full((years_count * 12, 31), MISSING)
    slots[month_of_day, day_in_month] = np.where(missing, MISSING, flows)

    present = ~missing
    sums = np.bincount(month_of_day[present], weights=flows[present], minlength=years_count * 12)
    counts = np.bincount(month_of_day[present], minlength=years_count * 12)
    monthly = np.full(years_count * 12, MISSING)
    has_days = counts > 0
    monthly[has_days] = np.round(sums[has_days] / counts[has_days], 2)

    records = np.zeros((years_count, RECORD_SIZE), dtype=np.uint8)
    heading = "".join(f"{STATION_CODE:8d}{year:6d}" for year in years).encode("ascii")
    records[:, :DAILY_OFFSET] = np.frombuffer(heading, dtype=np.uint8).reshape(years_count, DAILY_OFFSET)
    records[:, DAILY_OFFSET:DAILY_OFFSET + 12 * 31 * 6] = real48(slots).reshape(years_count, -1)
    groups = records[:, MONTHLY_OFFSET - 6:MONTHLY_OFFSET - 6 + 12 * MONTHLY_GROUP]
    groups = groups.reshape(years_count, 12, MONTHLY_GROUP)
    groups[:, :, 6:12] = real48(monthly).reshape(years_count, 12, 6)
    return records


def main():
    arguments = sys.argv[1:]
    if len(arguments) not in (2, 3) or not all(a.isdigit() for a in arguments[::2]) or int(arguments[0]) < 1:
        sys.exit("usage: make_station_file.py YEARS OUT [SEED]")
    seed = int(arguments[2]) if len(arguments) == 3 else SEED
    station_file(int(arguments[0]), seed).tofile(arguments[1])


if __name__ == "__main__":
    main()
