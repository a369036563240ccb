/*
 * Notes each request of the views in a list, in call order, and lets a test react to scrolling and
 * to the running state through optional callbacks.
 */
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "app/views/FrameServices.h"

// The main frame as the views see it: records what they ask.
class FakeFrameServices final : public FrameServices {
public:
    void ScrollPanesTogether(ScrollDirection direction, int sliderAction) override
    {
        // Recorded before the callback, which therefore already finds this scroll in the list.
        scrolls.emplace_back(direction, sliderAction);
        if (onScroll) {
            onScroll(sliderAction);
        }
    }
    void ShowFontSize(double size) override { fontSizes.push_back(size); }
    bool IsEditorShown() const override { return editorShown; }
    void ShowConversionRunning(bool running) override
    {
        runningStates.push_back(running);
        // An empty std::function throws when called, so a test may leave it unset.
        if (onRunning) {
            onRunning(running);
        }
    }

    bool editorShown = false;
    std::function<void(int sliderAction)> onScroll;
    std::function<void(bool running)> onRunning;
    std::vector<std::pair<ScrollDirection, int>> scrolls;
    std::vector<double> fontSizes;
    std::vector<bool> runningStates;
};
