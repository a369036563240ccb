/*
 * Repairs a freshly read document and hands its pages to the open one. Strokes and pens are put
 * right first; then the points' box is measured over the pages and supplies any page edge that the
 * reader left at 0 or below. The commit runs this clean-up itself, before it decides between
 * appending and swapping.
 */
#include "ink/formats/LoadCommit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ink/PageCollection.h"
#include "ink/formats/PointExtent.h"

namespace {

// NaN fails the comparison and infinity fails isfinite, so both become 1.0.
float UsablePenSize(float size) { return (size > 0.0f && std::isfinite(size)) ? size : 1.0f; }

std::int32_t UsablePageEdge(std::int32_t edge, const IntRect& points, std::int32_t pointsEdge,
                            std::int32_t fallback)
{
    if (edge > 0) {
        return edge;
    }
    if (!points.IsEmpty()) {
        // With the margin of 32, a right edge of 500 gives 532, while -100 gives -68 and ends at
        // the fallback.
        const std::int32_t grown = EdgePlusMargin(pointsEdge);
        if (grown > 0) {
            return grown;
        }
    }
    return fallback;
}

}  // namespace

void CleanUpLoadedDocument(PageCollection& loaded)
{
    for (const std::unique_ptr<InkPage>& page : loaded.Pages()) {
        std::vector<InkStroke>& strokes = page->strokes.strokes;
        std::erase_if(strokes, [](const InkStroke& stroke) { return stroke.Points().empty(); });
        for (InkStroke& stroke : strokes) {
            stroke.pen.width = UsablePenSize(stroke.pen.width);
            stroke.pen.height = UsablePenSize(stroke.pen.height);
        }
    }
    const IntRect points = PointsBoxOfPages(loaded);
    loaded.SetPageSize(UsablePageEdge(loaded.Width(), points, points.right, PageCollection::kDefaultWidth),
                       UsablePageEdge(loaded.Height(), points, points.bottom, PageCollection::kDefaultHeight));
}

bool CommitLoadedDocument(PageCollection& open, PageCollection& loaded, bool append)
{
    if (loaded.PageCount() == 0) {
        return false;
    }
    CleanUpLoadedDocument(loaded);
    if (append && open.HoldsContent()) {
        // Taken before the pages move, while both documents still have their own sizes.
        const std::int32_t width = std::max(open.Width(), loaded.Width());
        const std::int32_t height = std::max(open.Height(), loaded.Height());
        open.AppendPagesFrom(loaded);
        open.SetPageSize(width, height);
    } else {
        open.Swap(loaded);
    }
    return true;
}
