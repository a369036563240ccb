"""Pen samples, the pen-order line split, the x-height estimate and the
per-point features of the on-line recogniser.

The line split, the x-height and the features are the engine's own
(engine/core/LineLayout.cpp, engine/core/OnlineFeatures.cpp): the network must
see at training time exactly what the engine gives it.
"""

import gzip
import math

import numpy as np

# Classes: 0 is the CTC blank, then printable ASCII from the space on.
FIRST_CHAR = 32
LAST_CHAR = 126
NUM_CLASSES = 1 + (LAST_CHAR - FIRST_CHAR + 1)
FEATURES = 6

# Resampling step in x-heights, and the frame cap per line: past it the step
# grows so that a line never gives more frames than this, nor more than a few
# per point given (ordinary pen input gives fewer frames than points).
STEP_PER_XHEIGHT = 0.2
MAX_FRAMES_PER_LINE = 4096
FRAMES_PER_POINT = 3
FRAMES_PER_LINE_EXTRA = 4
FEATURE_CLIP = 8.0

HALF_INK_BAND_TO_XHEIGHT = 0.57
SAMPLES_PER_HEIGHT = 200.0
MAX_PIECES_PER_SEGMENT = 64
LINE_JUMP_LEFT = 2.0
LINE_JUMP_DOWN = 1.2


def char_to_class(c):
    code = ord(c)
    if FIRST_CHAR <= code <= LAST_CHAR:
        return 1 + code - FIRST_CHAR
    return None


def class_to_char(k):
    return chr(FIRST_CHAR + k - 1)


def encode_text(text):
    out = []
    for c in text:
        k = char_to_class(c)
        if k is not None:
            out.append(k)
    # Runs of spaces and edge spaces carry nothing the ink shows.
    squeezed = []
    for k in out:
        if k == 1 and (not squeezed or squeezed[-1] == 1):
            continue
        squeezed.append(k)
    while squeezed and squeezed[-1] == 1:
        squeezed.pop()
    return squeezed


def read_samples(path, institutions=None, exclude=None):
    """Yields (institution, text, [strokes as float64 arrays (n, 2)])."""
    samples = []
    current = None
    with gzip.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#\t"):
                if current is not None:
                    samples.append(current)
                parts = line.split("\t", 3)
                current = (parts[2], parts[3] if len(parts) > 3 else "", [])
                continue
            if current is None:
                continue
            values = line.split()
            if not values:
                current[2].append(np.zeros((0, 2)))
                continue
            pts = np.array([float(v) for v in values], dtype=np.float64).reshape(-1, 2)
            current[2].append(pts)
    if current is not None:
        samples.append(current)
    out = []
    for inst, text, strokes in samples:
        if institutions is not None and inst not in institutions:
            continue
        if exclude is not None and inst in exclude:
            continue
        out.append((inst, text, strokes))
    return out


def estimate_xheight(strokes):
    """The height of the shortest band holding half of the ink / 0.57."""
    pts = [s for s in strokes if len(s) > 0]
    if not pts:
        return 0.0
    ys = np.concatenate([s[:, 1] for s in pts])
    top, bottom = ys.min(), ys.max()
    step = max((bottom - top) / SAMPLES_PER_HEIGHT, 1e-9)
    sample_y = []
    sample_w = []
    total = 0.0
    for s in pts:
        a = s
        b = np.vstack([s[1:], s[-1:]])
        d = b - a
        length = np.maximum(np.hypot(d[:, 0], d[:, 1]), 1e-3)
        pieces = np.clip(np.ceil(np.abs(d[:, 1]) / step), 1, MAX_PIECES_PER_SEGMENT).astype(np.int64)
        seg = np.repeat(np.arange(len(s)), pieces)
        starts = np.cumsum(pieces) - pieces
        k = np.arange(len(seg)) - np.repeat(starts, pieces)
        t = (k + 0.5) / pieces[seg]
        sample_y.append(a[seg, 1] + d[seg, 1] * t)
        sample_w.append(length[seg] / pieces[seg])
        total += float(length.sum())
    y = np.concatenate(sample_y)
    w = np.concatenate(sample_w)
    order = np.argsort(y, kind="stable")
    y = y[order]
    w = w[order]
    c = np.cumsum(w)
    before = np.concatenate([[0.0], c[:-1]])
    need = before + total / 2.0
    high = np.searchsorted(c, need - 1e-12 * max(total, 1.0), side="left")
    valid = high < len(y)
    if not valid.any():
        return (y[-1] - y[0]) / HALF_INK_BAND_TO_XHEIGHT
    lows = np.nonzero(valid)[0]
    band = y[high[lows]] - y[lows]
    best = min(float(band.min()), y[-1] - y[0])
    return best / HALF_INK_BAND_TO_XHEIGHT


def _stroke_ink(s):
    if len(s) < 2:
        return 0.0
    d = np.diff(s, axis=0)
    return float(np.hypot(d[:, 0], d[:, 1]).sum())


def stroke_wise_xheight(strokes, which):
    estimates = []
    total = 0.0
    for i in which:
        ink = _stroke_ink(strokes[i])
        e = estimate_xheight([strokes[i]])
        if ink > 0 and e > 0:
            estimates.append((e, ink))
            total += ink
    if not estimates:
        return estimate_xheight([strokes[i] for i in which])
    estimates.sort()
    seen = 0.0
    for e, ink in estimates:
        seen += ink
        if seen >= total / 2.0:
            return e
    return estimates[-1][0]


def split_lines(strokes):
    inked = [i for i, s in enumerate(strokes) if len(s) > 0]
    lines = []
    if not inked:
        return lines
    xh = max(stroke_wise_xheight(strokes, inked), 1.0)
    pen_x = 0.0
    middle_sum = 0.0
    middle_count = 0
    for i in inked:
        s = strokes[i]
        top, bottom = s[:, 1].min(), s[:, 1].max()
        middle = (top + bottom) / 2.0
        new_line = (lines and s[0, 0] < pen_x - LINE_JUMP_LEFT * xh
                    and middle > middle_sum / middle_count + LINE_JUMP_DOWN * xh)
        if not lines or new_line:
            lines.append([])
            middle_sum = 0.0
            middle_count = 0
        lines[-1].append(i)
        pen_x = s[-1, 0]
        middle_sum += middle
        middle_count += 1
    return lines


def resample_stroke(s, step):
    """The first point, then one point every `step` of path length, then the
    last point when it lies more than a quarter step past the previous one."""
    out = [s[0]]
    carried = 0.0  # path length since the last emitted point
    for i in range(1, len(s)):
        a, b = s[i - 1], s[i]
        seg = math.hypot(b[0] - a[0], b[1] - a[1])
        if seg <= 0:
            continue
        pos = step - carried  # distance along this segment of the next point
        while pos <= seg:
            t = pos / seg
            out.append(a + (b - a) * t)
            pos += step
        carried = seg - (pos - step)
    if len(s) > 1 and carried > 0.25 * step:
        out.append(s[-1])
    return np.array(out)


def line_features(strokes):
    """Frames of one line: (n, 6) float32, and for each frame its stroke
    index in `strokes` and the point index just before or at it."""
    strokes = [s for s in strokes if len(s) > 0]
    if not strokes:
        return np.zeros((0, FEATURES), np.float32)
    xh = estimate_xheight(strokes)
    if not (xh > 0):
        xh = 1.0
    step = xh * STEP_PER_XHEIGHT
    ink = sum(_stroke_ink(s) for s in strokes)
    cap = min(MAX_FRAMES_PER_LINE, FRAMES_PER_POINT * sum(len(s) for s in strokes) + FRAMES_PER_LINE_EXTRA)
    if ink / step + len(strokes) > cap:
        step = ink / max(cap - len(strokes), 1)
    pts = []
    starts = []
    for s in strokes:
        r = resample_stroke(s, step)
        if sum(len(p) for p in pts) + len(r) > cap:
            r = r[: max(cap - sum(len(p) for p in pts), 0)]
        if len(r) == 0:
            break
        pts.append(r)
        flag = np.zeros(len(r))
        flag[0] = 1.0
        starts.append(flag)
    p = np.concatenate(pts)
    start = np.concatenate(starts)
    ys = np.sort(p[:, 1])
    median = ys[len(ys) // 2]
    d = np.zeros_like(p)
    d[1:] = p[1:] - p[:-1]
    length = np.hypot(d[:, 0], d[:, 1])
    safe = np.where(length > 0, length, 1.0)
    cos = np.where(length > 0, d[:, 0] / safe, 0.0)
    sin = np.where(length > 0, d[:, 1] / safe, 0.0)
    f = np.stack([
        np.clip(d[:, 0] / xh, -FEATURE_CLIP, FEATURE_CLIP),
        np.clip(d[:, 1] / xh, -FEATURE_CLIP, FEATURE_CLIP),
        cos,
        sin,
        start,
        np.clip((p[:, 1] - median) / xh, -FEATURE_CLIP, FEATURE_CLIP),
    ], axis=1)
    return f.astype(np.float32)


def augment(strokes, rng, slant=0.35, xscale=(0.8, 1.25), rotation=0.08):
    allp = np.concatenate([s for s in strokes if len(s) > 0])
    c = allp.mean(axis=0)
    s_ = rng.uniform(-slant, slant)
    sx = math.exp(rng.uniform(math.log(xscale[0]), math.log(xscale[1])))
    a = rng.uniform(-rotation, rotation)
    ca, sa = math.cos(a), math.sin(a)
    out = []
    for s in strokes:
        if len(s) == 0:
            out.append(s)
            continue
        q = s - c
        x = (q[:, 0] - s_ * q[:, 1]) * sx
        y = q[:, 1]
        out.append(np.stack([ca * x - sa * y, sa * x + ca * y], axis=1) + c)
    return out


def sample_features(strokes, lines):
    """Frames of a whole sample: its lines' frames one after another; the
    first frame of each line starts afresh (no jump from the line before)."""
    parts = []
    for line in lines:
        f = line_features([strokes[i] for i in line])
        if len(f):
            f[0, 0] = 0.0
            f[0, 1] = 0.0
            parts.append(f)
    if not parts:
        return np.zeros((0, FEATURES), np.float32)
    return np.concatenate(parts)
