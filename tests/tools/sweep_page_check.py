#!/usr/bin/python3
"""Checks a sweep's report.html and summary.csv against its runs: the per-stage numbers are
computed here again from the job reports, on their own, and must be the page's."""
import csv
import json
import statistics
import sys
from html.parser import HTMLParser
from pathlib import Path


class Tables(HTMLParser):
    """The rows of the page's tables by table id, as text cells."""

    def __init__(self):
        super().__init__()
        self.tables, self.current, self.row, self.cell = {}, None, None, None
        self.images = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "table":
            self.current = self.tables.setdefault(attrs.get("id"), [])
        elif tag == "tr" and self.current is not None:
            self.row = []
        elif tag in ("td", "th") and self.row is not None:
            self.cell = ""
        elif tag == "img" and attrs.get("src", "").startswith("data:image/png;base64,"):
            self.images += 1

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.row.append(self.cell)
            self.cell = None
        elif tag == "tr" and self.row is not None:
            self.current.append(self.row)
            self.row = None
        elif tag == "table":
            self.current = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def expected(run_dir):
    by_stage = {}
    for path in Path(run_dir, "runs").glob("*.json"):
        for stage in json.loads(path.read_text())["stages"]:
            by_stage.setdefault(stage["stage"], []).append(stage)
    rows = {}
    for number, records in by_stage.items():
        n = len(records)
        first = sum(1 for r in records if r["cleared"] and r["attempts"] == 1)
        rows[number] = {"runs": n, "first": first / n, "clear": sum(r["cleared"] for r in records) / n,
                        "play": statistics.median(r["playSeconds"] for r in records),
                        "deaths": sum(sum(r["deaths"].values()) for r in records),
                        "units": statistics.mean(r["unitsSwallowed"] for r in records),
                        "coins": statistics.mean(r["coins"] for r in records)}
    return rows


def near(a, b):
    return abs(float(a) - float(b)) < 1e-3


def main(run_dir):
    want = expected(run_dir)
    page = Tables()
    page.feed(Path(run_dir, "report.html").read_text())
    problems = []
    if page.images < 7:
        problems.append(f"only {page.images} plots on the page")
    head, *rows = page.tables.get("summary", [[]])
    shown = {int(r[0]): dict(zip(head, r)) for r in rows}
    if set(shown) != set(want):
        problems.append(f"the page shows stages {sorted(shown)}, the runs hold {sorted(want)}")
    checks = [("runs", "runs"), ("first", "first-attempt clear rate"), ("clear", "clear rate"),
              ("play", "play median s"), ("deaths", "deaths"), ("units", "units per run"), ("coins", "coins per run")]
    with open(Path(run_dir, "summary.csv")) as f:
        table = {int(r["stage"]): r for r in csv.DictReader(f)}
    for number, numbers in want.items():
        for key, column in checks:
            if number in shown and not near(shown[number][column], numbers[key]):
                problems.append(f"stage {number}: the page's {column} is {shown[number][column]}, the runs give {numbers[key]}")
        if number not in table or not near(table[number]["firstAttemptClearRate"], numbers["first"]):
            problems.append(f"stage {number}: summary.csv's first-attempt clear rate disagrees")
    for p in problems:
        print("page check:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
