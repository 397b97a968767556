#!/usr/bin/env python3
"""Draws a run's timeline (tidehold --timeline FILE, one JSON object a line)
as one SVG picture: what the hero holds over time, one line per item, with the
quest steps marked along the top and the waves shaded; villagers and enemies
below it; the frame time in a small panel at the bottom.

    python3 tools/plot-run.py run.jsonl [-o run.svg] [--title TEXT]

Python 3 standard library only. Exit 1 with one line naming the file (and
line) when the timeline cannot be read."""
import argparse
import json
import math
import re
import sys
from xml.sax.saxutils import escape

WIDTH = 1280
LEFT = 70  # room for the y labels
PLOT_RIGHT = 1030  # the legend lies right of this
LEGEND_X = 1062
TOP = 100  # the title, the panel caption and the quest marks
ITEMS_HEIGHT = 360
PEOPLE_HEIGHT = 150
FRAME_HEIGHT = 90
GAP = 46  # between panels (their x labels and titles)

# Tableau's ten, then darker and lighter companions: neighbours stay apart.
PALETTE = ["#4E79A7", "#F28E2B", "#59A14F", "#E15759", "#76B7B2", "#EDC948", "#B07AA1",
           "#FF9DA7", "#9C755F", "#BAB0AC", "#1F4E79", "#B35806", "#2D6A2E", "#8E1B1D",
           "#3A7D78", "#A38A00", "#6B3F6B", "#C9577A"]
VILLAGER_COLOUR = "#2E8B57"
ENEMY_COLOUR = "#C0392B"
FRAME_COLOUR = "#5B6770"
WAVE_FILL = "#E15759"
INK = "#2B2B2B"
GRID = "#E4E4E4"


class TimelineError(Exception):
    pass


def read_timeline(path):
    """The timeline's lines in order, each a dict; blank lines are skipped."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise TimelineError(f"{path}: cannot be read ({e.strerror})")
    lines = []
    for number, raw in enumerate(text.splitlines(), 1):
        if not raw.strip():
            continue
        try:
            line = json.loads(raw)
        except json.JSONDecodeError as e:
            raise TimelineError(f"{path}:{number}: not JSON ({e.msg})")
        if not isinstance(line, dict):
            raise TimelineError(f"{path}:{number}: a line must be a JSON object")
        if not isinstance(line.get("t"), (int, float)) or isinstance(line.get("t"), bool):
            raise TimelineError(f"{path}:{number}: 't' (the game second) must be a number")
        items = line.get("items", {})
        if not isinstance(items, dict) or not all(
                isinstance(v, (int, float)) and not isinstance(v, bool) for v in items.values()):
            raise TimelineError(f"{path}:{number}: 'items' must map item names to counts")
        lines.append(line)
    if not lines:
        raise TimelineError(f"{path}: the timeline has no lines")
    return lines


def number(line, key, default=0):
    value = line.get(key, default)
    return value if isinstance(value, (int, float)) and not isinstance(value, bool) else default


def nice_step(span, ticks):
    """A round step (1, 2 or 5 times a power of ten) giving about that many ticks."""
    if span <= 0:
        return 1
    raw = span / ticks
    power = 10 ** math.floor(math.log10(raw))
    for factor in (1, 2, 5, 10):
        if raw <= factor * power:
            return factor * power
    return 10 * power


def time_step(seconds):
    """Seconds between time ticks: whole minutes or round parts of one."""
    for step in (10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600):
        if seconds / step <= 12:
            return step
    return 3600 * math.ceil(seconds / 3600 / 12)


def clock(seconds):
    seconds = int(round(seconds))
    return f"{seconds // 60}:{seconds % 60:02d}"


def fmt(value):
    return f"{value:.1f}".rstrip("0").rstrip(".") if value % 1 else str(int(value))


class Plot:
    def __init__(self, lines, title):
        self.lines = lines
        self.title = title
        self.t0 = 0.0
        self.t1 = max(float(number(lines[-1], "t")), 1.0)
        self.parts = []
        self.quest_key = []
        self.wave_count = 0

    def x(self, t):
        return LEFT + (t - self.t0) / (self.t1 - self.t0) * (PLOT_RIGHT - LEFT)

    def add(self, text):
        self.parts.append(text)

    # --- Pieces shared by the panels -------------------------------------
    def panel_frame(self, top, height, caption, y_max, y_step, unit="", caption_y=None,
                    right=None):
        """Grid, y labels and the panel's caption; returns the y of a value.
        right=(y_max, step, colour) labels a second scale on the right edge."""
        def y(value):
            return top + height - (value / y_max) * height if y_max > 0 else top + height
        self.add(f'<g class="panel" data-panel="{escape(caption)}">')
        caption_y = top - 8 if caption_y is None else caption_y
        self.add(f'<text x="{LEFT}" y="{caption_y}" class="caption">{escape(caption)}</text>')
        if right:
            r_max, r_step, colour = right
            value = 0.0
            while value <= r_max + 1e-9:
                yy = top + height - value / r_max * height
                self.add(f'<text x="{PLOT_RIGHT + 5}" y="{yy + 4:.1f}" class="rlabel" '
                         f'fill="{colour}">{fmt(value)}</text>')
                value += r_step
        value = 0.0
        while value <= y_max + 1e-9:
            yy = y(value)
            self.add(f'<line x1="{LEFT}" x2="{PLOT_RIGHT}" y1="{yy:.1f}" y2="{yy:.1f}" '
                     f'stroke="{GRID}"/>')
            self.add(f'<text x="{LEFT - 6}" y="{yy + 4:.1f}" class="ylabel">'
                     f'{fmt(value)}{unit}</text>')
            value += y_step
        step = time_step(self.t1 - self.t0)
        t = 0
        while t <= self.t1 + 1e-9:
            xx = self.x(t)
            self.add(f'<line x1="{xx:.1f}" x2="{xx:.1f}" y1="{top}" y2="{top + height}" '
                     f'stroke="{GRID}"/>')
            self.add(f'<text x="{xx:.1f}" y="{top + height + 15}" class="xlabel">{clock(t)}</text>')
            t += step
        self.add(f'<rect x="{LEFT}" y="{top}" width="{PLOT_RIGHT - LEFT}" height="{height}" '
                 f'fill="none" stroke="#9A9A9A"/>')
        self.add('</g>')
        return y

    def series(self, name, kind, points, colour, width=2.0, step=True, opacity=1.0):
        """A line through (t, value) points; step lines hold a count until it changes."""
        if not points:
            return
        coords = []
        previous = None
        for i, (xx, yy) in enumerate(points):
            is_last = i == len(points) - 1
            if step and previous is not None:
                # A held count needs no point until it changes.
                if yy == previous and not is_last:
                    continue
                coords.append(f"{xx:.1f},{previous:.1f}")
            coords.append(f"{xx:.1f},{yy:.1f}")
            previous = yy
        self.add(f'<polyline class="series {kind}" data-series="{escape(name)}" fill="none" '
                 f'stroke="{colour}" stroke-width="{width}" stroke-opacity="{opacity}" '
                 f'stroke-linejoin="round" points="{" ".join(coords)}"><title>{escape(name)}'
                 f'</title></polyline>')

    def waves(self, top, bottom):
        """Shaded spans while a wave is on, across every panel, labelled once."""
        start = None
        spans = []
        for line in self.lines:
            t = float(number(line, "t"))
            if line.get("inWave") is True and start is None:
                start = (t, number(line, "wave"))
            elif line.get("inWave") is not True and start is not None:
                spans.append((start[0], t, start[1]))
                start = None
        if start is not None:
            spans.append((start[0], float(number(self.lines[-1], "t")), start[1]))
        for begin, end, wave in spans:
            x0, x1 = self.x(max(begin - 1, 0)), self.x(end)
            # The timeline counts waves from 0; people count from 1.
            label = f"wave {fmt(wave + 1)}"
            self.add(f'<rect class="wave" data-wave="{fmt(wave)}" x="{x0:.1f}" y="{top}" '
                     f'width="{max(x1 - x0, 1.5):.1f}" height="{bottom - top}" fill="{WAVE_FILL}" '
                     f'fill-opacity="0.13"><title>{label}: {clock(begin)} to '
                     f'{clock(end)}</title></rect>')
            # Near the right edge the label reads leftwards from the span's end.
            anchor, lx = ("end", x1 - 4) if x0 > PLOT_RIGHT - 70 else ("start", x0 + 4)
            self.add(f'<text x="{lx:.1f}" y="{top + 14}" class="wavelabel" '
                     f'text-anchor="{anchor}">{label}</text>')
        return spans

    def quests(self, top, bottom):
        """A mark at each second the chain moved to another quest, its number on top."""
        marks = []
        last = None
        for line in self.lines:
            if "quest" not in line:
                continue
            no = number(line, "quest", None)
            if no is None or no == last:
                continue
            last = no
            marks.append((float(number(line, "t")), no, str(line.get("questTitle") or "")))
        # Each number takes the lowest of three rows where it clears the last
        # number on that row, so a burst of short quests stays legible.
        row_ends = [-1e9, -1e9, -1e9]
        for t, no, title in marks:
            xx = self.x(t)
            row = next((r for r, end in enumerate(row_ends) if xx - end >= 16),
                       min(range(3), key=lambda r: row_ends[r]))
            row_ends[row] = xx
            label = f"quest {fmt(no)}" + (f": {title}" if title else "")
            self.add(f'<g class="quest" data-quest="{fmt(no)}"><title>{escape(label)} '
                     f'(from {clock(t)})</title>')
            self.add(f'<line x1="{xx:.1f}" x2="{xx:.1f}" y1="{top - 4}" y2="{bottom}" '
                     f'stroke="#7A7A7A" stroke-dasharray="2,3" stroke-width="0.8"/>')
            self.add(f'<text x="{xx:.1f}" y="{top - 8 - 11 * row}" class="questno">{fmt(no)}'
                     f'</text></g>')
            self.quest_key.append((no, title, t))
        if marks:
            self.add(f'<text x="{LEFT - 6}" y="{top - 8}" class="ylabel">quest</text>')
        return marks

    # --- The picture -----------------------------------------------------
    def draw(self):
        items_top = TOP + 20
        people_top = items_top + ITEMS_HEIGHT + GAP
        frame_top = people_top + PEOPLE_HEIGHT + GAP
        bottom = frame_top + FRAME_HEIGHT
        kinds = sorted({kind for line in self.lines for kind in line.get("items", {})})
        spans = self.waves(items_top, bottom)
        self.wave_count = len(spans)

        peaks = {k: max(number(line.get("items", {}), k) for line in self.lines) for k in kinds}
        # An item far above the rest (coins, say) gets the right-hand scale, so
        # the counts of a few logs stay readable on the left.
        ordered = sorted(peaks.values(), reverse=True)
        big = [k for k in kinds if len(ordered) > 1 and peaks[k] > 3 * max(ordered[1], 1)]
        small_top = max([peaks[k] for k in kinds if k not in big] + [1])
        step = nice_step(small_top, 6)
        small_max = math.ceil(small_top / step) * step
        right = None
        if big:
            big_colour = PALETTE[kinds.index(big[0]) % len(PALETTE)]
            big_top = max(peaks[k] for k in big)
            big_step = nice_step(big_top, 6)
            # The same number of grid lines on both sides.
            big_step = max(big_step, math.ceil(big_top / (small_max / step) / big_step) * big_step)
            right = (big_step * small_max / step, big_step, big_colour)
        y = self.panel_frame(items_top, ITEMS_HEIGHT, "items held", small_max, step,
                             caption_y=items_top - 44, right=right)
        final = {}
        for i, kind in enumerate(kinds):
            colour = PALETTE[i % len(PALETTE)]
            if kind in big:
                scale = small_max / right[0]
                points = [(self.x(number(line, "t")),
                           y(number(line.get("items", {}), kind) * scale)) for line in self.lines]
            else:
                points = [(self.x(number(line, "t")), y(number(line.get("items", {}), kind)))
                          for line in self.lines]
            self.series(kind, "item", points, colour, width=2.4 if kind in big else 2.0)
            final[kind] = (colour, number(self.lines[-1].get("items", {}), kind),
                           kind in big)
        marks = self.quests(items_top, items_top + ITEMS_HEIGHT)

        people_max = max([number(line, "villagers") for line in self.lines] +
                         [number(line, "enemies") for line in self.lines] + [1])
        step = nice_step(people_max, 4)
        y = self.panel_frame(people_top, PEOPLE_HEIGHT, "villagers and enemies",
                             math.ceil(people_max / step) * step, step)
        for name, key, colour in (("villagers", "villagers", VILLAGER_COLOUR),
                                  ("enemies", "enemies", ENEMY_COLOUR)):
            self.series(name, "people", [(self.x(number(line, "t")), y(number(line, key)))
                                         for line in self.lines], colour)

        # Scaled to the 98th percentile of the worst frames: a loading stall
        # would flatten the rest; taller seconds are clipped at the top.
        worst = sorted(number(line, "frameMsMax", number(line, "frameMs")) for line in self.lines)
        means = [number(line, "frameMs") for line in self.lines]
        frame_top_ms = max(worst[min(len(worst) - 1, int(len(worst) * 0.98))], max(means), 0.1)
        step = nice_step(frame_top_ms, 3)
        frame_max = math.ceil(frame_top_ms / step) * step
        y = self.panel_frame(frame_top, FRAME_HEIGHT, "frame time (ms): mean and worst of each "
                             f"second{' (taller seconds clipped)' if worst[-1] > frame_max else ''}",
                             frame_max, step)
        self.series("frame ms (worst)", "frame", [
            (self.x(number(line, "t")),
             y(min(frame_max, number(line, "frameMsMax", number(line, "frameMs")))))
            for line in self.lines], FRAME_COLOUR, width=1.0, step=False, opacity=0.35)
        self.series("frame ms", "frame", [(self.x(number(line, "t")), y(number(line, "frameMs")))
                                          for line in self.lines], FRAME_COLOUR, width=1.4,
                    step=False)
        self.add(f'<text x="{(LEFT + PLOT_RIGHT) / 2}" y="{bottom + 34}" class="axis">'
                 f'game time (minutes:seconds)</text>')

        self.legend(items_top, people_top, frame_top, final, spans)
        key_top = self.key(bottom + 60)
        return self.document(key_top, marks)

    def legend(self, items_top, people_top, frame_top, final, spans):
        self.add('<g class="legend">')
        yy = items_top + 4
        self.add(f'<text x="{LEGEND_X}" y="{yy}" class="legendhead">held at the end</text>')
        for kind, (colour, count, is_right) in final.items():
            yy += 18
            self.add(f'<line x1="{LEGEND_X}" x2="{LEGEND_X + 22}" y1="{yy - 4}" y2="{yy - 4}" '
                     f'stroke="{colour}" stroke-width="3"/>')
            scale = "  (right scale)" if is_right else ""
            self.add(f'<text x="{LEGEND_X + 28}" y="{yy}" class="legendtext">{escape(kind)}  '
                     f'{fmt(count)}{scale}</text>')
        if spans:
            yy += 26
            self.add(f'<rect x="{LEGEND_X}" y="{yy - 11}" width="22" height="12" '
                     f'fill="{WAVE_FILL}" fill-opacity="0.25"/>')
            self.add(f'<text x="{LEGEND_X + 28}" y="{yy}" class="legendtext">a wave is on</text>')
        yy = people_top + 14
        for name, colour in (("villagers", VILLAGER_COLOUR), ("enemies", ENEMY_COLOUR)):
            self.add(f'<line x1="{LEGEND_X}" x2="{LEGEND_X + 22}" y1="{yy - 4}" y2="{yy - 4}" '
                     f'stroke="{colour}" stroke-width="3"/>')
            self.add(f'<text x="{LEGEND_X + 28}" y="{yy}" class="legendtext">{name}</text>')
            yy += 18
        self.add('</g>')

    def key(self, top):
        """The quests' titles in columns under the panels, for a picture nobody hovers over."""
        # A quest done within a second is never current at a logged second.
        named = [(no, title or "(done within a second)", t) for no, title, t in self.quest_key]
        if not named:
            return top
        self.add(f'<text x="{LEFT}" y="{top}" class="caption">quests</text>')
        columns = 3
        rows = math.ceil(len(named) / columns)
        width = (WIDTH - LEFT - 30) / columns
        for i, (no, title, t) in enumerate(named):
            col, row = divmod(i, rows)
            xx = LEFT + col * width
            yy = top + 18 + row * 16
            self.add(f'<text x="{xx:.1f}" y="{yy}" class="keytext"><tspan class="keyno">'
                     f'{fmt(no)}</tspan>  {escape(title)}  <tspan class="keytime">{clock(t)}'
                     f'</tspan></text>')
        return top + 18 + rows * 16

    def document(self, height, marks):
        height = int(height + 20)
        last = self.lines[-1]
        summary = (f"{clock(self.t1)} of game time, {len(self.lines)} seconds logged, "
                   f"{len(marks)} quest steps, ends on quest {fmt(number(last, 'quest'))}, "
                   f"{self.wave_count} wave{'' if self.wave_count == 1 else 's'} fought")
        head = [
            '<?xml version="1.0" encoding="UTF-8"?>',
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
            f'viewBox="0 0 {WIDTH} {height}" font-family="Noto Sans, DejaVu Sans, sans-serif">',
            '<style>'
            f'.caption{{font-size:13px;font-weight:600;fill:{INK}}}'
            f'.ylabel{{font-size:11px;fill:#555;text-anchor:end}}'
            f'.xlabel{{font-size:11px;fill:#555;text-anchor:middle}}'
            '.rlabel{font-size:11px;font-weight:600}'
            f'.axis{{font-size:12px;fill:#555;text-anchor:middle}}'
            f'.questno{{font-size:10px;fill:{INK};text-anchor:middle;font-weight:600}}'
            f'.wavelabel{{font-size:11px;fill:#A33}}'
            f'.legendhead{{font-size:12px;font-weight:600;fill:{INK}}}'
            f'.legendtext{{font-size:12px;fill:{INK}}}'
            f'.keytext{{font-size:11px;fill:{INK}}}.keyno{{font-weight:700}}'
            '.keytime{fill:#888}'
            '</style>',
            f'<rect width="{WIDTH}" height="{height}" fill="#FFFFFF"/>',
            f'<text x="{LEFT}" y="24" font-size="17" font-weight="700" fill="{INK}">'
            f'{escape(self.title)}</text>',
            f'<text x="{LEFT}" y="42" font-size="12" fill="#666">{escape(summary)}</text>',
        ]
        return "\n".join(head + self.parts + ["</svg>", ""])


def main(argv):
    parser = argparse.ArgumentParser(description="Draws a tidehold --timeline file as an SVG.")
    parser.add_argument("timeline", help="the file tidehold --timeline wrote")
    parser.add_argument("-o", "--output", help="the SVG to write (default: beside the timeline)")
    parser.add_argument("--title", default=None, help="the picture's heading")
    args = parser.parse_args(argv)
    output = args.output or re.sub(r"(\.jsonl?|\.txt)?$", ".svg", args.timeline, count=1)
    try:
        lines = read_timeline(args.timeline)
        svg = Plot(lines, args.title or f"Run of {args.timeline}").draw()
    except TimelineError as e:
        print(e, file=sys.stderr)
        return 1
    try:
        with open(output, "w", encoding="utf-8") as f:
            f.write(svg)
    except OSError as e:
        print(f"{output}: cannot be written ({e.strerror})", file=sys.stderr)
        return 1
    print(f"Wrote {output}: {len(lines)} seconds")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
