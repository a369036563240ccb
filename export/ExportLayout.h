#pragma once

#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "export/PageStructureRecords.h"
#include "layout/LayoutStrokes.h"
#include "recognition/content/DiagramBeautifier.h"

class ContentShapeGroup;
class DocumentWriter;
class Shape;
struct ContentTextLine;

// The document layout of one converted page, built for one export and written
// once: the diagram tidied and the page structure rebuilt from the content's
// groups and lines. The stroke records borrow the groups' point arrays, so the
// layout must not outlive the content it was built from.
class ExportLayout {
public:
    // `unit` is the page's font size (page units); `flowingText` selects the
    // flowing mode of the page structure (both exports pass false).
    ExportLayout(const std::vector<ContentShapeGroup>& shapeGroups, const std::vector<ContentTextLine>& lines,
                 double unit, bool flowingText, const DiagramBeautifier& beautify = StandardDiagramBeautifier());
    ExportLayout(const ExportLayout&) = delete;
    ExportLayout& operator=(const ExportLayout&) = delete;

    // Every group in list order, its texts before its drawing objects; tables
    // only when `includeTables` is set.
    void WriteTo(DocumentWriter& writer, bool includeTables) const;
    // The texts of the text blocks, shapes and tables, in reading order, each
    // followed by a line feed.
    void WritePlainText(std::basic_ostream<char16_t>& out) const;

    const std::list<ElementGroup>& Groups() const { return groups_; }
    const std::vector<StrokeRecordView>& Strokes() const { return strokes_; }

private:
    void WriteElementShape(DocumentWriter& writer, const PageElement& element, bool includeTables) const;

    std::list<ElementGroup> groups_;
    std::vector<StrokeRecordView> strokes_;
};

// The element's shape with the element's parameters; null for kinds without a
// shape class ("text", "text_area") and for parameters that make no proper
// shape (never the factory's default shape).
std::unique_ptr<Shape> MakeElementShape(const PageElement& element);

// A shape of the kind with the parameters; null when the kind is unknown or
// the values are too few or describe no proper shape.
std::unique_ptr<Shape> MakeShapeFromParams(const std::string& kind, const ShapeParams& params);

// Writes the text in runs, switching the underline at every odd (underlined)
// or even attribute byte; separators (line feed, space, tab) keep the state of
// the character before them. Ends with the underline off.
void WriteRuns(DocumentWriter& writer, const std::u16string& text, const std::string& attributes);
