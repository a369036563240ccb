/*
 * Fits the page size to the ink by growing one box over the points of all pages and taking its
 * right and bottom edges. Left and top play no part, so points keep their coordinates and the
 * space before the ink stays.
 */
#include "ink/formats/PointExtent.h"

#include <limits>
#include <memory>

#include "ink/PageCollection.h"

IntRect PointsBoxOfPages(const PageCollection& collection)
{
    IntRect box;
    for (const std::unique_ptr<InkPage>& page : collection.Pages()) {
        for (const InkStroke& stroke : page->strokes.strokes) {
            for (const Point& point : stroke.Points()) {
                box.Include(point.x, point.y);
            }
        }
    }
    return box;
}

std::int32_t EdgePlusMargin(std::int32_t edge)
{
    // Added in 64 bits, so 2147483640 plus 32 is capped at 2147483647 instead of overflowing.
    const std::int64_t grown = static_cast<std::int64_t>(edge) + kPointExtentMargin;
    return grown > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(grown);
}

void SizePageToPoints(PageCollection& collection)
{
    const IntRect box = PointsBoxOfPages(collection);
    if (!box.IsEmpty()) {
        collection.SetPageSize(EdgePlusMargin(box.right), EdgePlusMargin(box.bottom));
    }
}
