/*
 * Connects both scroll bars of a view to the frame, with a guard against requests that come back
 * while one is being handled.
 */
#include "app/views/PaneScrolling.h"

#include <memory>

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "app/views/FrameServices.h"

void ScrollPanesTogetherThroughFrame(QAbstractScrollArea& view, FrameServices* frame)
{
    if (frame == nullptr) {
        return;
    }
    // One flag for both bars of the view.
    auto scrolling = std::make_shared<bool>(false);
    // Each connection holds a copy of the shared pointer, so the flag outlives this call. The
    // frame is held as a plain pointer and must outlive the connections, which end with the view.
    const auto forward = [frame, scrolling](FrameServices::ScrollDirection direction, int action) {
        if (*scrolling) {
            return;
        }
        *scrolling = true;
        frame->ScrollPanesTogether(direction, action);
        *scrolling = false;
    };
    QObject::connect(view.horizontalScrollBar(), &QAbstractSlider::actionTriggered, &view,
                     [forward](int action) { forward(FrameServices::ScrollDirection::Horizontal, action); });
    QObject::connect(view.verticalScrollBar(), &QAbstractSlider::actionTriggered, &view,
                     [forward](int action) { forward(FrameServices::ScrollDirection::Vertical, action); });
}
