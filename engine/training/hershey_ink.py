"""Synthetic pen samples: text drawn with Debian's single-stroke Hershey
fonts (hershey-fonts-data), as engine/testing/PenSamples.cpp draws it, to
widen the handwriting the recogniser sees with print and script letter
forms."""

import math
import os

import numpy as np

FONT_FOLDER = "/usr/share/hershey-fonts"
FONTS = ("futural.jhf", "futuram.jhf", "rowmans.jhf", "scripts.jhf", "cursive.jhf")


def load_font(path):
    records = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")

            def complete(r):
                return len(r) >= 8 and len(r) >= 8 + 2 * int(r[5:8])
            if not records or complete(records[-1]):
                records.append(line)
            else:
                records[-1] += line
    glyphs = []
    for r in records:
        if len(r) < 10:
            continue
        pairs = int(r[5:8])
        left, right = ord(r[8]) - ord("R"), ord(r[9]) - ord("R")
        strokes, cur = [], []
        for i in range(1, pairs):
            if 8 + 2 * i + 1 >= len(r):
                break
            a, b = r[8 + 2 * i], r[9 + 2 * i]
            if a == " " and b == "R":
                if cur:
                    strokes.append(cur)
                cur = []
                continue
            cur.append((ord(a) - ord("R"), ord(b) - ord("R")))
        if cur:
            strokes.append(cur)
        glyphs.append((left, right, strokes))
    return glyphs


def draw(glyphs, text, x, y, scale):
    strokes = []
    pen = float(x)
    for c in text:
        index = ord(c) - 32
        if index < 0 or index >= len(glyphs):
            continue
        left, right, source = glyphs[index]
        pen -= left * scale
        for s in source:
            pts = []
            for i in range(len(s)):
                a = s[i]
                b = s[i + 1] if i + 1 < len(s) else s[i]
                steps = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]))) if i + 1 < len(s) else 1
                for k in range(steps):
                    t = k / steps
                    pts.append((round(pen + (a[0] + (b[0] - a[0]) * t) * scale),
                                round(y + (a[1] + (b[1] - a[1]) * t) * scale)))
            strokes.append(np.array(pts, dtype=np.float64).reshape(-1, 2))
        pen += right * scale
    return strokes


def synthetic_samples(texts, count, rng):
    """(institution "hershey", text, strokes) for `count` texts drawn in random fonts."""
    fonts = [load_font(os.path.join(FONT_FOLDER, f)) for f in FONTS
             if os.path.exists(os.path.join(FONT_FOLDER, f))]
    if not fonts or not texts:
        return []
    out = []
    for _ in range(count):
        text = texts[int(rng.integers(len(texts)))]
        # Capitals and numbers are rare in the texts but common in notes.
        if rng.random() < 0.1:
            words = text.split()
            words.insert(int(rng.integers(len(words) + 1)), str(int(rng.integers(0, 10000))))
            text = " ".join(words)
        if rng.random() < 0.25:
            text = text.upper()
        glyphs = fonts[int(rng.integers(len(fonts)))]
        strokes = draw(glyphs, text, 100, 300, float(rng.uniform(2.5, 6.0)))
        if strokes:
            out.append(("hershey", text, strokes))
    return out


def fortune_texts(folder="/usr/share/games/fortunes", limit=200000):
    texts = []
    if not os.path.isdir(folder):
        return texts
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if "." in name or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = " ".join(line.split())
                if 3 <= len(line) <= 60 and line != "%" and all(32 <= ord(c) <= 126 for c in line):
                    texts.append(line)
                    if len(texts) >= limit:
                        return texts
    return texts
