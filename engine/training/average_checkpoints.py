"""Averages the weights of several saved weights files of one training run
(e.g. the weights.pt saved every few minutes near its end). At a constant
learning rate the weights wander around a minimum; their mean reads better
than any one of them.

  python3 average_checkpoints.py OUTPUT.pt WEIGHTS.pt [WEIGHTS.pt ...]

OUTPUT.pt has the last input's step, seconds and curve, so training can go
on from it (train_online.py --checkpoint loads a folder's weights.pt when it
holds no checkpoint.pt) and export_online.py reads it like any weights file.
"""

import os
import sys

import torch


def average(paths):
    saved = [torch.load(p, map_location="cpu") for p in paths]
    keys = saved[0]["model"].keys()
    for s in saved[1:]:
        if s["model"].keys() != keys:
            raise ValueError("the weights files hold different networks")
    model = {k: (sum(s["model"][k].double() for s in saved) / len(saved)).to(saved[0]["model"][k].dtype)
             for k in keys}
    result = {k: v for k, v in saved[-1].items() if k not in ("model", "optimizer")}
    result["model"] = model
    result["averaged"] = [os.path.basename(p) for p in paths]
    return result


def main():
    if len(sys.argv) < 3:
        sys.stderr.write(__doc__)
        sys.exit(2)
    result = average(sys.argv[2:])
    tmp = sys.argv[1] + ".tmp"
    torch.save(result, tmp)
    os.replace(tmp, sys.argv[1])
    print("wrote %s: mean of %d (last step %s)" % (sys.argv[1], len(sys.argv) - 2, result.get("step")))


if __name__ == "__main__":
    main()
