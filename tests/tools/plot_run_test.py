#!/usr/bin/env python3
"""Checks tools/plot-run.py on a small timeline of the bot's run (one line every
15 s, then every 2 s through the first wave): the SVG parses and holds a line
per item, a mark per quest step, the wave's span, and the two lower panels;
a timeline it cannot read is refused with one line naming the file and line.

    python3 tests/tools/plot_run_test.py [WORK_FOLDER]"""
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "plot-run.py")
SAMPLE = os.path.join(HERE, "sample-timeline.jsonl")
SVG = "{http://www.w3.org/2000/svg}"
WORK = sys.argv.pop(1) if len(sys.argv) > 1 else tempfile.mkdtemp(prefix="plot-run-")


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


def series(root, kind):
    """The drawn lines of one kind, by name: each a list of (x, y)."""
    out = {}
    for line in root.iter(SVG + "polyline"):
        if kind in line.get("class", "").split():
            out[line.get("data-series")] = [tuple(map(float, p.split(",")))
                                            for p in line.get("points").split()]
    return out


class PlotRunTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(WORK, exist_ok=True)
        cls.svg = os.path.join(WORK, "sample.svg")
        done = run(SAMPLE, "-o", cls.svg, "--title", "Sample run")
        if done.returncode != 0:
            raise AssertionError(f"plot-run.py failed: {done.stderr}")
        cls.root = ET.parse(cls.svg).getroot()

    def test_one_line_per_item_across_the_whole_run(self):
        items = series(self.root, "item")
        self.assertEqual(sorted(items), ["Currency", "Plank", "Stone", "Wood", "WoodenSword"])
        for name, points in items.items():
            xs = [x for x, _ in points]
            # From the first logged second to the last, never back in time.
            self.assertEqual(xs, sorted(xs), name)
            self.assertLess(xs[0], 100, name)
            self.assertAlmostEqual(xs[-1], 1030, delta=0.5, msg=name)
        # Plank ends on 8 and Stone on 0 (absent from the last line): the
        # plank's last point stands above the stone's, which lies on the axis.
        self.assertLess(items["Plank"][-1][1], items["Stone"][-1][1])
        legend = " ".join(t.text or "" for t in self.root.iter(SVG + "text"))
        self.assertIn("Plank  8", legend)
        self.assertIn("Currency  90  (right scale)", legend)

    def test_a_mark_per_quest_step_with_its_title(self):
        marks = [g for g in self.root.iter(SVG + "g") if g.get("class") == "quest"]
        self.assertEqual([g.get("data-quest") for g in marks],
                         ["1", "3", "5", "8", "11", "14", "16", "18", "20", "21", "23", "24",
                          "27", "28"])
        titles = [g.find(SVG + "title").text for g in marks]
        self.assertTrue(titles[-1].startswith("quest 28: Survive the first wave"), titles[-1])

    def test_the_wave_is_shaded_where_it_was_on(self):
        waves = [r for r in self.root.iter(SVG + "rect") if r.get("class") == "wave"]
        self.assertEqual(len(waves), 1)
        self.assertEqual(waves[0].get("data-wave"), "0")
        # The sample's wave runs from 8:46 (t 526) to 8:58 (t 538), the end of the run.
        x, width = float(waves[0].get("x")), float(waves[0].get("width"))
        self.assertGreater(x, 900)
        self.assertAlmostEqual(x + width, 1030, delta=0.5)

    def test_villagers_enemies_and_frame_time_have_their_panels(self):
        self.assertEqual(sorted(series(self.root, "people")), ["enemies", "villagers"])
        self.assertEqual(sorted(series(self.root, "frame")), ["frame ms", "frame ms (worst)"])
        panels = [g.get("data-panel") for g in self.root.iter(SVG + "g")
                  if g.get("class") == "panel"]
        self.assertEqual(len(panels), 3)

    def test_a_timeline_it_cannot_read_is_refused_naming_file_and_line(self):
        cases = [
            ('{"t":1,"items":{}}\n{"t":2,"items":\n', ":2: not JSON"),
            ('{"t":1,"items":{"Wood":"three"}}\n', ":1: 'items' must map item names to counts"),
            ('[1,2]\n', ":1: a line must be a JSON object"),
            ('{"items":{}}\n', ":1: 't' (the game second) must be a number"),
            ('\n\n', ": the timeline has no lines"),
        ]
        for text, message in cases:
            path = os.path.join(WORK, "bad.jsonl")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            with self.subTest(text=text):
                done = run(path, "-o", os.path.join(WORK, "bad.svg"))
                self.assertEqual(done.returncode, 1)
                self.assertTrue(done.stderr.startswith(path + message), done.stderr)
                self.assertEqual(done.stderr.count("\n"), 1, done.stderr)
        missing = run(os.path.join(WORK, "no-such-timeline.jsonl"))
        self.assertEqual(missing.returncode, 1)
        self.assertIn("no-such-timeline.jsonl: cannot be read", missing.stderr)


if __name__ == "__main__":
    unittest.main()
