#pragma once

#include <sstream>
#include <string>

#include "ink/text/NumberText.h"
#include "recognition/ContentFixtures.h"
#include "recognition/content/ContentLayer.h"

// A page content of two shape groups (a circle that could also be a line, and
// a line) and three text lines, the middle one Korean, in the stored text form.
inline std::string CorrectionPageText()
{
    using content_fixtures::GroupWith;
    using content_fixtures::ShapeFromText;
    using content_fixtures::StrokeOf;
    ContentLayer source;
    ContentShapeGroup circle = GroupWith("circle 0.9 1000 1000 100", {{1000, 900}, {1000, 1100}});
    circle.AddCandidate(*ShapeFromText("line 0.4 1000 900 1000 1100"));
    ContentShapeGroup line = GroupWith("line 0.72 1000 2000 1400 2000", {{1000, 2000}, {1400, 2000}});
    source.AddShapeGroup(circle);
    source.AddShapeGroup(line);
    const std::u16string texts[] = {u"Tavlo", u"\uD55C\uAD6D\uC5B4", u"third"};
    for (int i = 0; i < 3; ++i) {
        ContentTextLine text;
        const int y = 250 + 250 * i;
        text.strokes.strokes.push_back(StrokeOf({{100, y}, {500, y}}));
        text.text = texts[i];
        text.leftX = 100.0;
        text.rightX = 500.0;
        text.base = y;
        text.mean = y - 30.0;
        text.ascender = y - 60.0;
        text.descender = y + 30.0;
        source.AddTextLine(text);
    }
    std::ostringstream out;
    ImbueClassic(out);
    source.Write(out);
    return out.str();
}

// Reads CorrectionPageText into the layer through its own reading.
inline bool ReadCorrectionPage(ContentLayer& layer)
{
    std::istringstream in(CorrectionPageText());
    ImbueClassic(in);
    layer.Read(in);
    return !in.fail();
}
