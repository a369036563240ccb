/*
 * Runs the document's correction and selection commands against real ContentLayer pages. The
 * document is built with the ContentLayer factory and a ContentLayerOperations object, which
 * passes each command on to the layer of the current page. The tests call the document and then
 * look into the layer, so they cover the forwarding and the undo history together. Selecting works
 * on the typeset layout, which has to be drawn once before it exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/document/ContentLayerOperations.h"
#include "app/document/QuilloraTavloDoc.h"
#include "fakes/ScriptedPrompts.h"
#include "support/CorrectionPageContent.h"
#include "testing/ink/FakePageContent.h"
#include "support/RecordingCanvas.h"

namespace {

// The document over ContentLayers, its first page read from the correction fixture.
class ContentLayerOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CQuilloraTavloDoc>(prompts, ContentLayer::Factory(),
                                                  std::make_unique<ContentLayerOperations>());
        ASSERT_TRUE(ReadCorrectionPage(Layer()));
    }

    // Looks the layer up at every call instead of keeping a reference. The pointer can be
    // dereferenced because the fixture's factory makes every page content a ContentLayer.
    ContentLayer& Layer() { return *ContentLayerOperations::LayerOf(doc->GetCurrentPage().Content()); }
    void BuildLayout()
    {
        // Drawing is what builds the layout; the canvas just receives the output and is thrown
        // away.
        RecordingCanvas canvas;
        Layer().DrawTypeset(canvas);
    }

    ScriptedPrompts prompts;
    std::unique_ptr<CQuilloraTavloDoc> doc;
};

TEST_F(ContentLayerOperationsTest, CorrectionsReachTheLayerAndUndo)
{
    EXPECT_TRUE(doc->HasShapeGroups());
    EXPECT_TRUE(doc->HasTextLines());
    EXPECT_EQ(doc->GetFontSize(), ContentLayer::kDefaultFontSize);

    // Three different kinds of change, each a step of its own in the history. Three undos take
    // them back in reverse order, so the single redo at the end brings back the shape and not the
    // font size.
    ASSERT_TRUE(doc->ChooseShape(0, 1));
    ASSERT_TRUE(doc->ChangeLineText(2, u"changed"));
    ASSERT_TRUE(doc->SetFontSize(90.0));
    EXPECT_EQ(Layer().ShapeGroups()[0].Chosen(), 1);
    EXPECT_EQ(Layer().TextLines()[2].text, u"changed");
    EXPECT_EQ(doc->GetFontSize(), 90.0);

    doc->OnUndo();
    doc->OnUndo();
    doc->OnUndo();
    EXPECT_EQ(Layer().ShapeGroups()[0].Chosen(), 0);
    EXPECT_EQ(Layer().TextLines()[2].text, u"third");
    EXPECT_EQ(doc->GetFontSize(), ContentLayer::kDefaultFontSize);

    doc->OnRedo();
    EXPECT_EQ(Layer().ShapeGroups()[0].Chosen(), 1);
}

TEST_F(ContentLayerOperationsTest, SelectionActsOnTheBuiltLayout)
{
    // Without a layout there is nothing to select.
    EXPECT_FALSE(doc->SelectAllLines());
    EXPECT_TRUE(doc->IsSelectionEmpty());

    BuildLayout();
    EXPECT_TRUE(doc->SelectAllLines());
    // The result tells whether anything changed: everything is selected by now, so the second call
    // returns false. ClearSelection below answers in the same way, false on an empty selection and
    // true after the lines were selected again.
    EXPECT_FALSE(doc->SelectAllLines());
    EXPECT_FALSE(doc->IsSelectionEmpty());
    for (const LayoutTextLine& line : Layer().Layout().Lines()) {
        EXPECT_NE(line.selected, 0);
    }
    EXPECT_TRUE(doc->InvertSelection());
    EXPECT_TRUE(doc->IsSelectionEmpty());
    EXPECT_FALSE(doc->ClearSelection());
    doc->InvertSelection();
    EXPECT_TRUE(doc->ClearSelection());
    EXPECT_TRUE(doc->IsSelectionEmpty());
}

TEST(ContentLayerOperations, OtherContentsGetTheDefaults)
{
    ContentLayerOperations operations;
    // A content that is no ContentLayer. The operations must neither read nor change it: the font
    // size comes back as 70.0 although the content holds 12.0, and both setters leave its values
    // as they were.
    FakePageContent content;
    content.fontSize = 12.0;
    content.lines = {"word"};
    EXPECT_EQ(operations.FontSize(content), 70.0);
    operations.SetFontSize(content, 30.0);
    EXPECT_EQ(content.fontSize, 12.0);
    std::u16string text = u"other";
    operations.ExchangeLineText(content, 0, text);
    EXPECT_EQ(content.lines[0], "word");
    EXPECT_TRUE(operations.HasTextLines(content));
    EXPECT_FALSE(operations.SelectAllLines(content));
    EXPECT_TRUE(operations.IsSelectionEmpty(content));
}

}  // namespace
