"""Writes the trained network into the engine's data file (little endian):

  "QOLN", uint32 version 1, then uint32 features, classes, conv1 channels,
  conv2 channels, kernel, conv2 stride, LSTM hidden size, LSTM layers; then
  float32 tensors: conv1 weight (out, in, kernel) and bias, conv2 weight and
  bias, for each LSTM layer and direction (forward first) the input weights
  (4 hidden, in), recurrent weights (4 hidden, hidden) and one bias (the sum of
  both of the framework's biases), gates in the order input, forget, cell,
  output; then the output layer's weight (classes, 2 hidden) and bias.

It also writes OUTPUT.ref, the framework's own reading of a fixed pen sample
for the engine's tests: "QOLR", uint32 frames, the first line's features
(frames x 6 float32), uint32 output frames, uint32 classes, the network's
log-probabilities (float32).

  python3 export_online.py CHECKPOINT.pt OUTPUT.net [SAMPLE.unp]
"""

import os
import struct
import sys

import numpy as np
import torch

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import online_model as m  # noqa: E402
from online_ink import FEATURES, NUM_CLASSES  # noqa: E402

MAGIC = b"QOLN"
VERSION = 1


def tensors(state):
    yield state["conv1.weight"]
    yield state["conv1.bias"]
    yield state["conv2.weight"]
    yield state["conv2.bias"]
    for layer in range(m.LAYERS):
        for suffix in ("", "_reverse"):
            yield state["lstm.weight_ih_l%d%s" % (layer, suffix)]
            yield state["lstm.weight_hh_l%d%s" % (layer, suffix)]
            yield state["lstm.bias_ih_l%d%s" % (layer, suffix)] + state["lstm.bias_hh_l%d%s" % (layer, suffix)]
    yield state["out.weight"]
    yield state["out.bias"]


def export(state, path):
    header = MAGIC + struct.pack("<9I", VERSION, FEATURES, NUM_CLASSES, m.CONV1, m.CONV2, m.KERNEL, 2,
                                 m.HIDDEN, m.LAYERS)
    body = b"".join(t.detach().cpu().numpy().astype("<f4").tobytes() for t in tensors(state))
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(header + body)
    os.replace(tmp, path)


def read_unp(path):
    strokes = []
    current = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if line.startswith(".PEN_DOWN"):
                current = []
            elif line.startswith(".PEN_UP"):
                if current is not None:
                    strokes.append(np.array(current, dtype=np.float64).reshape(-1, 2))
                current = None
            elif current is not None and line and not line.startswith("."):
                x, y = line.split()[:2]
                current.append((float(x), float(y)))
    return strokes


def write_reference(state, sample, path):
    import online_ink as ink
    strokes = read_unp(sample)
    lines = ink.split_lines(strokes)
    features = ink.line_features([strokes[i] for i in lines[0]])
    net = m.OnlineNet()
    net.load_state_dict(state)
    net.eval()
    with torch.no_grad():
        logp = net(torch.from_numpy(features)[None])[0].numpy()
    data = b"QOLR" + struct.pack("<I", len(features)) + features.astype("<f4").tobytes()
    data += struct.pack("<II", logp.shape[0], logp.shape[1]) + logp.astype("<f4").tobytes()
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def main():
    saved = torch.load(sys.argv[1], map_location="cpu")
    export(saved["model"], sys.argv[2])
    sample = sys.argv[3] if len(sys.argv) > 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "../../../shared/samples/handwriting/lines/0000.unp")
    write_reference(saved["model"], sample, os.path.splitext(sys.argv[2])[0] + ".ref")
    print("wrote %s (step %s)" % (sys.argv[2], saved.get("step")))


if __name__ == "__main__":
    main()
