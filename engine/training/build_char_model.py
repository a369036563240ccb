"""Builds the character n-gram model (interpolated Witten-Bell) of the
on-line recogniser from Debian's fortunes text and an English word list.

File (little endian): "QCLM", uint32 version 1, uint32 order, uint32 node
count, then the nodes of the n-gram prefix tree, 16 bytes each: uint32 first
child, uint32 count of the n-gram, uint32 count of its kept continuations,
uint16 distinct continuations (before pruning), uint8 symbol, uint8 children
kept. Node 0 is the empty context; children are sorted by symbol and stored
together. Symbol 0 is the start of a line, k > 0 the recogniser's class k.

  python3 build_char_model.py OUTPUT.clm [fortunes folder] [word list]
"""

import collections
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import online_ink as ink  # noqa: E402

ORDER = 6
# N-grams this long or longer seen fewer than three times are dropped (keeps the file small).
PRUNE_FROM = 4
PRUNE_BELOW = 3


def text_lines(fortunes, words):
    for name in sorted(os.listdir(fortunes)):
        path = os.path.join(fortunes, name)
        if "." in name or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = " ".join(line.split())
                if line and line != "%":
                    yield line
    with open(words, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if line and not line.endswith("'s"):
                yield line


def build(lines):
    counts = collections.Counter()
    starts = 0
    for line in lines:
        classes = ink.encode_text(line)
        if not classes:
            continue
        s = "\x00" + "".join(chr(k) for k in classes)
        starts += 1
        for i in range(1, len(s)):
            for j in range(max(0, i - ORDER + 1), i + 1):
                counts[s[j:i + 1]] += 1
    counts["\x00"] = starts
    kept = {g: c for g, c in counts.items() if len(g) < PRUNE_FROM or c >= PRUNE_BELOW}
    # Continuations: the kept ones' total, and how many distinct ones were
    # seen in all. P(c|h) = (C(hc) + T(h) P(c|h')) / (C(h) + T(h)) then sums
    # to one over c, the dropped n-grams' share going to the shorter context.
    total = collections.Counter()
    distinct = collections.Counter()
    for g, c in counts.items():
        if g == "\x00":
            continue
        if g in kept:
            total[g[:-1]] += c
        distinct[g[:-1]] += 1
    children = collections.defaultdict(list)
    for g in kept:
        children[g[:-1]].append(g)
    nodes = []  # breadth first, children together
    order = [""]
    index = {"": 0}
    first = {}
    head = 0
    while head < len(order):
        g = order[head]
        head += 1
        kids = sorted(children.get(g, []), key=lambda x: ord(x[-1]))
        first[g] = len(order)
        for k in kids:
            index[k] = len(order)
            order.append(k)
    for g in order:
        kids = children.get(g, [])
        nodes.append(struct.pack("<IIIHBB", first[g] if kids else 0, counts.get(g, 0) if g else 0,
                                 total.get(g, 0), min(distinct.get(g, 0), 65535),
                                 ord(g[-1]) if g else 0, len(kids)))
    return nodes


def main():
    out = sys.argv[1]
    fortunes = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/games/fortunes"
    words = sys.argv[3] if len(sys.argv) > 3 else "/usr/share/dict/american-english"
    nodes = build(text_lines(fortunes, words))
    data = b"QCLM" + struct.pack("<III", 1, ORDER, len(nodes)) + b"".join(nodes)
    with open(out + ".tmp", "wb") as f:
        f.write(data)
    os.replace(out + ".tmp", out)
    print("wrote %s: %d nodes, %d bytes" % (out, len(nodes), len(data)))


if __name__ == "__main__":
    main()
