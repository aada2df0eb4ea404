"""The numbers of a sweep: its runs (one --report JSON per job) per stage, and the funnel of real
plays from analytics files. Plain data in, plain data out, so the page and the CSV show the same
figures and a test can check them against the runs."""
import json
import re
import statistics
from collections import Counter, defaultdict
from pathlib import Path

RUN_NAME = re.compile(r"s(\d+)-st(\d+)-(\d+)\.json$")
FUNNEL_EVENT = re.compile(r"stage_(start|clear|game_over|retry|quit)_(\d+)$")
POWERS = ["Minimum", "Low", "Medium", "High", "Maximum", "Bomb"]
BREAK_DROP = 0.10  # a stage this much easier than the one before breaks the difficulty's rise


def read_runs(out_dir):
    """Every finished job's stages, as (seed, stage record) pairs, in file order."""
    runs = []
    for path in sorted(Path(out_dir, "runs").glob("s*-st*.json")):
        match = RUN_NAME.search(path.name)
        if not match:
            continue
        report = json.loads(path.read_text())
        for stage in report["stages"]:
            runs.append((int(report["seed"]), stage, path))
    return runs


def percentile(values, fraction):
    ordered = sorted(values)
    if not ordered:
        return None
    position = fraction * (len(ordered) - 1)
    low = int(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def stage_summary(stage_no, records):
    cleared = [r for r in records if r["cleared"]]
    first = [r for r in cleared if r["attempts"] == 1]
    play = [r["playSeconds"] for r in records]
    shots = Counter()
    deaths = Counter()
    for r in records:
        shots.update(r["shots"]["byPower"])
        deaths.update(r["deaths"])
    runs = len(records)
    return {
        "stage": stage_no,
        "runs": runs,
        "firstAttemptClearRate": len(first) / runs,
        "clearRate": len(cleared) / runs,
        "attemptsToClear": statistics.mean(r["attempts"] for r in cleared) if cleared else None,
        "attemptsHistogram": dict(Counter(r["attempts"] if r["cleared"] else "not cleared" for r in records)),
        "playMedian": percentile(play, 0.5),
        "playP10": percentile(play, 0.1),
        "playP90": percentile(play, 0.9),
        "deaths": dict(deaths),
        "shotsPerRun": {p: shots.get(p, 0) / runs for p in POWERS},
        "unitsPerRun": statistics.mean(r["unitsSwallowed"] for r in records),
        "coinsPerRun": statistics.mean(r["coins"] for r in records),
        "continuesPerRun": statistics.mean(r["continues"] for r in records),
    }


def summarise(runs):
    """Per stage, in stage order, with the difficulty curve and the stages that break its rise."""
    by_stage = defaultdict(list)
    for _, record, _ in runs:
        by_stage[record["stage"]].append(record)
    stages = [stage_summary(n, by_stage[n]) for n in sorted(by_stage)]
    previous = None
    for s in stages:
        s["difficulty"] = 1.0 - s["firstAttemptClearRate"]
        s["breaksRise"] = previous is not None and previous - s["difficulty"] > BREAK_DROP
        previous = s["difficulty"]
    return stages


def outliers(runs):
    """Seeds that did not clear a stage in their first two attempts."""
    found = []
    for seed, record, path in runs:
        if not record["cleared"] or record["attempts"] > 2:
            found.append({"seed": seed, "stage": record["stage"], "attempts": record["attempts"],
                          "cleared": record["cleared"], "deaths": record["deaths"],
                          "recording": str(path.with_suffix(".rec"))})
    return sorted(found, key=lambda o: (o["stage"], o["seed"]))


def read_events(data_dir):
    """The analytics events of one data folder, oldest first (the rotated file holds the older)."""
    names = []
    for name in ("analytics.jsonl.1", "analytics.jsonl"):
        path = Path(data_dir, name)
        if not path.is_file():
            continue
        for line in path.read_text(errors="replace").splitlines():
            try:
                event = json.loads(line)
            except json.JSONDecodeError:
                continue  # a torn last line of a killed game
            if isinstance(event, dict) and isinstance(event.get("name"), str):
                names.append(event["name"])
    return names


def funnel(data_dirs):
    """Per stage: starts, clears, game overs, continues (retries) and quits over every folder."""
    counts = defaultdict(Counter)
    for data_dir in data_dirs:
        for name in read_events(data_dir):
            match = FUNNEL_EVENT.match(name)
            if match:
                counts[int(match.group(2))][match.group(1)] += 1
    return [{"stage": n, "starts": c["start"], "clears": c["clear"], "gameOvers": c["game_over"],
             "continues": c["retry"], "quits": c["quit"]} for n, c in sorted(counts.items())]
