"""Trains the on-line recogniser on the UNIPEN pen samples (CTC), resumable
from its checkpoint. Several processes share the work with distributed data
parallel over gloo on loopback.

  python3 train_online.py --data ../shared/training/unipen --checkpoint DIR \
      [--processes 5] [--minutes 100]
  python3 train_online.py --smoke   # a few steps on a tiny set: loss falls
"""

import argparse
import math
import os
import random
import sys
import time

try:
    import numpy as np
    import torch
    import torch.distributed as dist
    import torch.multiprocessing as mp
    from torch import nn
except ImportError as missing:  # CI's smoke test says plainly what is absent
    sys.stderr.write("train_online.py needs the Debian package python3-torch "
                     "(and libopenblas0-pthread): %s\n" % missing)
    sys.exit(2)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hershey_ink  # noqa: E402
import online_ink as ink  # noqa: E402
from online_model import OnlineNet  # noqa: E402

VALIDATION_LINES = {"bba", "bbb", "phi"}
VALIDATION_WORDS = {"phi", "par"}


def prepare(samples):
    """(text classes, strokes, lines) with the line split done once."""
    out = []
    for inst, text, strokes in samples:
        target = ink.encode_text(text)
        lines = ink.split_lines(strokes)
        if not target or not lines:
            continue
        out.append((target, strokes, lines, text))
    return out


def load_sets(data, hershey=0, seed=1):
    lines = ink.read_samples(os.path.join(data, "lines.txt.gz"))
    words = ink.read_samples(os.path.join(data, "words.txt.gz"))
    train = [s for s in lines if s[0] not in VALIDATION_LINES] + \
            [s for s in words if s[0] not in VALIDATION_WORDS]
    if hershey:
        # Fortunes' lines and the training words, drawn in Hershey fonts.
        texts = hershey_ink.fortune_texts() + [s[1] for s in train]
        train += hershey_ink.synthetic_samples(texts, hershey, np.random.default_rng(seed + 99))
    val_lines = [s for s in lines if s[0] in VALIDATION_LINES]
    val_words = [s for s in words if s[0] in VALIDATION_WORDS]
    return prepare(train), prepare(val_lines), prepare(val_words)


def features_of(item, rng):
    target, strokes, lines, _ = item
    if rng is not None:
        strokes = ink.augment(strokes, rng)
    return ink.sample_features(strokes, lines), target


def make_batch(items, rng):
    feats, targets = [], []
    for it in items:
        f, t = features_of(it, rng)
        if len(f) == 0:
            continue
        feats.append(f)
        targets.append(t)
    if not feats:
        return None
    n = max(len(f) for f in feats)
    x = np.zeros((len(feats), n, ink.FEATURES), np.float32)
    for i, f in enumerate(feats):
        x[i, : len(f)] = f
    in_lengths = [OnlineNet.frames_after(len(f)) for f in feats]
    flat = [k for t in targets for k in t]
    return (torch.from_numpy(x), torch.tensor(in_lengths, dtype=torch.long),
            torch.tensor(flat, dtype=torch.long),
            torch.tensor([len(t) for t in targets], dtype=torch.long))


def epoch_batches(train, epoch, seed, batch, world):
    """Length-sorted batches within shuffled chunks, the same list on every
    process; each process takes every world-th batch."""
    r = random.Random(seed * 1000003 + epoch)
    order = list(range(len(train)))
    r.shuffle(order)
    chunk = batch * world * 32
    batches = []
    for c in range(0, len(order), chunk):
        part = sorted(order[c: c + chunk], key=lambda i: sum(len(s) for s in train[i][1]))
        for b in range(0, len(part), batch):
            batches.append(part[b: b + batch])
    r.shuffle(batches)
    usable = len(batches) // world * world
    return batches[:usable]


def greedy(logp):
    best = logp.argmax(-1).tolist()
    out = []
    prev = 0
    for k in best:
        if k != prev and k != 0:
            out.append(k)
        prev = k
    return out


def edit_distance(a, b):
    prev = list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        cur = [i] + [0] * len(b)
        for j in range(1, len(b) + 1):
            cur[j] = min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] != b[j - 1]))
        prev = cur
    return prev[-1]


def normalise(text):
    """Case and punctuation ignored, spaces squeezed: the engine bench's rule."""
    kept = "".join(c.lower() if c.isalnum() else " " for c in text)
    return " ".join(kept.split())


def character_error(model, items, limit=None):
    model.eval()
    errors = 0
    total = 0
    with torch.no_grad():
        for item in items[:limit]:
            f, _ = features_of(item, None)
            if len(f) == 0:
                got = ""
            else:
                logp = model(torch.from_numpy(f)[None])[0]
                got = "".join(ink.class_to_char(k) for k in greedy(logp))
            want = normalise(item[3])
            errors += edit_distance(normalise(got), want)
            total += max(len(want), 1)
    model.train()
    return errors / max(total, 1)


def save_checkpoint(path, model, optimizer, state):
    tmp = path + ".tmp"
    torch.save({"model": model.state_dict(), "optimizer": optimizer.state_dict(), **state}, tmp)
    os.replace(tmp, path)
    weights = os.path.join(os.path.dirname(path), "weights.pt")
    torch.save({"model": model.state_dict(), **state}, weights + ".tmp")
    os.replace(weights + ".tmp", weights)


def run(rank, world, args, port):
    torch.set_num_threads(1)
    if world > 1:
        os.environ["MASTER_ADDR"] = "127.0.0.1"
        os.environ["MASTER_PORT"] = str(port)
        dist.init_process_group("gloo", rank=rank, world_size=world)
    torch.manual_seed(args.seed)
    if args.smoke:
        train, val_lines, val_words = smoke_sets(args.data)
    else:
        train, val_lines, val_words = load_sets(args.data, args.hershey, args.seed)
    model = OnlineNet()
    optimizer = torch.optim.Adam(model.parameters(), lr=args.lr)
    state = {"step": 0, "epoch": 0, "seconds": 0.0, "curve": []}
    ckpt = os.path.join(args.checkpoint, "checkpoint.pt") if args.checkpoint else None
    if ckpt and os.path.exists(ckpt):
        saved = torch.load(ckpt, map_location="cpu")
        model.load_state_dict(saved["model"])
        optimizer.load_state_dict(saved["optimizer"])
        state = {k: saved[k] for k in ("step", "epoch", "seconds", "curve", "batch_in_epoch") if k in saved}
    elif ckpt and os.path.exists(os.path.join(args.checkpoint, "weights.pt")):
        saved = torch.load(os.path.join(args.checkpoint, "weights.pt"), map_location="cpu")
        model.load_state_dict(saved["model"])
        state = {k: saved[k] for k in ("step", "epoch", "seconds", "curve", "batch_in_epoch") if k in saved}
    for g in optimizer.param_groups:
        g["lr"] = args.lr
    net = nn.parallel.DistributedDataParallel(model) if world > 1 else model
    ctc = nn.CTCLoss(blank=0, zero_infinity=True)
    rng = np.random.default_rng(args.seed * 7919 + rank + 17 * state["step"])
    start = time.time()
    base_seconds = state["seconds"]
    last_save = time.time()
    losses = []
    done = False
    first_loss = last_loss = None
    while not done:
        batches = epoch_batches(train, state["epoch"], args.seed, args.batch, world)
        skip = state.pop("batch_in_epoch", 0) if "batch_in_epoch" in state else 0
        for b in range(rank + skip * world, len(batches), world):
            batch = make_batch([train[i] for i in batches[b]], rng)
            if batch is None:
                continue
            x, in_len, flat, t_len = batch
            logp = net(x).transpose(0, 1)
            loss = ctc(logp, flat, in_len, t_len)
            optimizer.zero_grad()
            loss.backward()
            nn.utils.clip_grad_norm_(model.parameters(), args.clip)
            optimizer.step()
            state["step"] += 1
            losses.append(float(loss))
            if first_loss is None:
                first_loss = float(loss)
            last_loss = float(loss)
            elapsed = time.time() - start
            if rank == 0 and state["step"] % 50 == 0:
                print("step %d epoch %d %.0f s loss %.3f" % (
                    state["step"], state["epoch"], base_seconds + elapsed,
                    sum(losses[-50:]) / len(losses[-50:])), flush=True)
            stop_now = args.steps and state["step"] >= args.steps
            stop_now = stop_now or (args.minutes and elapsed > args.minutes * 60)
            save_now = time.time() - last_save > args.save_minutes * 60
            # Every process decides alike: the decisions go through rank 0.
            if world > 1:
                flags = torch.tensor([1.0 if stop_now else 0.0, 1.0 if save_now else 0.0])
                dist.broadcast(flags, 0)
                stop_now, save_now = bool(flags[0]), bool(flags[1])
            if (save_now or stop_now) and ckpt:
                if rank == 0:
                    state["seconds"] = base_seconds + elapsed
                    cer_l = character_error(model, val_lines)
                    cer_w = character_error(model, val_words, limit=args.val_words)
                    state["curve"].append((state["step"], round(state["seconds"]), cer_l, cer_w,
                                           sum(losses[-200:]) / max(len(losses[-200:]), 1)))
                    print("checkpoint step %d %.0f s: greedy CER lines %.3f words %.3f" % (
                        state["step"], state["seconds"], cer_l, cer_w), flush=True)
                    state["batch_in_epoch"] = (b - rank) // world + 1
                    save_checkpoint(ckpt, model, optimizer, state)
                    state.pop("batch_in_epoch", None)
                if world > 1:
                    dist.barrier()
                last_save = time.time()
            if stop_now:
                done = True
                break
        if not done:
            state["epoch"] += 1
    if args.smoke and rank == 0:
        head = sum(losses[:3]) / min(3, len(losses))
        tail = sum(losses[-3:]) / min(3, len(losses))
        print("smoke: loss %.3f -> %.3f" % (head, tail), flush=True)
        if not tail < head:
            sys.exit(1)
    if world > 1:
        dist.destroy_process_group()


def smoke_sets(data):
    words = ink.read_samples(os.path.join(data, "words.txt.gz"))[:1]
    items = prepare(words)
    return items * 8, items, items


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "../../../shared/training/unipen"))
    p.add_argument("--checkpoint", default=None)
    p.add_argument("--processes", type=int, default=1)
    p.add_argument("--minutes", type=float, default=0)
    p.add_argument("--steps", type=int, default=0)
    p.add_argument("--batch", type=int, default=16)
    p.add_argument("--lr", type=float, default=2e-3)
    p.add_argument("--clip", type=float, default=5.0)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--save-minutes", type=float, default=5)
    p.add_argument("--val-words", type=int, default=1000)
    p.add_argument("--port", type=int, default=29561)
    p.add_argument("--hershey", type=int, default=0, help="synthetic Hershey-font samples added")
    p.add_argument("--smoke", action="store_true")
    args = p.parse_args()
    if args.smoke:
        args.processes = 1
        args.steps = args.steps or 30
        args.batch = 8
    if args.checkpoint:
        os.makedirs(args.checkpoint, exist_ok=True)
    if args.processes > 1:
        mp.spawn(run, args=(args.processes, args, args.port), nprocs=args.processes, join=True)
    else:
        run(0, 1, args, args.port)


if __name__ == "__main__":
    main()
