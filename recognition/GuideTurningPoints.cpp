/*
 * Walks each stroke once and appends the points where its vertical direction changes, stroke by
 * stroke, to a single pair of lists.
 */
#include "recognition/GuideTurningPoints.h"

#include "ink/StrokeList.h"

void AddStrokeTurningPoints(const Point* first, const Point* last, GuideTurningPoints& points)
{
    enum class Direction { Undecided, Up, Down };
    // Also covers the empty path of a stroke without points; past this check last[-1] is a real
    // point.
    if (last - first < 2) {
        return;
    }
    Direction direction = Direction::Undecided;
    // For y values 5, 9, 9, 4 the 5 becomes a top, the level step is skipped, the second 9 becomes
    // a bottom and the closing 4 a top.
    for (const Point* p = first; p + 1 < last; ++p) {
        const Point& next = p[1];
        // y grows downwards: a smaller y is higher on the page.
        if (next.y < p->y) {
            if (direction != Direction::Up) {
                points.bottoms.emplace_back(*p);
            }
            direction = Direction::Up;
        } else if (next.y > p->y) {
            if (direction != Direction::Down) {
                points.tops.emplace_back(*p);
            }
            direction = Direction::Down;
        }
    }
    if (direction == Direction::Down) {
        points.bottoms.emplace_back(last[-1]);
    } else if (direction == Direction::Up) {
        points.tops.emplace_back(last[-1]);
    }
}

GuideTurningPoints CollectTurningPoints(const StrokeList& strokes)
{
    GuideTurningPoints points;
    for (const InkStroke& stroke : strokes.strokes) {
        const std::vector<Point>& path = stroke.Points();
        AddStrokeTurningPoints(path.data(), path.data() + path.size(), points);
    }
    return points;
}
