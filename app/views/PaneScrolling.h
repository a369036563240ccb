#pragma once

class FrameServices;
class QAbstractScrollArea;

// Hands every scroll-bar request of the view to the frame, which scrolls both
// panes by it so their pages stay aligned. A request the frame passes back to
// this view while it is still busy with its own is not handed on again.
// Without a frame nothing is connected.
void ScrollPanesTogetherThroughFrame(QAbstractScrollArea& view, FrameServices* frame);
