"""Fixtures of the module's tests: station files written here from the
formats (docs/date_value_csv.md, docs/hidroweb.md), the built batch front
end (CP_CLI) and the folder of the sources (CP_SOURCE_DIR), which CTest
sets with PYTHONPATH at the built module."""
import datetime
import os
import random
import subprocess

import pytest


def write_station(path, first_year, years, seed, missing_share=0.02):
    """A CSV of dates and flows: every day of `years` years from 1 January
    of `first_year`, a seasonal flow with two decimals, about `missing_share`
    of the days missing (NA), June and July of the sixth year missing (a
    year --max-falhas 5 drops) and August of the eighth a dry spell at a
    tenth of the flow, so that the choices and the low flows tell."""
    chance = random.Random(seed)
    day = datetime.date(first_year, 1, 1)
    end = datetime.date(first_year + years, 1, 1)
    lines = ["data;vazao"]
    while day < end:
        if chance.random() < missing_share or (day.year == first_year + 5 and day.month in (6, 7)):
            lines.append(f"{day.isoformat()};NA")
        else:
            season = 40 + 30 * ((day.month - 7) ** 2) / 25
            dry = 0.1 if (day.year == first_year + 7 and day.month == 8) else 1.0
            flow = round(dry * season * (0.6 + 0.8 * chance.random()), 2)
            lines.append(f"{day.isoformat()};{flow:.2f}".replace(".", ","))
        day += datetime.timedelta(days=1)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")
    return str(path)


@pytest.fixture
def station(tmp_path):
    """A station of 16 years from 1980, enough for Q7,10 in every choice
    the tests make."""
    return write_station(tmp_path / "vazoes_16.csv", 1980, 16, seed=19)


@pytest.fixture
def stations(tmp_path):
    """Four stations of 12 years each, different flows."""
    return [write_station(tmp_path / f"posto_{i}.csv", 1990, 12, seed=i) for i in range(4)]


@pytest.fixture(scope="session")
def source_dir():
    return os.environ["CP_SOURCE_DIR"]


@pytest.fixture(scope="session")
def run_cli():
    """Runs the built curva-permanencia-cli with the arguments given;
    returns its completed process (text output)."""
    cli = os.environ["CP_CLI"]

    def run(*arguments, cwd=None):
        return subprocess.run([cli, *arguments], capture_output=True, text=True, cwd=cwd)

    return run
