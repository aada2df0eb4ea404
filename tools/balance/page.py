"""The sweep's page: one self-contained HTML file (plots inlined as PNG), pictures first, and the
same numbers as summary.csv for spreadsheets."""
import base64
import csv
import html
import io
import json

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend must be chosen first)

from stats import POWERS  # noqa: E402

MAX_OUTLIERS_LISTED = 300
CSV_FIELDS = ["stage", "runs", "firstAttemptClearRate", "clearRate", "difficulty", "breaksRise",
              "attemptsToClear", "playMedian", "playP10", "playP90", "unitsPerRun", "coinsPerRun",
              "continuesPerRun", "deathsTotal"] + [f"shots{p}PerRun" for p in POWERS]


def csv_row(s):
    row = {k: s[k] for k in CSV_FIELDS if k in s}
    row["deathsTotal"] = sum(s["deaths"].values())
    for p in POWERS:
        row[f"shots{p}PerRun"] = s["shotsPerRun"][p]
    return row


def write_csv(path, stages):
    with open(path, "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=CSV_FIELDS)
        writer.writeheader()
        for s in stages:
            writer.writerow(csv_row(s))


def png(figure):
    buffer = io.BytesIO()
    figure.savefig(buffer, format="png", dpi=90, bbox_inches="tight")
    plt.close(figure)
    return base64.b64encode(buffer.getvalue()).decode()


def figure(title, ylabel, rows):
    """A plot over stages: the figure, its axes and the stage numbers of `rows`, one tick each."""
    fig, ax = plt.subplots(figsize=(9, 3.6))
    ax.set_title(title)
    ax.set_xlabel("stage")
    ax.set_ylabel(ylabel)
    ax.grid(alpha=0.3)
    xs = [r["stage"] for r in rows]
    ax.set_xticks(xs)
    return fig, ax, xs


def plot_difficulty(stages):
    fig, ax, xs = figure("Difficulty (1 - first-attempt clear rate)", "difficulty", stages)
    ax.plot(xs, [s["difficulty"] for s in stages], marker="o", color="#c0392b")
    breaks = [s for s in stages if s["breaksRise"]]
    ax.scatter([s["stage"] for s in breaks], [s["difficulty"] for s in breaks], s=180, facecolors="none",
               edgecolors="black", linewidths=2, label="breaks the rise (a drop of more than 10 points)")
    ax.set_ylim(0, 1)
    if breaks:
        ax.legend(loc="upper left")
    return png(fig)


def plot_clear_rates(stages):
    fig, ax, xs = figure("Clear rate", "share of runs", stages)
    ax.bar(xs, [s["clearRate"] for s in stages], color="#aed6f1", label="cleared within the attempts")
    ax.bar(xs, [s["firstAttemptClearRate"] for s in stages], color="#2874a6", label="cleared on the first attempt")
    ax.set_ylim(0, 1)
    ax.legend(loc="lower left")
    return png(fig)


def plot_stacked(title, ylabel, stages, series):
    """series: (label, value of a stage) pairs, stacked per stage."""
    fig, ax, xs = figure(title, ylabel, stages)
    bottom = [0.0] * len(stages)
    for label, value in series:
        heights = [value(s) for s in stages]
        if any(heights):
            ax.bar(xs, heights, bottom=bottom, label=label)
            bottom = [b + h for b, h in zip(bottom, heights)]
    if any(bottom):
        ax.legend(fontsize="small", ncol=3)
    return png(fig)


def plot_attempts(stages):
    keys = sorted({k for s in stages for k in s["attemptsHistogram"]}, key=lambda k: (isinstance(k, str), k))
    series = [(f"cleared on attempt {k}" if not isinstance(k, str) else k,
               lambda s, k=k: s["attemptsHistogram"].get(k, 0) / s["runs"]) for k in keys]
    return plot_stacked("Attempts to clear", "share of runs", stages, series)


def plot_deaths(stages):
    causes = sorted({c for s in stages for c in s["deaths"]})
    series = [(c, lambda s, c=c: s["deaths"].get(c, 0) / s["runs"]) for c in causes]
    return plot_stacked("Deaths by cause", "deaths per run", stages, series)


def plot_shots(stages):
    series = [(p, lambda s, p=p: s["shotsPerRun"][p]) for p in POWERS]
    return plot_stacked("Shots by power", "shots per run", stages, series)


def plot_play_time(stages):
    fig, ax, xs = figure("Play time", "seconds in play per run", stages)
    ax.fill_between(xs, [s["playP10"] for s in stages], [s["playP90"] for s in stages], alpha=0.3,
                    color="#27ae60", label="10-90 %")
    ax.plot(xs, [s["playMedian"] for s in stages], marker="o", color="#1e8449", label="median")
    ax.legend(loc="upper left")
    return png(fig)


def plot_units_coins(stages):
    fig, ax, xs = figure("Units swallowed and coins earned", "per run", stages)
    ax.plot(xs, [s["unitsPerRun"] for s in stages], marker="o", label="units swallowed")
    ax.plot(xs, [s["coinsPerRun"] for s in stages], marker="s", label="coins earned")
    ax.legend(loc="upper left")
    return png(fig)


def plot_funnel(funnel):
    fig, ax, xs = figure("Real players: the funnel per stage", "events", funnel)
    width = 0.16
    for i, (key, label) in enumerate([("starts", "stage_start"), ("clears", "stage_clear"),
                                      ("gameOvers", "game over"), ("continues", "continue"), ("quits", "quit")]):
        ax.bar([x + (i - 2) * width for x in xs], [f[key] for f in funnel], width=width, label=label)
    ax.legend(fontsize="small", ncol=5, loc="upper center", bbox_to_anchor=(0.5, -0.18))
    return png(fig)


def plot_players_and_bot(funnel, stages):
    fig, ax, xs = figure("Clear rate: real players and the bot", "share", funnel)
    ax.plot(xs, [f["clears"] / f["starts"] if f["starts"] else 0 for f in funnel], "k--o",
            label="players: clears per stage start")
    bot = {s["stage"]: s["firstAttemptClearRate"] for s in stages}
    shown = [x for x in xs if x in bot]
    if shown:
        ax.plot(shown, [bot[x] for x in shown], "r-^", label="bot: first-attempt clear rate")
    ax.set_ylim(0, 1.05)
    ax.legend(fontsize="small", loc="lower left")
    return png(fig)


def number(value, digits=2):
    if value is None:
        return "-"
    if isinstance(value, float):
        return f"{value:.{digits}f}"
    return str(value)


def summary_table(stages):
    head = ["stage", "runs", "first-attempt clear rate", "clear rate", "difficulty", "attempts to clear",
            "play median s", "play 10 %", "play 90 %", "deaths", "units per run", "coins per run"]
    rows = []
    for s in stages:
        cells = [s["stage"], s["runs"], s["firstAttemptClearRate"], s["clearRate"], s["difficulty"],
                 s["attemptsToClear"], s["playMedian"], s["playP10"], s["playP90"], sum(s["deaths"].values()),
                 s["unitsPerRun"], s["coinsPerRun"]]
        mark = ' class="break"' if s["breaksRise"] else ""
        rows.append(f"<tr{mark}>" + "".join(f"<td>{number(c, 3)}</td>" for c in cells) + "</tr>")
    return ('<table id="summary"><tr>' + "".join(f"<th>{h}</th>" for h in head) + "</tr>" + "".join(rows) +
            "</table>")


def outlier_list(found, replay_command):
    if not found:
        return "<p>No seed needed more than two attempts on any stage.</p>"
    items = []
    for o in found[:MAX_OUTLIERS_LISTED]:
        outcome = "not cleared" if not o["cleared"] else f"cleared on attempt {o['attempts']}"
        deaths = ", ".join(f"{c} x{n}" for c, n in sorted(o["deaths"].items()))
        items.append(f"<li>stage {o['stage']}, seed {o['seed']}: {outcome} ({html.escape(deaths)})"
                     f"<br><code>{html.escape(replay_command(o['recording']))}</code></li>")
    more = len(found) - MAX_OUTLIERS_LISTED
    tail = f"<p>and {more} more (all in summary.json).</p>" if more > 0 else ""
    return f"<p>{len(found)} seed-stage runs.</p><ol>" + "".join(items) + "</ol>" + tail


def funnel_table(funnel):
    rows = "".join(f"<tr><td>{f['stage']}</td><td>{f['starts']}</td><td>{f['clears']}</td><td>{f['gameOvers']}</td>"
                   f"<td>{f['continues']}</td><td>{f['quits']}</td></tr>" for f in funnel)
    return ('<table id="funnel"><tr><th>stage</th><th>starts</th><th>clears</th><th>game overs</th>'
            "<th>continues</th><th>quits</th></tr>" + rows + "</table>")


STYLE = """body{font-family:sans-serif;margin:2em auto;max-width:1000px;color:#222}
img{max-width:100%}table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:2px 6px;
text-align:right}tr.break{background:#fdebd0}code{font-size:12px;color:#555}h2{margin-top:1.6em}"""


def image(data, alt):
    return f'<img alt="{html.escape(alt)}" src="data:image/png;base64,{data}">'


def bot_section(stages, found, replay_command):
    if not stages:
        return ""
    breaks = ", ".join(str(s["stage"]) for s in stages if s["breaksRise"]) or "none"
    return "".join([
        f"<h2>The bot: {sum(s['runs'] for s in stages)} seed-stage runs</h2>",
        image(plot_difficulty(stages), "difficulty curve"),
        f"<p>Stages that break the rise: {breaks}.</p>",
        image(plot_clear_rates(stages), "clear rates"), image(plot_attempts(stages), "attempts to clear"),
        image(plot_play_time(stages), "play time"), image(plot_deaths(stages), "deaths by cause"),
        image(plot_shots(stages), "shots by power"), image(plot_units_coins(stages), "units and coins"),
        "<h2>Per stage</h2>", summary_table(stages),
        "<h2>Outliers: not cleared in the first two attempts</h2>", outlier_list(found, replay_command)])


def players_section(funnel, stages, folders):
    if not funnel:
        return ""
    return "".join([f"<h2>Real players: {folders} data folders</h2>", image(plot_funnel(funnel), "funnel"),
                    image(plot_players_and_bot(funnel, stages), "players and the bot"), funnel_table(funnel)])


def write_page(path, title, stages, found, funnel, folders, replay_command):
    data = json.dumps({"stages": stages, "outliers": len(found), "funnel": funnel})
    body = bot_section(stages, found, replay_command) + players_section(funnel, stages, folders)
    if not body:
        body = "<p>No finished runs and no analytics to show.</p>"
    page = (f"<!doctype html><html><head><meta charset='utf-8'><title>{html.escape(title)}</title>"
            f"<style>{STYLE}</style></head><body><h1>{html.escape(title)}</h1>{body}"
            f"<script type='application/json' id='numbers'>{html.escape(data, quote=False)}</script>"
            "</body></html>")
    with open(path, "w") as out:
        out.write(page)
