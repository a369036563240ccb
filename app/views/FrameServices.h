#pragma once

// What the views ask of the main frame, so they are built and tested before it.
class FrameServices {
public:
    enum class ScrollDirection { Horizontal, Vertical };

    virtual ~FrameServices() = default;

    // Scrolls both panes by the same scroll-bar request (a QAbstractSlider
    // action) of the view that received it.
    virtual void ScrollPanesTogether(ScrollDirection direction, int sliderAction) = 0;
    // The font-size boxes of the pane toolbars show the size (page units).
    virtual void ShowFontSize(double size) = 0;
    // The right half shows the editor (true) or the correction view.
    virtual bool IsEditorShown() const = 0;
    // A conversion started or ended: the frame shows running or idle.
    virtual void ShowConversionRunning(bool running) = 0;
};
