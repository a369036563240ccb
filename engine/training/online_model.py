"""The on-line recogniser's network: two 1-D convolutions, a bidirectional
LSTM stack and a linear layer to the character classes (CTC)."""

import torch
from torch import nn

from online_ink import FEATURES, NUM_CLASSES

CONV1 = 64
CONV2 = 96
KERNEL = 5
HIDDEN = 128
LAYERS = 3


class OnlineNet(nn.Module):
    def __init__(self, dropout=0.2):
        super().__init__()
        self.conv1 = nn.Conv1d(FEATURES, CONV1, KERNEL, padding=KERNEL // 2)
        self.conv2 = nn.Conv1d(CONV1, CONV2, KERNEL, stride=2, padding=KERNEL // 2)
        self.lstm = nn.LSTM(CONV2, HIDDEN, num_layers=LAYERS, bidirectional=True,
                            batch_first=True, dropout=dropout)
        self.out = nn.Linear(2 * HIDDEN, NUM_CLASSES)

    @staticmethod
    def frames_after(length):
        # conv2: stride 2, padding 2, kernel 5
        return (length - 1) // 2 + 1

    def forward(self, x):
        """x: (batch, frames, features) -> log-probabilities (batch, T, classes)."""
        h = torch.relu(self.conv1(x.transpose(1, 2)))
        h = torch.relu(self.conv2(h)).transpose(1, 2)
        h, _ = self.lstm(h)
        return torch.log_softmax(self.out(h), dim=-1)
